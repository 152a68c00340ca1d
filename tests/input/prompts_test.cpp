// The prompt the game says it waits at, checked through whole headless games:
// a player that knows only the description answers every prompt with one of
// the keys it lists, and at each new prompt the screen must show that
// question and the game state must fit it.
#include "input/prompts.h"

#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/testkit.h"

namespace {

// What a question looks like on the screen when its prompt is set.
struct Expected {
  std::string_view what;
  pf::Prompt::Kind kind;
  std::string_view shown;  // text on page 0 (empty: checked apart)
  bool in_every_game;      // every game asks it; the others come and go
};
const std::vector<Expected> QUESTIONS = {
    {"any key", pf::Prompt::ANY_KEY, "Press any key to continue.", true},
    {"year", pf::Prompt::LETTERS, "The following years are available:", true},
    {"team number", pf::Prompt::NUMBER, "by number or enter 0", true},
    {"home team", pf::Prompt::LETTERS, "Which team is the home team?", true},
    {"coin toss", pf::Prompt::LETTERS, "heads (H) or tails (T).", true},
    {"toss option", pf::Prompt::LETTERS, "D  Defer Option to Halftime", false},
    {"kick or receive", pf::Prompt::LETTERS, "K  Kickoff", false},
    {"kickoff", pf::Prompt::LETTERS, "D  Deep Kick", false},
    {"kick return", pf::Prompt::LETTERS, "R  Return the ball", false},
    {"penalty or result", pf::Prompt::LETTERS, "2. Penalty (", false},
    {"point after try", pf::Prompt::LETTERS, "2  Two Point conversion", false},
    {"play", pf::Prompt::OFFENSE_CALL, "Select a play by letter.", true},
    {"defense", pf::Prompt::DEFENSE_CALL, "Pick defense shift by number.", true},
    {"change the defense", pf::Prompt::DEFENSE_CHANGE, "press any other key.", true},
    {"defensive set", pf::Prompt::DEFENSIVE_SET, "your set unchanged", true},
    {"pass coverage", pf::Prompt::PASS_COVERAGE, "your coverage unchanged.", true},
    {"pass rush", pf::Prompt::PASS_RUSH, "the rush type unchanged.", true},
    // Asked around games: before the title, and between a season's weeks.
    {"resume", pf::Prompt::LETTERS, "Resume it (Y/N)?", false},
    {"season menu", pf::Prompt::LETTERS, "Select a screen by letter.", false},
    {"season question", pf::Prompt::LETTERS, "(Y/N)?", false},
};

bool on_screen(std::string_view text) {
  for (int r = 1; r <= 25; ++r)
    if (pf::page_row(0, r).find(text) != std::string::npos) return true;
  return false;
}

std::string screen() {
  std::string all;
  for (int r = 1; r <= 25; ++r) all += pf::page_row(0, r) + "\n";
  return all;
}

// Tells the key source whether the game is blocked in a key read, where a
// key cannot be thrown away by the emptying of the keyboard before it.
class ReadingHost : public pf::HeadlessBackend {
 public:
  using pf::HeadlessBackend::HeadlessBackend;
  int take_key() override {
    reading = true;
    const int k = pf::HeadlessBackend::take_key();
    reading = false;
    return k;
  }
  bool reading = false;
};

// Answers each prompt once, with a key the description lists.
class DescriptionPlayer {
 public:
  DescriptionPlayer(ReadingHost& host, uint32_t seed) : host_(host), draw_(seed) {}

  std::map<std::string, int> seen;  // questions by their `what`, and how often
  std::vector<std::string> faults;

  std::optional<int> operator()(uint64_t) {
    if (!typed_.empty()) {
      if (!host_.reading) return std::nullopt;
      const int k = typed_.front();
      typed_.erase(typed_.begin());
      return k;
    }
    const pf::Prompt& p = pf::prompt();
    const uint64_t number = pf::prompts_set();
    const bool polled = p.kind == pf::Prompt::ANY_KEY || p.kind == pf::Prompt::OFFENSE_CALL ||
                        p.kind == pf::Prompt::DEFENSE_CALL;
    if (number == answered_) {
      // A read with no prompt set for it: the game waits at a question it
      // does not describe.
      if (host_.reading) throw std::runtime_error("a key read at no new prompt:\n" + screen());
      return std::nullopt;
    }
    if (polled ? host_.reading : !host_.reading) return std::nullopt;
    // The play clock ran out in the middle of a call: the call is over.
    if ((p.kind == pf::Prompt::OFFENSE_CALL || p.kind == pf::Prompt::DEFENSE_CALL) && VALIDPLAY)
      return std::nullopt;
    check(p);
    answered_ = number;
    return answer(p);
  }

 private:
  void check(const pf::Prompt& p) {
    const std::string what(p.what);
    seen[what]++;
    const Expected* q = nullptr;
    for (const Expected& e : QUESTIONS)
      if (e.what == p.what) q = &e;
    if (!q) return faults.push_back("a question not in the table: " + what);
    if (p.kind != q->kind) faults.push_back(what + ": kind " + std::to_string(p.kind));
    // The title screen and the last screen show the wait without the words.
    const bool title = p.kind == pf::Prompt::ANY_KEY && pf::mode_columns() == 40;
    const bool last = p.kind == pf::Prompt::ANY_KEY && GAME_OVER && on_screen("Game Statistics");
    if (!title && !last && !on_screen(q->shown))
      faults.push_back(what + " set without \"" + std::string(q->shown) + "\":\n" + screen());
    if (p.kind == pf::Prompt::OFFENSE_CALL && POSSESSION != TEAM2)
      faults.push_back("a play asked of the player on defense");
    if (p.kind == pf::Prompt::DEFENSE_CALL && POSSESSION != TEAM1)
      faults.push_back("a defense asked of the player on offense");
    // The game folder holds the three shipped seasons.
    if (what == "year" && p.keys != "ABC") faults.push_back("years " + std::string(p.keys));
  }

  int answer(const pf::Prompt& p) {
    if (p.kind == pf::Prompt::NUMBER) {
      typed_ = {'0' + teams_chosen_++ % 2 + 1, '\r'};
      const int k = typed_.front();
      typed_.erase(typed_.begin());
      return k;
    }
    // F1 opens the defense's menus, so that they are asked too.
    if (p.kind == pf::Prompt::DEFENSE_CHANGE) return pf::EXTENDED + pf::SCAN_F1;
    if (p.keys.empty()) return ' ';
    std::string_view keys = p.keys;
    // Time outs (Esc) now and then only, so that the clock still runs.
    if (p.kind == pf::Prompt::OFFENSE_CALL || p.kind == pf::Prompt::DEFENSE_CALL) {
      if (draw_() % 40 == 0) return 27;
      keys = keys.substr(0, keys.find('\x1b'));
    }
    const auto k = static_cast<uint8_t>(keys[draw_() % keys.size()]);
    return k == 0 ? pf::EXTENDED + pf::SCAN_F1 : k;
  }

  ReadingHost& host_;
  std::mt19937 draw_;
  uint64_t answered_ = 0;
  int teams_chosen_ = 0;
  std::vector<int> typed_;
};

class Prompts : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
  }
};

TEST_F(Prompts, EveryQuestionOfAGameIsDescribedWhereItIsAsked) {
  std::set<std::string> in_every_game;
  for (const Expected& e : QUESTIONS)
    if (e.in_every_game) in_every_game.insert(std::string(e.what));
  std::set<std::string> seen_at_all;
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ReadingHost* game = use_host<ReadingHost>(
        pf::TimeOfDay{static_cast<int>(seed), static_cast<int>(seed * 7 % 60), 0, 0});
    pf::reset_platform_state();
    RESET_GAME_STATE();
    DescriptionPlayer player(*game, seed);
    game->set_key_source([&](uint64_t now) { return player(now); });
    try {
      RUN_GAME();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    game->set_key_source(nullptr);
    SOURCE.close();
    for (const std::string& fault : player.faults) ADD_FAILURE() << fault;
    for (const std::string& what : in_every_game) EXPECT_TRUE(player.seen.count(what)) << what;
    // Two seasons and two teams, each side's.
    EXPECT_EQ(player.seen["year"], 2);
    EXPECT_EQ(player.seen["team number"], 2);
    for (const auto& [what, times] : player.seen) seen_at_all.insert(what);
  }
  // The kicks' questions come up in any few games.
  for (const char* what : {"kickoff", "kick return", "point after try"})
    EXPECT_TRUE(seen_at_all.count(what)) << what;
}

// The keys each description lists are the ones its question acts on.
TEST(PromptKeys, TheDescriptionsTakeTheKeysTheirQuestionsActOn) {
  struct Case {
    pf::Prompt prompt;
    std::string_view taken;
    std::string_view passed_over;
  };
  const Case cases[] = {
      {prompts::OFFENSE_CALL, "09AZaz\x1b", "+-!\r"},
      {prompts::DEFENSE_CALL, "07+-\x1b", "89Ab\r"},
      {prompts::YEAR(3), "ABCabc", "D0"},
      {prompts::TEAM_NUMBER, "05\b\r", "A-"},
      {prompts::KICKOFF, "ODSods", "RK1"},
      {prompts::TRY, "12", "03K"},
      {prompts::ANY_KEY, " A\r\x1b", ""},
      {prompts::DEFENSIVE_SET, "NST9 ", ""},
      {prompts::DEFENSE_CHANGE, std::string_view("\0\x1bq", 3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prompt.what));
    for (char k : c.taken) EXPECT_TRUE(c.prompt.takes(static_cast<uint8_t>(k))) << int(k);
    for (char k : c.passed_over) EXPECT_FALSE(c.prompt.takes(static_cast<uint8_t>(k))) << k;
  }
}

}  // namespace
