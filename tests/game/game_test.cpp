#include "game/game.h"

#include <cstdlib>
#include <sstream>

#include "game/one_play.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/random.h"
#include "screen/scoreboard.h"
#include "tests/game/game_kit.h"

namespace {

std::string right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string right(long value, size_t width) { return right(std::to_string(value), width); }

// ---- Scoring followed by a new kickoff ----

class TdOrSafety : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.KR = 10;
      team.RUN = 5;
      team.COMPL = 5;
      team.FG = 60;
    }
    // The player kicks deep, kicks the extra point and returns kicks.
    respond_with(*host, []() -> int {
      if (screen_holds("D  Deep Kick")) return 'D';
      if (screen_holds("R  Return the ball")) return 'R';
      return '1';
    });
  }
  int16_t points(POSSESSION_TYPE side) const {
    return static_cast<int16_t>(TMOFFSET[side].SCORE[1] + TMOFFSET[side].SCORE[2] +
                                TMOFFSET[side].SCORE[3] + TMOFFSET[side].SCORE[4]);
  }
};

// A safety: two points for the defense, then the side scored upon kicks off
// from its own 20.
TEST_F(TdOrSafety, SafetyThenAKickoffByTheSideScoredUpon) {
  give_ball(TEAM2, 112);
  SFTY = true;
  pf::RANDSEED = 11;
  RESOLVE_TD_OR_SAFETY();
  EXPECT_TRUE(shown("SAFETY!!"));
  EXPECT_TRUE(shown("Select your kick by letter"));  // the player kicks
  EXPECT_FALSE(SFTY);
  EXPECT_GE(points(TEAM1), 2);
  EXPECT_EQ(points(TEAM2), 0);
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[1] % 7, 2);  // the safety, and maybe return touchdowns
}

TEST_F(TdOrSafety, NoKickoffWhenTheHalfHasJustEnded) {
  const struct {
    int16_t quarter;
    bool safety;
  } cases[] = {{2, true}, {4, true}, {2, false}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.quarter << (c.safety ? " safety" : " touchdown"));
    screen->frames.clear();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) team.SCORE = {};
    QUARTER = c.quarter;
    MINUTES = 0;
    SECONDS = 0;
    if (c.safety) {
      give_ball(TEAM1, 8);  // the computer in its own end zone
      SFTY = true;
      TD = false;
    } else {
      give_ball(TEAM2, 8);  // the player in the computer's end zone
      SFTY = false;
      TD = true;
    }
    RESOLVE_TD_OR_SAFETY();
    EXPECT_FALSE(shown("Select your kick by letter"));
    EXPECT_FALSE(shown(" yard kick."));
    if (c.safety) {
      EXPECT_TRUE(shown("SAFETY!!"));
      EXPECT_EQ(TMOFFSET[TEAM2].SCORE[c.quarter], 2);
      EXPECT_EQ(POSSESSION, TEAM1);
      EXPECT_EQ(BALLPOSITION, 30);  // where the free kick would be
    } else {
      EXPECT_TRUE(shown("TOUCHDOWN!!!"));
      EXPECT_TRUE(shown("Point After Try"));
      EXPECT_GE(TMOFFSET[TEAM2].SCORE[c.quarter], 6);
      EXPECT_TRUE(TD);
      EXPECT_EQ(POSSESSION, TEAM2);
      EXPECT_EQ(BALLPOSITION, 75);
    }
    EXPECT_EQ(points(TEAM1), 0);
  }
}

// The end of the first or third quarter is no half: the kickoff follows.
TEST_F(TdOrSafety, TouchdownAtTheEndOfTheFirstQuarterIsFollowedByTheKickoff) {
  QUARTER = 1;
  MINUTES = 0;
  SECONDS = 0;
  give_ball(TEAM2, 8);
  TD = true;
  pf::RANDSEED = 5;
  RESOLVE_TD_OR_SAFETY();
  EXPECT_TRUE(shown("TOUCHDOWN!!!"));
  EXPECT_TRUE(shown("Select your kick by letter"));
  EXPECT_GE(TMOFFSET[TEAM2].SCORE[1], 6);
}

// A kickoff returned for a touchdown is followed by that touchdown, its try
// and another kickoff, until a kickoff is not run back.
TEST_F(TdOrSafety, KickoffReturnedForATouchdownKicksOffAgain) {
  bool found = false;
  for (uint32_t seed = 1; seed <= 3000 && !found; ++seed) {
    screen->frames.clear();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.SCORE = {};
      team.MOMENTUM = 0;
    }
    QUARTER = 1;
    MINUTES = 10;
    SECONDS = 0;
    give_ball(TEAM2, 8);
    TD = true;
    SFTY = false;
    pf::RANDSEED = seed;
    RESOLVE_TD_OR_SAFETY();
    if (points(TEAM1) < 6) continue;  // the computer's return did not score
    found = true;
    SCOPED_TRACE(seed);
    EXPECT_GE(screen->appearances("TOUCHDOWN!!!"), 2);
    EXPECT_GE(screen->appearances(" yard kick."), 2);
    // The last kickoff was not returned for a score.
    EXPECT_FALSE(TD);
    EXPECT_GT(BALLPOSITION, 10);
    EXPECT_LT(BALLPOSITION, 110);
  }
  EXPECT_TRUE(found);
}

// ---- The rest of the cycle after the play ----

class AfterThePlay : public TdOrSafety {
 protected:
  void SetUp() override {
    TdOrSafety::SetUp();
    // A run that ended in the field with the clock running, nothing pending.
    OPLAY = 4;
    DPLAY = 3;
    PENALTY = 0;
    CLOCKSTOPPED = false;
    CHANCE_OF_FUMBLE = false;
    PASSINTERCEPTED = false;
    PERSONAL_FOUL_OCCURS = false;
    TD = SFTY = false;
    QUARTER = 1;
    MINUTES = 10;
    SECONDS = 0;
  }
};

// Fourth down short of the line: the other side starts first and ten where
// the ball is, its line to gain held inside the goal lines.
TEST_F(AfterThePlay, FourthDownShortTurnsTheBallOver) {
  const struct {
    POSSESSION_TYPE side;
    int16_t ball, ltg;
    int16_t new_ltg;
  } cases[] = {
      {TEAM2, 45, 40, 55},
      {TEAM1, 70, 73, 60},
      {TEAM2, 105, 100, 110},  // the computer takes over five yards out
      {TEAM1, 14, 17, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    give_ball(c.side, c.ball);
    DOWN = 4;
    LTG = c.ltg;
    AFTER_THE_PLAY();
    const POSSESSION_TYPE other = c.side == TEAM1 ? TEAM2 : TEAM1;
    EXPECT_EQ(POSSESSION, other);
    EXPECT_EQ(DEFENDER, c.side);
    EXPECT_EQ(FACTOR, TMOFFSET[other].MULTIPLIER);
    EXPECT_EQ(BALLPOSITION, c.ball);
    EXPECT_EQ(DOWN, 1);
    EXPECT_EQ(LTG, c.new_ltg);
    EXPECT_EQ(YTG, std::abs(c.ball - c.new_ltg));
    EXPECT_EQ(chr(7, 4), '1');  // the scoreboard's down
    EXPECT_EQ(cells(4, 23, 24), right(YTG, 2));
  }
}

TEST_F(AfterThePlay, ShortOfTheLineOnEarlierDownsTheSeriesGoesOn) {
  give_ball(TEAM2, 45);
  DOWN = 2;
  LTG = 40;
  AFTER_THE_PLAY();
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(DOWN, 3);
  EXPECT_EQ(LTG, 40);
  EXPECT_EQ(YTG, 5);
  // The text window is left over the middle of the field.
  EXPECT_EQ(pf::window_left(), 5);
  EXPECT_EQ(pf::window_top(), 11);
  EXPECT_EQ(pf::window_right(), 74);
  EXPECT_EQ(pf::window_bottom(), 21);
}

// An intercepted pass leaves no alignment (DPLAY 0), but the ball is still
// checked in the end zone: a return all the way scores.
TEST_F(AfterThePlay, InterceptionReturnedIntoTheEndZoneScores) {
  const struct {
    bool intercepted;
    int16_t points;
  } cases[] = {{true, 6}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intercepted);
    screen->frames.clear();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) team.SCORE = {};
    give_ball(TEAM1, 112);  // the computer ran the interception back
    DPLAY = 0;
    PASSINTERCEPTED = c.intercepted;
    CLOCKSTOPPED = true;
    AFTER_THE_PLAY();
    EXPECT_GE(points(TEAM1), c.points);
    EXPECT_EQ(shown("TOUCHDOWN!!!"), c.intercepted);
  }
}

// A fumble is possible only after a play that did not stop the clock.
TEST_F(AfterThePlay, FumbleCheckOnlyWhileTheClockRuns) {
  // Find a generator state in which the check finds a fumble.
  uint32_t fumbling = 0;
  for (uint32_t seed = 1; seed < 2000 && fumbling == 0; ++seed) {
    screen->frames.clear();
    give_ball(TEAM2, 60);
    DOWN = 1;
    LTG = 50;
    PENALTY = 0;
    CHANCE_OF_FUMBLE = true;
    CLOCKSTOPPED = false;
    pf::RANDSEED = seed;
    AFTER_THE_PLAY();
    if (shown("FUMBLE !!!")) fumbling = seed;
  }
  ASSERT_NE(fumbling, 0u);
  for (bool stopped : {false, true}) {
    SCOPED_TRACE(stopped);
    screen->frames.clear();
    give_ball(TEAM2, 60);
    DOWN = 1;
    LTG = 50;
    CHANCE_OF_FUMBLE = true;
    CLOCKSTOPPED = stopped;
    pf::RANDSEED = fumbling;
    AFTER_THE_PLAY();
    EXPECT_EQ(shown("FUMBLE !!!"), !stopped);
    EXPECT_EQ(CHANCE_OF_FUMBLE, !stopped);
  }
}

TEST_F(AfterThePlay, ClockAtZeroEndsTheQuarter) {
  const struct {
    int16_t quarter;
    bool kickoff;
  } cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quarter);
    screen->frames.clear();
    give_ball(TEAM2, 45);
    DOWN = 2;
    LTG = 40;
    QUARTER = c.quarter;
    MINUTES = 0;
    SECONDS = 0;
    OPTIONS = TEAM1;  // at half time the computer receives: the player kicks
    GAME_OVER = false;
    AFTER_THE_PLAY();
    EXPECT_EQ(QUARTER, c.quarter + 1);
    // 15:00 again, less what a second-half kickoff ran off.
    if (!c.kickoff) {
      EXPECT_EQ(MINUTES * 60 + SECONDS, 15 * 60);
    }
    EXPECT_EQ(GAME_OVER, c.quarter == 4);
    EXPECT_EQ(shown("Select your kick by letter"), c.kickoff);
    if (c.kickoff) {
      EXPECT_EQ(POSSESSION, TEAM1);  // the computer received
      EXPECT_EQ(DOWN, 1);
    } else {
      EXPECT_EQ(POSSESSION, TEAM2);
      EXPECT_EQ(DOWN, 3);
      EXPECT_EQ(LTG, 40);
    }
  }
}

// The scoreboard shows the first and ten of half time while it is held, and
// after the second-half kickoff the distance of the receiving team's series,
// never the down and distance of the series that ended the half.
TEST_F(AfterThePlay, HalfTimeShowsTheDownAndDistanceInForce) {
  for (const POSSESSION_TYPE receiver : {TEAM1, TEAM2}) {
    SCOPED_TRACE(receiver == TEAM1 ? "the computer receives" : "the player chooses to receive");
    screen->frames.clear();
    give_ball(TEAM2, 45);
    DOWN = 2;
    LTG = 40;  // third and five once the play is counted
    QUARTER = 2;
    MINUTES = 0;
    SECONDS = 0;
    OPTIONS = receiver == TEAM1 ? TEAM1 : TEAM2;  // TEAM2: the player deferred and is asked
    respond_with(*host, []() -> int {
      if (screen_holds("Select your option by letter.")) return 'R';
      if (screen_holds("D  Deep Kick")) return 'D';
      if (screen_holds("R  Return the ball")) return 'R';
      return '1';
    });
    AFTER_THE_PLAY();
    ASSERT_EQ(QUARTER, 3);
    auto cell = [](const std::string& frame, int column, int row) {
      return frame.substr(static_cast<size_t>((row - 1) * 81 + column - 1), 1);
    };
    int held = 0;
    for (const std::string& frame : screen->frames) {
      if (frame.find("Halftime") == std::string::npos) continue;
      ++held;
      EXPECT_EQ(cell(frame, 7, 4), "1");
      EXPECT_EQ(cell(frame, 23, 4) + cell(frame, 24, 4), "10");
    }
    EXPECT_GT(held, 0);
    const std::string ytg = std::to_string(YTG);
    EXPECT_EQ(cells(4, 23, 24), std::string(2 - ytg.size(), ' ') + ytg);
    EXPECT_EQ(chr(7, 4), '0' + DOWN);
  }
}

// A touchdown on the last play of the half: the try, no kickoff, half time,
// then the kickoff of the second half by the side chosen at half time.
TEST_F(AfterThePlay, TouchdownOnTheLastPlayOfTheHalf) {
  give_ball(TEAM2, 8);  // the player ran in
  DOWN = 2;
  LTG = 12;
  QUARTER = 2;
  MINUTES = 0;
  SECONDS = 0;
  OPTIONS = TEAM1;  // the computer receives: the player kicks off
  AFTER_THE_PLAY();
  EXPECT_GE(TMOFFSET[TEAM2].SCORE[2], 6);
  EXPECT_EQ(QUARTER, 3);
  const int touchdown = screen->first_frame_with("TOUCHDOWN!!!");
  const int half_time = screen->first_frame_with("Halftime");
  const int kick = screen->first_frame_with("Select your kick by letter");
  EXPECT_GE(touchdown, 0);
  EXPECT_GT(half_time, touchdown);
  EXPECT_GT(kick, half_time);
  EXPECT_EQ(screen->appearances("Select your kick by letter"), 1);
  EXPECT_EQ(POSSESSION, TEAM1);  // the computer has the ball after the kickoff
}

// The game clock runs out while the player chooses: no play, the down
// still counts, and the quarter ends.
TEST_F(AfterThePlay, ClockRunningOutDuringTheCallEndsTheQuarter) {
  give_ball(TEAM2, 45);
  DOWN = 2;
  LTG = 40;
  MINUTES = 0;
  SECONDS = 1;
  respond_with(*host, [] { return '#'; });  // keys that call nothing
  RESOLVE_ONE_PLAY();
  respond_with(*host, [] { return ' '; });
  AFTER_THE_PLAY();
  EXPECT_EQ(BALLPOSITION, 45);
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(DOWN, 3);
  EXPECT_EQ(QUARTER, 2);
  EXPECT_TRUE(shown("End of Quarter"));
}

// ---- Whole games ----

struct Finish {
  std::string record;
  std::vector<std::string> final_rows;
  std::vector<pf::ToneEvent> tones;
  uint64_t end_ms;
  size_t frames;
  uint64_t keys;
};

// The block a finished game appends to the record file, made from the final state.
std::string expected_block(const std::string& date) {
  static const char* const labels[17] = {
      "Total Rushes",  "Rushing Yards",   "Fumbles Lost",      "Fumbles Recovered",
      "Pass Attempts", "Complete Passes", "Incomplete Passes", "Interceptions",
      "Passing Yards", "Penalties",       "Penalty Yardage",   "Number of Punts",
      "Punt Yardage",  "First Downs",     "Kick/Punt Returns", "Intercept. Rtn",
      "Total Yards"};
  const TEAM_RECORD_TYPE& cpu = TMOFFSET[TEAM1];
  const TEAM_RECORD_TYPE& me = TMOFFSET[TEAM2];
  std::string block = "\n\r" + date + "\n";
  for (const TEAM_RECORD_TYPE* team : {&cpu, &me}) {
    block += right(team->TEAMNAME, 13) + "  ";
    for (int q = 1; q <= 5; ++q) block += right(team->SCORE[q], 3);
    block += "\n";
  }
  block += "                        Game Statistics\n";
  block += std::string(18, ' ') + right(cpu.TEAMNAME, 13) + "      " + me.TEAMNAME + "\n";
  for (int k = 1; k <= 17; ++k)
    block += right(labels[k - 1], 20) + right(cpu.STATS[k], 7) + right(me.STATS[k], 14) + "\n";
  return block + "\n";
}

// The name of team n in the season file of the year list's letter.
std::string team_name(char letter, int n) {
  std::istringstream season(
      file_text(pf::find_files("19*.*").at(static_cast<size_t>(letter - 'A'))));
  std::string line;
  for (int i = 0; i < (n - 1) * 15 + 1; ++i) std::getline(season, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.substr(0, 13);
}

class WholeGame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();  // with the shipped screen images and seasons
  }

  // A fresh program run: clean state, a backend whose clock starts at the
  // given time (which seeds the game), and the scripted player.
  void start(pf::TimeOfDay at, uint32_t player_seed, ScriptedPlayer::Choice mine,
             ScriptedPlayer::Choice theirs) {
    screen = use_host<ScreenLog>(at, pf::Date{1990, 3, 5});
    pf::reset_platform_state();
    RESET_GAME_STATE();
    player = std::make_shared<ScriptedPlayer>(player_seed, mine, theirs);
    host->set_key_source([p = player](uint64_t now) { return (*p)(now); });
  }

  Finish finish() const {
    Finish f;
    f.record = file_text("Record");
    for (int r = 1; r <= 25; ++r) f.final_rows.push_back(row(r));
    f.tones = host->tones();
    f.end_ms = host->now_ms();
    f.frames = screen->frames.size();
    f.keys = player->keys_given();
    return f;
  }

  // Checks of every finished game.
  void expect_a_finished_game() {
    EXPECT_TRUE(GAME_OVER);
    EXPECT_EQ(QUARTER, 5);
    for (const TEAM_RECORD_TYPE& team : TMOFFSET) {
      EXPECT_EQ(team.SCORE[5], team.SCORE[1] + team.SCORE[2] + team.SCORE[3] + team.SCORE[4]);
      EXPECT_EQ(team.STATS[17], team.STATS[2] + team.STATS[9]);
    }
    // Two TV time outs and one half time.
    EXPECT_EQ(screen->appearances("End of Quarter"), 2);
    EXPECT_EQ(screen->appearances([](const std::string& f) {
      return f.find("Halftime") != std::string::npos &&
             f.find("Defer Option to Halftime") == std::string::npos;
    }),
              1);

    // The final screen: the end of the statistics table, and a closing
    // remark only when the player lost (a remark that ends its line scrolls
    // the table up).
    const TEAM_RECORD_TYPE& me = TMOFFSET[TEAM2];
    const TEAM_RECORD_TYPE& cpu = TMOFFSET[TEAM1];
    const std::string total =
        right("Total Yards", 20) + right(cpu.STATS[17], 7) + right(me.STATS[17], 14);
    int total_row = 0;
    for (int r = 1; r <= 25; ++r)
      if (row(r).substr(0, total.size() + 1) == total + " ") total_row = r;
    ASSERT_GE(total_row, 21);
    const std::string score = me.TEAMNAME + "  " + std::to_string(me.SCORE[5]) + ",  " +
                              cpu.TEAMNAME + "  " + std::to_string(cpu.SCORE[5]);
    if (total_row >= 22) {
      EXPECT_EQ(row(total_row - 21).substr(0, score.size() + 1), score + " ");
    }
    EXPECT_EQ(row(total_row + 1), std::string(80, ' '));
    if (me.SCORE[5] >= cpu.SCORE[5]) {
      EXPECT_EQ(total_row, 23);
      EXPECT_EQ(row(25), std::string(80, ' '));
    } else {
      bool remark = false;
      for (int r = total_row + 2; r <= 25; ++r) remark = remark || row(r) != std::string(80, ' ');
      EXPECT_TRUE(remark);
    }
  }

  // Whenever the player is asked for a call, the state between plays must
  // hold together: sides, direction, down and distance, ball in the field.
  void watch_the_calls() {
    calls_checked = 0;
    player->on_ask = [this] {
      const bool offense = screen_holds("Select a play by letter.");
      const bool defense = screen_holds("Pick defense shift by number.");
      if (!offense && !defense) return;
      ++calls_checked;
      EXPECT_NE(POSSESSION, DEFENDER);
      EXPECT_EQ(FACTOR, TMOFFSET[POSSESSION].MULTIPLIER);
      EXPECT_EQ(offense, POSSESSION == TEAM2);
      EXPECT_GE(DOWN, 1);
      EXPECT_LE(DOWN, 4);
      EXPECT_GT(BALLPOSITION, 10);
      EXPECT_LT(BALLPOSITION, 110);
      EXPECT_GE(QUARTER, 1);
      EXPECT_LE(QUARTER, 4);
      // A try from three yards out has no line to gain of its own.
      const bool try_for_points = DOWN == 1 && YTG == 3 &&
                                  ((POSSESSION == TEAM2 && BALLPOSITION == 13) ||
                                   (POSSESSION == TEAM1 && BALLPOSITION == 107));
      if (!try_for_points) {
        EXPECT_GE(LTG, 10);
        EXPECT_LE(LTG, 110);
        EXPECT_EQ(YTG, std::abs(BALLPOSITION - LTG));
      }
    };
  }

  bool shown(const std::string& text) const { return screen->shown(text); }

  ScreenLog* screen = nullptr;
  std::shared_ptr<ScriptedPlayer> player;
  int calls_checked = 0;
};

// The real main program from the title screen to the record file, with the
// invariants of the play cycle checked whenever the player is asked for a call.
TEST_F(WholeGame, PlayedToTheEndAndRecorded) {
  std::filesystem::remove("Record");  // a first game creates it
  start({20, 15, 7, 31}, 7, {'A', 3}, {'B', 12});
  watch_the_calls();
  RUN_GAME();

  expect_a_finished_game();
  EXPECT_GT(calls_checked, 50);
  EXPECT_EQ(TMOFFSET[TEAM2].TEAMNAME, team_name('A', 3));
  EXPECT_EQ(TMOFFSET[TEAM1].TEAMNAME, team_name('B', 12));
  EXPECT_EQ(file_text("Record"), expected_block(" 3/ 5/1990"));
}

TEST_F(WholeGame, RecordOfEarlierGamesIsKept) {
  const std::string earlier = "\n\r 1/ 2/1990\n   earlier game\n";
  { std::ofstream("Record", std::ios::binary) << earlier; }
  start({9, 30, 0, 0}, 99, {'C', 1}, {'C', 2});
  RUN_GAME();
  expect_a_finished_game();
  EXPECT_EQ(file_text("Record"), earlier + expected_block(" 3/ 5/1990"));
}

// The set-up runs in its order: title, the player's team, the computer's
// team, the home question, the weather, the toss, then the opening kickoff.
TEST_F(WholeGame, SetUpInItsOrder) {
  start({8, 0, 0, 0}, 3, {'B', 2}, {'A', 7});
  RUN_GAME();
  const char* const steps[] = {
      "G R I D V A N E",
      "Please select a year for your team (by number).",
      "Select a team by number or enter 0 to select another year.",
      "Please select a year (by number) for the computer's team.",
      "Select the opposing team by number or enter 0 for another year.",
      "Which team is the home team?",
      "The current wind speed is",
      "call the toss,",
      " yard kick.",
      "Halftime",
      "Game Statistics",
  };
  int before = -1;
  for (const char* step : steps) {
    const int at = screen->first_frame_with(step);
    EXPECT_GT(at, before) << step;
    before = at;
  }
}

// The same seed and the same keys give the same game.
TEST_F(WholeGame, SameSeedAndKeysGiveTheSameGame) {
  std::vector<Finish> runs;
  for (int run = 0; run < 2; ++run) {
    std::filesystem::remove("Record");
    start({14, 2, 59, 7}, 21, {'A', 10}, {'C', 4});
    RUN_GAME();
    runs.push_back(finish());
  }
  EXPECT_EQ(runs[0].record, runs[1].record);
  EXPECT_EQ(runs[0].final_rows, runs[1].final_rows);
  ASSERT_EQ(runs[0].tones.size(), runs[1].tones.size());
  for (size_t i = 0; i < runs[0].tones.size(); ++i) {
    EXPECT_EQ(runs[0].tones[i].at_ms, runs[1].tones[i].at_ms) << i;
    EXPECT_EQ(runs[0].tones[i].hz, runs[1].tones[i].hz) << i;
  }
  EXPECT_EQ(runs[0].end_ms, runs[1].end_ms);
  EXPECT_EQ(runs[0].frames, runs[1].frames);
  EXPECT_EQ(runs[0].keys, runs[1].keys);

  // Another time of day seeds another game.
  std::filesystem::remove("Record");
  start({14, 2, 58, 7}, 21, {'A', 10}, {'C', 4});
  RUN_GAME();
  EXPECT_NE(finish().record, runs[0].record);
}

// Many games in one folder: each ends as a game must and adds one block.
TEST_F(WholeGame, ManyGamesEachAddOneBlock) {
  std::filesystem::remove("Record");
  std::string record;
  for (uint32_t g = 0; g < 12; ++g) {
    SCOPED_TRACE(g);
    start({static_cast<int>(g % 24), static_cast<int>(7 * g % 60), static_cast<int>(g), 0}, g,
          {static_cast<char>('A' + g % 3), static_cast<int>(1 + g % 24)},
          {static_cast<char>('A' + (g + 1) % 3), static_cast<int>(24 - g % 24)});
    watch_the_calls();
    RUN_GAME();
    expect_a_finished_game();
    record += expected_block(" 3/ 5/1990");
    EXPECT_EQ(file_text("Record"), record);
  }
}

}  // namespace
