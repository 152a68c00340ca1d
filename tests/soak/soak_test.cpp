// Soak: whole games of the real main program on the headless backend, the
// player's side driven by random keys (valid and invalid), with the game state
// checked at the start and at the end of every play cycle.
//
// Each game is reproducible from its seed: the seed sets the clock the game
// seeds its generator from and the generator of the keys. A failure names the
// seed; GRIDVANE_SOAK_SEED=<seed> plays that one game alone, and
// GRIDVANE_SOAK_GAMES=<n> changes how many games each shard plays.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/soak/random_keys.h"
#include "tests/testkit.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

// A fixed range of seeds, so that a run's result never depends on when it
// runs: 20 000 games in the plain build, where a rare path shows about once
// in 20 000, and the first 1 000 under the sanitizers, which run some twenty
// times slower. Forty shards let the test runner spread them over the cores.
constexpr int SHARDS = 40;
#ifdef __SANITIZE_ADDRESS__
constexpr int GAMES_PER_SHARD = 25;
#else
constexpr int GAMES_PER_SHARD = 500;
#endif
// Far more cycles than a game of four quarters can hold: more means the game
// does not end.
constexpr int MAX_CYCLES = 3000;
// Real seconds after which a game that stopped asking for keys counts as hung.
constexpr unsigned MAX_REAL_SECONDS = 300;

// ---- Naming the seed when the process dies ----

char death_note[160] = "";

void write_death_note() {
  if (death_note[0]) {
    ssize_t ignored = ::write(2, death_note, std::strlen(death_note));
    (void)ignored;
  }
}

void on_fatal_signal(int sig) {
  write_death_note();
  if (sig == SIGALRM) {
    static const char hung[] = "soak: the game hung (no key asked for in real time)\n";
    ssize_t ignored = ::write(2, hung, sizeof hung - 1);
    (void)ignored;
    _exit(1);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void install_death_note_handlers() {
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM})
    ::signal(sig, on_fatal_signal);
  // Sanitizer reports end the process without a signal.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(write_death_note);
}

std::string rerun_hint(uint64_t seed) {
  return "seed " + std::to_string(seed) + " (rerun: GRIDVANE_SOAK_SEED=" + std::to_string(seed) +
         " test_soak_soak)";
}

// ---- The checks ----

struct Watch {
  uint64_t seed = 0;
  int cycles = 0;
  int last_quarter = 1;
  int last_clock = 15 * 60;
  std::array<int, 2> last_total{};
};
Watch* watch = nullptr;

const char* side_name(POSSESSION_TYPE side) { return side == TEAM1 ? "TEAM1" : "TEAM2"; }

// Everything that must hold between two plays. Adds one line per broken rule.
void check_between_plays(bool starting, std::vector<std::string>& broken) {
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) broken.push_back(what);
  };
  const auto n = [](long v) { return std::to_string(v); };

  expect(BALLPOSITION >= 0 && BALLPOSITION <= 120, "BALLPOSITION " + n(BALLPOSITION));
  expect(QUARTER >= 1 && QUARTER <= (starting ? 4 : 5), "QUARTER " + n(QUARTER));
  expect(QUARTER >= watch->last_quarter, "QUARTER went back to " + n(QUARTER));
  expect(MINUTES >= 0 && MINUTES <= 15 && SECONDS >= 0 && SECONDS <= 59 &&
             MINUTES * 60 + SECONDS <= 15 * 60,
         "clock " + n(MINUTES) + ":" + n(SECONDS));
  const int clock = MINUTES * 60 + SECONDS;
  if (QUARTER == watch->last_quarter)
    expect(clock <= watch->last_clock,
           "clock went up from " + n(watch->last_clock) + " to " + n(clock) + " seconds");
  watch->last_quarter = QUARTER;
  watch->last_clock = clock;

  expect((POSSESSION == TEAM1 || POSSESSION == TEAM2) && DEFENDER != POSSESSION &&
             (DEFENDER == TEAM1 || DEFENDER == TEAM2),
         std::string("POSSESSION ") + n(POSSESSION) + " DEFENDER " + n(DEFENDER));
  if (POSSESSION == TEAM1 || POSSESSION == TEAM2)
    expect(FACTOR == TMOFFSET[POSSESSION].MULTIPLIER,
           "FACTOR " + n(FACTOR) + " with " + side_name(POSSESSION) + " in possession");

  for (POSSESSION_TYPE side : {TEAM1, TEAM2}) {
    const TEAM_RECORD_TYPE& team = TMOFFSET[side];
    const std::string who = side_name(side);
    int sum = 0;
    for (int q = 1; q <= 4; ++q) {
      sum += team.SCORE[q];
      expect(team.SCORE[q] >= 0, who + " SCORE[" + n(q) + "] " + n(team.SCORE[q]));
    }
    expect(team.SCORE[5] == sum,
           who + " SCORE[5] " + n(team.SCORE[5]) + " but the quarters add up to " + n(sum));
    expect(team.SCORE[5] >= watch->last_total[side],
           who + " total went down from " + n(watch->last_total[side]) + " to " + n(team.SCORE[5]));
    watch->last_total[side] = team.SCORE[5];

    const auto& s = team.STATS;
    const int attempts = s[5], complete = s[6], incomplete = s[7], intercepted = s[8];
    expect(complete + intercepted <= attempts, who + " completions " + n(complete) +
                                                   " + interceptions " + n(intercepted) +
                                                   " above pass attempts " + n(attempts));
    expect(attempts <= complete + intercepted + incomplete,
           who + " pass attempts " + n(attempts) + " above completions " + n(complete) +
               " + interceptions " + n(intercepted) + " + incompletions " + n(incomplete));
    // Counters of events never go below zero.
    for (int k : {1, 3, 4, 5, 6, 7, 8, 10, 12, 14})
      expect(s[k] >= 0, who + " STATS[" + n(k) + "] " + n(s[k]));
    expect(s[18] == 0, who + " STATS[18] " + n(s[18]));
  }

  // Time outs left live in two scoreboard cells as the digits 0 to 3.
  for (int column : {45, 71}) {
    const uint8_t cell = pf::page_char(0, column, 4);
    expect(cell >= '0' && cell <= '3',
           "time-out cell at column " + n(column) + " holds " + n(cell));
  }

  if (starting) {
    // A play is about to be called: a down of the series, yards to go that
    // match the line to gain, the ball in the field of play.
    expect(DOWN >= 1 && DOWN <= 4, "DOWN " + n(DOWN) + " when a play is called");
    expect(LTG >= 10 && LTG <= 110, "LTG " + n(LTG) + " when a play is called");
    expect(YTG >= 1 && YTG == std::abs(BALLPOSITION - LTG),
           "YTG " + n(YTG) + " with the ball at " + n(BALLPOSITION) + " and LTG " + n(LTG));
    expect(BALLPOSITION > 10 && BALLPOSITION < 110,
           "ball at " + n(BALLPOSITION) + " in an end zone when a play is called");
  }
}

void on_play_cycle(bool starting) {
  if (starting && ++watch->cycles > MAX_CYCLES)
    throw SoakFailure("more than " + std::to_string(MAX_CYCLES) + " play cycles");
  std::vector<std::string> broken;
  check_between_plays(starting, broken);
  if (broken.empty()) return;
  std::string text = std::string(starting ? "at the start" : "at the end") + " of play cycle " +
                     std::to_string(watch->cycles) + ":";
  for (const std::string& b : broken) text += "\n  " + b;
  throw SoakFailure(text);
}

// ---- Stand-in screen images ----

// Screen images of the right size for a game folder that has none yet: blank
// cells, and the two time-out cells of the scoreboard holding "3".
void write_missing_images() {
  auto write_blank = [](const char* name, size_t size, uint8_t attr) {
    if (std::filesystem::exists(name)) return;
    std::string bytes(size, '\0');
    for (size_t i = 0; i + 1 < size; i += 2) {
      bytes[i] = ' ';
      bytes[i + 1] = static_cast<char>(attr);
    }
    if (size == 800) {
      bytes[((4 - 1) * 80 + 45 - 1) * 2] = '3';
      bytes[((4 - 1) * 80 + 71 - 1) * 2] = '3';
    }
    std::ofstream(name, std::ios::binary) << bytes;
  };
  write_blank("Left.Fld", 3566, 0x2F);
  write_blank("Right.Fld", 3566, 0x2F);
  write_blank("ScoreBd", 800, 0x07);
}

// The score lines of the record block: a team's name in 13 columns, two
// blanks, then its quarters and total in 3 columns each.
void check_record(std::vector<std::string>& broken) {
  std::ifstream in("Record", std::ios::binary);
  if (!in) {
    broken.push_back("no Record file after the game");
    return;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 4) {
    broken.push_back("Record holds " + std::to_string(lines.size()) + " lines");
    return;
  }
  for (POSSESSION_TYPE side : {TEAM1, TEAM2}) {
    const std::string& line = lines[side == TEAM1 ? 2 : 3];
    const TEAM_RECORD_TYPE& team = TMOFFSET[side];
    const size_t first = std::max<size_t>(13, team.TEAMNAME.size()) + 2;
    bool ok = line.size() == first + 15 && line.find(team.TEAMNAME) != std::string::npos;
    for (int q = 1; ok && q <= 5; ++q)
      ok = std::stoi(line.substr(first + 3 * static_cast<size_t>(q - 1), 3)) == team.SCORE[q];
    if (!ok) broken.push_back(std::string("Record score line of ") + side_name(side) + ": " + line);
  }
}

std::optional<uint64_t> env_number(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return std::nullopt;
  return std::strtoull(text, nullptr, 10);
}

class SoakGame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    write_missing_images();
    install_death_note_handlers();
  }
  void TearDown() override {
    PLAY_CYCLE_WATCH = nullptr;
    watch = nullptr;
    ::alarm(0);
    death_note[0] = 0;
    GameTest::TearDown();
  }

  // Plays one whole game; returns the broken rules, empty when all held.
  std::vector<std::string> play_game(uint64_t seed) {
    std::snprintf(death_note, sizeof death_note, "soak: the game that died was %s\n",
                  rerun_hint(seed).c_str());
    ::alarm(MAX_REAL_SECONDS);

    // The seed picks the time of day the game seeds its generator from.
    host = std::make_unique<pf::HeadlessBackend>(start_time_for(seed), pf::Date{1987, 10, 4});
    pf::set_backend(host.get());
    pf::reset_platform_state();
    RESET_GAME_STATE();
    SOURCE.close();
    // The clock is also checked whenever the game looks for a key, which it
    // does while it runs off time.
    host->set_key_source([keys = RandomKeys(seed)](uint64_t now) mutable {
      if (MINUTES < 0 || SECONDS < 0 || SECONDS > 59)
        throw SoakFailure("clock " + std::to_string(MINUTES) + ":" + std::to_string(SECONDS) +
                          " while waiting for a key");
      return keys(now);
    });
    std::filesystem::remove("Record");

    Watch w;
    w.seed = seed;
    watch = &w;
    PLAY_CYCLE_WATCH = on_play_cycle;

    std::vector<std::string> broken;
    try {
      RUN_GAME();
      if (!GAME_OVER) broken.push_back("RUN_GAME returned without GAME_OVER");
      if (QUARTER != 5) broken.push_back("the game ended in quarter " + std::to_string(QUARTER));
      if (w.cycles == 0) broken.push_back("no play cycle ran");
      check_record(broken);
    } catch (const SoakFailure& e) {
      broken.push_back(e.what());
    } catch (const pf::RunTimeError& e) {
      broken.push_back(std::string("stopped with ") + e.what());
    } catch (const pf::ScriptExhausted& e) {
      broken.push_back(std::string("hung waiting for a key: ") + e.what());
    } catch (const std::exception& e) {
      broken.push_back(std::string("threw ") + e.what());
    }
    PLAY_CYCLE_WATCH = nullptr;
    watch = nullptr;
    cycles_played += w.cycles;
    return broken;
  }

  long cycles_played = 0;
};

class SoakTest : public SoakGame, public ::testing::WithParamInterface<int> {};

TEST_P(SoakTest, WholeGamesWithRandomKeysKeepTheStateSound) {
  const int shard = GetParam();
  std::vector<uint64_t> seeds;
  if (const auto one = env_number("GRIDVANE_SOAK_SEED")) {
    if (shard != 0) GTEST_SKIP() << "GRIDVANE_SOAK_SEED plays one game, in shard 0";
    seeds.push_back(*one);
  } else {
    const uint64_t games = env_number("GRIDVANE_SOAK_GAMES").value_or(GAMES_PER_SHARD);
    for (uint64_t i = 0; i < games; ++i) seeds.push_back(static_cast<uint64_t>(shard) * games + i);
  }

  int failed = 0;
  for (uint64_t seed : seeds) {
    const std::vector<std::string> broken = play_game(seed);
    if (broken.empty()) continue;
    std::string text;
    for (const std::string& b : broken) text += "\n" + b;
    ADD_FAILURE() << rerun_hint(seed) << ":" << text;
    if (++failed >= 10) break;  // enough to go on with
  }
  RecordProperty("games", static_cast<int>(seeds.size()));
  RecordProperty("play_cycles", static_cast<int>(cycles_played));
  std::printf("soak shard %d: %zu games, %ld play cycles\n", shard, seeds.size(), cycles_played);
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakTest, ::testing::Range(0, SHARDS));

// Games that once found a fault, played in every build: Esc on defense with
// the game clock at 0:00 and no time outs left drew an alignment that was not
// there (during a two-point try, and on an ordinary play).
TEST_F(SoakGame, GamesThatOnceFoundAFaultPlayToTheirEnd) {
  for (const uint64_t seed : {1804u, 37072u}) {
    std::string text;
    for (const std::string& b : play_game(seed)) text += "\n" + b;
    EXPECT_EQ(text, "") << rerun_hint(seed);
  }
}

// The checks themselves: a sound state between plays passes, and each kind of
// damage is reported.
class SoakChecksTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    watch = &w;
    for (POSSESSION_TYPE side : {TEAM1, TEAM2}) TMOFFSET[side].MULTIPLIER = side == TEAM1 ? -1 : 1;
    POSSESSION = TEAM2;
    DEFENDER = TEAM1;
    FACTOR = 1;
    QUARTER = 2;
    MINUTES = 7;
    SECONDS = 30;
    BALLPOSITION = 40;
    LTG = 33;
    YTG = 7;
    DOWN = 3;
    TMOFFSET[TEAM2].SCORE = {{7, 3, 0, 0, 10}};
    TMOFFSET[TEAM2].STATS[5] = 10;
    TMOFFSET[TEAM2].STATS[6] = 6;
    TMOFFSET[TEAM2].STATS[7] = 3;
    TMOFFSET[TEAM2].STATS[8] = 1;
    pf::page(0)[((4 - 1) * 80 + 45 - 1) * 2] = '3';
    pf::page(0)[((4 - 1) * 80 + 71 - 1) * 2] = '1';
    w = Watch{};
    w.last_quarter = 2;
    w.last_clock = 8 * 60;
    w.last_total = {0, 10};
  }
  void TearDown() override {
    watch = nullptr;
    GameTest::TearDown();
  }
  std::vector<std::string> broken_rules(bool starting) {
    std::vector<std::string> broken;
    check_between_plays(starting, broken);
    return broken;
  }
  Watch w;
};

TEST_F(SoakChecksTest, ASoundStatePasses) {
  EXPECT_TRUE(broken_rules(true).empty());
  EXPECT_TRUE(broken_rules(false).empty());
}

TEST_F(SoakChecksTest, EachKindOfDamageIsReported) {
  struct Damage {
    const char* what;
    bool starting;
    void (*apply)();
  };
  const Damage damages[] = {
      {"ball past the end line", false, [] { BALLPOSITION = 121; }},
      {"ball behind the end line", false, [] { BALLPOSITION = -1; }},
      {"quarter 6", false, [] { QUARTER = 6; }},
      {"quarter 5 at the snap", true, [] { QUARTER = 5; }},
      {"quarter 0", false, [] { QUARTER = 0; }},
      {"clock below 0:00", false, [] { MINUTES = 0, SECONDS = -1; }},
      {"clock going up", false, [] { MINUTES = 9; }},
      {"sixty seconds", false, [] { SECONDS = 60; }},
      {"both sides with the ball", false, [] { DEFENDER = TEAM2; }},
      {"FACTOR of the other side", false, [] { FACTOR = -1; }},
      {"total not the sum", false, [] { TMOFFSET[TEAM1].SCORE[2] = 3; }},
      {"total going down", false,
       [] {
         TMOFFSET[TEAM2].SCORE = {{7, 0, 0, 0, 7}};
       }},
      {"more completions than attempts", false, [] { TMOFFSET[TEAM2].STATS[6] = 10; }},
      {"attempts without an outcome", false, [] { TMOFFSET[TEAM2].STATS[5] = 11; }},
      {"negative punts", false, [] { TMOFFSET[TEAM1].STATS[12] = -1; }},
      {"statistic 18 written", false, [] { TMOFFSET[TEAM1].STATS[18] = 1; }},
      {"time-out cell not a digit", false, [] { pf::page(0)[((4 - 1) * 80 + 71 - 1) * 2] = '4'; }},
      {"fifth down at the snap", true, [] { DOWN = 5; }},
      {"down 0 at the snap", true, [] { DOWN = 0; }},
      {"no yards to go at the snap", true, [] { YTG = 0, LTG = 40; }},
      {"yards to go not matching the line", true, [] { YTG = 8; }},
      {"line to gain in the end zone", true, [] { LTG = 5, YTG = 35; }},
      {"ball in an end zone at the snap", true, [] { BALLPOSITION = 10, LTG = 10, YTG = 1; }},
  };
  for (const Damage& d : damages) {
    SetUp();
    d.apply();
    EXPECT_FALSE(broken_rules(d.starting).empty()) << d.what;
  }
}

TEST_F(SoakChecksTest, ALoopOfPlayCyclesThatNeverEndsIsStopped) {
  PLAY_CYCLE_WATCH = on_play_cycle;
  for (w.cycles = 0; w.cycles < MAX_CYCLES;) on_play_cycle(true);
  EXPECT_THROW(on_play_cycle(true), SoakFailure);
  PLAY_CYCLE_WATCH = nullptr;
}

TEST(SoakKeys, AGameThatNeverEndsIsStoppedAndKeysComeOneAMomentAtMost) {
  RandomKeys keys(7);
  uint64_t now = 0;
  for (int i = 0; i < 1000; ++i) {
    while (!keys(now)) ++now;
    EXPECT_FALSE(keys(now)) << "two keys at " << now;
  }
  EXPECT_THROW(keys(MAX_VIRTUAL_MS + 1), SoakFailure);
}

}  // namespace
