#include "input/play_calling.h"

#include "data/defenses.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "screen/scoreboard.h"
#include "tests/screen_log.h"
#include "tests/testkit.h"

namespace {

constexpr int ESC = 27;

class PlayCalling : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    POSSESSION = TEAM2;
    DEFENDER = TEAM1;
    FACTOR = 1;
    BALLPOSITION = 60;
    LTG = 50;
    DOWN = 1;
    YTG = 10;
    QUARTER = 1;
    MINUTES = 10;
    SECONDS = 0;
    TMOFFSET[TEAM2].FG = 80;  // place kicks allowed up to position 65
    DPLAY = 2;                // the computer's defense, called before the player's play
    DEFENSE = 7;
    PTO() = '3';
  }
  // Keys that arrive just after the selection has started (it discards
  // whatever is waiting when it starts).
  void later(const std::string& text, uint64_t after_ms = 1) {
    keys(text, host->now_ms() + after_ms);
  }
  void later_key(int code, uint64_t after_ms = 1) { key(code, host->now_ms() + after_ms); }
  static int clock_seconds() { return MINUTES * 60 + SECONDS; }
};

// ---- The offense ----

TEST_F(PlayCalling, OffenseKeyTable) {
  const struct {
    const char* keys;
    int play;
  } cases[] = {
      {"0", 1},   {"9", 10},  {"F", 11},  {"g", 12},   {"h", 13},   {"t", 25},
      {"U", 29},  {"v", 30},  {"x", 32},  {"Y", 33},   {"z", 34},   {"]3", 4},
      {"@[5", 6}, {"*m", 18}, {"\r7", 8}, {" ~s", 24}, {"{`W", 31},
  };
  for (const auto& c : cases) {
    later(c.keys);
    GET_PLAYER_OFFENSE();
    EXPECT_EQ(OPLAY, c.play) << c.keys;
    EXPECT_EQ(host->keys_left(), 0u) << c.keys;
  }
}

TEST_F(PlayCalling, FieldPositionRefusesLongPassesAndKicksOutOfRange) {
  const struct {
    char key;
    int ball;
    int play;  // 1 (the Dive keyed next) when refused
  } cases[] = {
      {'R', 19, 1},  {'R', 20, 23}, {'S', 19, 1}, {'S', 20, 24}, {'T', 39, 1},
      {'T', 40, 25}, {'Z', 65, 34}, {'Z', 66, 1}, {'Q', 11, 22},
  };
  for (const auto& c : cases) {
    BALLPOSITION = static_cast<int16_t>(c.ball);
    later(std::string(1, c.key) + "0");
    GET_PLAYER_OFFENSE();
    EXPECT_EQ(OPLAY, c.play) << c.key << " at " << c.ball;
  }
}

TEST_F(PlayCalling, ExtendedKeyIsReadAsZeroThenItsCode) {
  DEFENSE = 2;
  seed_for_next(10, 0);                    // a clean read
  later_key(pf::EXTENDED + pf::SCAN_F10);  // 0, then 68 = "D"
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(OPLAY, 2);  // the three-way option keeps against an off-tackle shift
  EXPECT_TRUE(TRIPLE);
  EXPECT_FALSE(WB);

  later_key(pf::EXTENDED + pf::SCAN_UP);  // 72 = "H"
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(OPLAY, 13);
}

TEST_F(PlayCalling, OptionReadForEveryShiftAndMisread) {
  const int codes[] = {26, 27, 28, 35, 36};
  for (int shift = 0; shift <= 7; ++shift) {
    for (int draw : {0, 1, 2, 3, 9}) {
      const bool misread = draw == 1 || draw == 2;
      const bool run = (shift > 4) != misread;
      for (int code : codes) {
        DEFENSE = static_cast<int16_t>(shift);
        OPLAY = static_cast<int16_t>(code);
        OFFSET = 4;
        TRIPLE = WB = false;
        seed_for_next(10, draw);
        GET_OPTION_PLAY();
        int expected;
        if (code == 26) {
          expected = run ? 1 : 13;
        } else if (code == 27) {
          expected = run ? 4 : 15;
        } else if (code == 28) {
          expected = run ? 8 : 17;
        } else if (!misread) {
          expected = (shift == 2) ? 2 : (shift == 3 || shift == 4 || shift == 6) ? 8 : 1;
        } else {
          expected = (shift == 1 || shift == 2 || shift == 6) ? 8 : 2;
        }
        const std::string where = "shift " + std::to_string(shift) + " draw " +
                                  std::to_string(draw) + " code " + std::to_string(code);
        EXPECT_EQ(OPLAY, expected) << where;
        EXPECT_EQ(OFFSET, misread ? -4 : 4) << where;
        EXPECT_EQ(FLAG, run) << where;
        EXPECT_EQ(TRIPLE, code == 35) << where;
        EXPECT_EQ(WB, code == 36) << where;
      }
    }
  }
}

TEST_F(PlayCalling, EscCallsTimeOutAndTheSelectionGoesOn) {
  later_key(ESC);
  later("5", 5000);  // dismisses the time-out pause, then calls the Counter
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(PTO(), '2');
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(OPLAY, 6);
}

// ---- The play clock ----

TEST_F(PlayCalling, FiftyPassesMakeAPlayClockSecond) {
  CLOCKSTOPPED = true;
  // One pass of the loop is one 18 ms wait; the key is read in the pass
  // whose wait reaches its time.
  later("0", 18 * 149);
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(PLAYCLOCK, 23);

  later("0", 18 * 150);
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(PLAYCLOCK, 22);
  EXPECT_EQ(cells(3, 34, 35), "22");
  EXPECT_EQ(clock_seconds(), 600);  // the game clock stood still
}

TEST_F(PlayCalling, GameClockRunsWithThePlayClockUnlessStopped) {
  CLOCKSTOPPED = false;
  later("0", 5000);
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(PLAYCLOCK, 20);
  EXPECT_EQ(clock_seconds(), 600 - 5);
  EXPECT_EQ(cells(2, 18, 22), " 9:55");
}

TEST_F(PlayCalling, PlayClockAtZeroCostsDelayOfGameAndRestartsAt25) {
  CLOCKSTOPPED = true;
  // 25 seconds run out after 1250 passes; the next pass calls the penalty,
  // whose pause this key ends; the same key then calls the Dive.
  later("0", 30000);
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(BALLPOSITION, 65);
  EXPECT_EQ(PENALTY, 5);
  EXPECT_EQ(PLAYCLOCK, 25);
  EXPECT_EQ(OPLAY, 1);
  EXPECT_EQ(TMOFFSET[TEAM2].STATS[10], 1);
}

// The play clock on the scoreboard, row 3 columns 34 and 35, of a presented screen.
std::string play_clock_cells(const std::string& frame) { return frame.substr(2 * 81 + 33, 2); }

// Each selection shows its play clock of 25 from its first screen on, not the
// clock the last selection left there, until its first second has passed.
TEST_F(PlayCalling, EverySelectionShowsItsPlayClockOf25AtOnce) {
  for (const bool offense : {true, false}) {
    SCOPED_TRACE(offense ? "offense" : "defense");
    ScreenLog* log = use_host<ScreenLog>();
    POSSESSION = offense ? TEAM2 : TEAM1;
    DEFENDER = offense ? TEAM1 : TEAM2;
    PLAYCLOCK = 13;
    WRITE_PLAY_CLOCK();
    later(offense ? "0" : "3", 300);
    if (!offense) later("x", 600);
    if (offense)
      GET_PLAYER_OFFENSE();
    else
      GET_PLAYER_DEFENSE();
    ASSERT_LT(host->now_ms(), 1000u);
    ASSERT_FALSE(log->frames.empty());
    for (const std::string& frame : log->frames) EXPECT_EQ(play_clock_cells(frame), "25");
  }
}

// A delay of game sets the play clock to 25 and shows it with the penalty.
TEST_F(PlayCalling, DelayOfGameShowsThePlayClockSetBackTo25) {
  ScreenLog* log = use_host<ScreenLog>();
  CLOCKSTOPPED = true;
  later("0", 30000);
  GET_PLAYER_OFFENSE();
  ASSERT_EQ(PENALTY, 5);
  int penalty_frames = 0;
  for (const std::string& frame : log->frames) {
    if (frame.find("Delay of Game.") == std::string::npos) continue;
    ++penalty_frames;
    EXPECT_EQ(play_clock_cells(frame), "25");
  }
  EXPECT_GT(penalty_frames, 0);
}

TEST_F(PlayCalling, OffenseAtZeroZeroEndsWithNoPlay) {
  MINUTES = 0;
  SECONDS = 0;
  CLOCKSTOPPED = false;
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(OPLAY, 0);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_EQ(CH, '@');
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(PLAYCLOCK, 25);
}

TEST_F(PlayCalling, OffenseEndsInThePassThatRunsTheClockOut) {
  MINUTES = 0;
  SECONDS = 1;
  CLOCKSTOPPED = false;
  GET_PLAYER_OFFENSE();  // no key: the 50th pass runs out the last second
  EXPECT_EQ(clock_seconds(), 0);
  EXPECT_EQ(OPLAY, 0);
  EXPECT_EQ(PLAYCLOCK, 24);
  EXPECT_EQ(DPLAY, 2);  // the driver voids the cycle because no play was called

  MINUTES = 0;
  SECONDS = 1;
  later("5", 18 * 50 + 50);  // arrives in that very pass: the play stands
  GET_PLAYER_OFFENSE();
  EXPECT_EQ(clock_seconds(), 0);
  EXPECT_EQ(OPLAY, 6);
  EXPECT_EQ(DPLAY, 2);
}

// ---- The defense ----

class PlayerDefense : public PlayCalling {
 protected:
  void SetUp() override {
    PlayCalling::SetUp();
    POSSESSION = TEAM1;
    DEFENDER = TEAM2;
    FACTOR = -1;
    TMOFFSET[TEAM2].DEF = 1;
  }
};

TEST_F(PlayerDefense, FirstAlignmentAndStepping) {
  const struct {
    int def;
    int ball;
    const char* keys;
    int dplay;
  } cases[] = {
      {1, 60, "", 1},  {0, 60, "", 1},     {5, 95, "", 5},   {5, 96, "", 4},
      {8, 60, "+", 1}, {1, 60, "-", 8},    {9, 60, "", 9},   {9, 60, "+", 1},
      {9, 60, "-", 8}, {3, 60, "++-+", 5}, {2, 60, "--", 8}, {6, 60, "8+9", 7},
  };
  for (const auto& c : cases) {
    TMOFFSET[TEAM2].DEF = static_cast<int16_t>(c.def);
    BALLPOSITION = static_cast<int16_t>(c.ball);
    later(std::string(c.keys) + "7x");
    GET_PLAYER_DEFENSE();
    EXPECT_EQ(DPLAY, c.dplay) << c.def << " " << c.keys;
    EXPECT_EQ(DEFENSE, 7);
  }
}

TEST_F(PlayerDefense, EightAndNineAreNotShifts) {
  later("89a4x");
  GET_PLAYER_DEFENSE();
  EXPECT_EQ(DEFENSE, 4);
  EXPECT_EQ(host->keys_left(), 0u);
}

TEST_F(PlayerDefense, CoverageSetAndRushFromTheAlignmentAndTheGoalLine) {
  const struct {
    int def;
    int ball;
    char shift;
    COVERAGE_TYPE coverage;
    LINESET set;
    RUSH_TYPE rush;
  } cases[] = {
      {1, 60, '3', ZONE, NORMAL, STANDARD},        // Eagle as it is
      {3, 60, '2', MANTOMAN, TIGHT, LBBLITZ},      // 60 as it is
      {1, 60, '0', ZONE, NORMAL, LBBLITZ},         // the goal-line shift always blitzes
      {1, 89, '6', ZONE, NORMAL, STANDARD},        // just outside the 20
      {1, 90, '1', ZONE, NORMAL, CBBLITZ},         // inside the 20 by shift
      {1, 90, '3', ZONE, NORMAL, CBBLITZ},         //
      {1, 92, '4', ZONE, NORMAL, LBBLITZ},         //
      {1, 95, '5', ZONE, NORMAL, LBBLITZ},         //
      {1, 95, '6', ZONE, NORMAL, SAFETYBLITZ},     //
      {3, 95, '7', MANTOMAN, TIGHT, SAFETYBLITZ},  //
      {8, 93, '0', MANTOMAN, TIGHT, LBBLITZ},      // shift 0 over center, not the Kick's
      {1, 100, '2', ZONE, NORMAL, CBBLITZ},        // 43 Defense forced, zone still
      {1, 101, '2', MANTOMAN, NORMAL, CBBLITZ},    // inside the 10: man to man
      {1, 109, '7', MANTOMAN, NORMAL, SAFETYBLITZ},
  };
  for (const auto& c : cases) {
    TMOFFSET[TEAM2].DEF = static_cast<int16_t>(c.def);
    BALLPOSITION = static_cast<int16_t>(c.ball);
    later(std::string(1, c.shift) + "x");
    GET_PLAYER_DEFENSE();
    const std::string where =
        std::to_string(c.def) + " at " + std::to_string(c.ball) + " " + c.shift;
    EXPECT_EQ(DEFENSE, c.shift - '0') << where;
    EXPECT_EQ(PASSCOVERAGE, c.coverage) << where;
    EXPECT_EQ(DSET, c.set) << where;
    EXPECT_EQ(PASSRUSH, c.rush) << where;
  }
}

TEST_F(PlayerDefense, EscOnTheSummaryOpensTheChangeMenus) {
  later("3");
  later_key(ESC);     // on the summary: the menus, not a time out
  later("t", 10000);  // set: Tight
  later("?", 20000);  // coverage: not listed, stays Zone
  later("c", 30000);  // rush: Blitz Over Center
  GET_PLAYER_DEFENSE();
  EXPECT_EQ(PTO(), '3');
  EXPECT_EQ(DSET, TIGHT);
  EXPECT_EQ(PASSCOVERAGE, ZONE);
  EXPECT_EQ(PASSRUSH, LBBLITZ);
  EXPECT_EQ(pf::text_attr(), 15);
}

// The summary beside the change menus follows each choice, so that it shows
// the set, coverage and rush in force; the rest of it stays as it was.
TEST_F(PlayerDefense, TheSummaryShowsTheValuesChosenInTheMenus) {
  for (const int16_t ball : {60, 30, 5}) {  // side window on the left, on the right; bottom apart
    SCOPED_TRACE(ball);
    BALLPOSITION = ball;
    ScreenLog* log = use_host<ScreenLog>();
    later("3");
    later_key(ESC);
    later("s", 10000);  // set: Spread
    later("m", 20000);  // coverage: Man to man
    later("t", 30000);  // rush: Blitz Over Tackle
    GET_PLAYER_DEFENSE();
    ASSERT_EQ(DSET, SPREAD);
    ASSERT_EQ(PASSCOVERAGE, MANTOMAN);
    ASSERT_EQ(PASSRUSH, SAFETYBLITZ);
    // Where the summary stands: the row of "Defense:".
    int column = 0, top = 0;
    for (int r = 1; r <= 25 && !top; ++r) {
      const size_t at = row(r).find("Defense:        ");
      if (at != std::string::npos) top = r, column = static_cast<int>(at) + 1;
    }
    ASSERT_GT(top, 0);
    auto line = [&](int r, size_t length) {
      return cells(r, column, column + static_cast<int>(length) - 1);
    };
    const std::string set = std::string("Defensive Set:  ") + std::string(DEFSET[SPREAD]);
    const std::string coverage = std::string("Pass Coverage:  ") + std::string(PCOVERAGE[MANTOMAN]);
    const std::string rush = std::string("Pass Rush:   ") + std::string(PASSR[SAFETYBLITZ]);
    EXPECT_EQ(line(top + 1, set.size() + 3), set + "   ");
    EXPECT_EQ(line(top + 2, coverage.size() + 3), coverage + "   ");
    EXPECT_EQ(line(top + 3, rush.size() + 3), rush + "   ");
    EXPECT_EQ(attr(column, top + 1), 0x1F);
    // The rush menu came up with the set and coverage already shown as chosen.
    const int rush_menu = log->first_frame_with("Select your Pass Rush.");
    ASSERT_GE(rush_menu, 0);
    EXPECT_NE(log->frames[static_cast<size_t>(rush_menu)].find(set), std::string::npos);
    EXPECT_NE(log->frames[static_cast<size_t>(rush_menu)].find(coverage), std::string::npos);
    EXPECT_EQ(pf::text_attr(), 15);
  }
}

TEST_F(PlayerDefense, FunctionKeyOnTheSummaryOpensTheMenusAndAnyOtherKeyDoesNot) {
  later("5");
  later_key(pf::EXTENDED + pf::SCAN_F1);  // 0 opens the menus; its code is discarded
  later("S", 10000);
  later("m", 20000);
  later("E", 30000);
  GET_PLAYER_DEFENSE();
  EXPECT_EQ(DSET, SPREAD);
  EXPECT_EQ(PASSCOVERAGE, MANTOMAN);
  EXPECT_EQ(PASSRUSH, CBBLITZ);

  later("5N");  // "N" on the summary is just any other key
  GET_PLAYER_DEFENSE();
  EXPECT_EQ(DSET, NORMAL);
  EXPECT_EQ(PASSCOVERAGE, ZONE);
  EXPECT_EQ(PASSRUSH, STANDARD);
  EXPECT_EQ(host->keys_left(), 0u);
}

TEST_F(PlayerDefense, EscInTheLoopCallsTimeOutAndStopsTheClock) {
  CLOCKSTOPPED = false;
  later_key(ESC);
  later("4", 5000);  // ends the time-out pause, then picks the shift
  later("x", 6000);
  GET_PLAYER_DEFENSE();
  EXPECT_EQ(PTO(), '2');
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(DEFENSE, 4);
  EXPECT_EQ(clock_seconds(), 600);
}

TEST_F(PlayerDefense, ClockRunningOutEndsTheSelectionWithNoAlignment) {
  MINUTES = 0;
  SECONDS = 1;
  CLOCKSTOPPED = false;
  DEFENSE = 5;
  PASSRUSH = CBBLITZ;
  GET_PLAYER_DEFENSE();  // no key: the summary is never shown nor waited on
  EXPECT_EQ(clock_seconds(), 0);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_EQ(DEFENSE, 5);
  EXPECT_EQ(PASSRUSH, CBBLITZ);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(CH, '@');
}

TEST_F(PlayerDefense, KeyInTheLastPassDoesNotReviveTheCall) {
  // The defense screen beeps, so these keys are waiting by the first pass,
  // which finds the clock at 0:00.
  for (const char* k : {"+", "-", "3"}) {
    MINUTES = 0;
    SECONDS = 0;
    later(k);
    GET_PLAYER_DEFENSE();
    EXPECT_EQ(DPLAY, 0) << k;
    EXPECT_EQ(host->keys_left(), 0u) << k;
  }
}

// ---- The change menus ----

TEST_F(PlayCalling, ChangeMenusTakeOnlyTheirListedKeys) {
  struct Case {
    char key;
    int start, result;
  };
  auto run = [this](void (*menu)(), char k) {
    keys("R");  // waiting before the menu opens: discarded
    later(std::string(1, k), 1000);
    menu();
  };
  const Case sets[] = {
      {'N', SPREAD, NORMAL}, {'s', NORMAL, SPREAD}, {'t', NORMAL, TIGHT}, {'M', SPREAD, SPREAD}};
  for (const Case& c : sets) {
    DSET = static_cast<LINESET>(c.start);
    run(GET_DEFENSIVE_SET, c.key);
    EXPECT_EQ(DSET, c.result) << c.key;
  }
  const Case coverages[] = {
      {'m', ZONE, MANTOMAN}, {'Z', MANTOMAN, ZONE}, {'T', MANTOMAN, MANTOMAN}};
  for (const Case& c : coverages) {
    PASSCOVERAGE = static_cast<COVERAGE_TYPE>(c.start);
    run(GET_PASS_COVERAGE, c.key);
    EXPECT_EQ(PASSCOVERAGE, c.result) << c.key;
  }
  const Case rushes[] = {{'r', LBBLITZ, STANDARD},
                         {'c', STANDARD, LBBLITZ},
                         {'E', STANDARD, CBBLITZ},
                         {'t', STANDARD, SAFETYBLITZ},
                         {'S', LBBLITZ, LBBLITZ}};
  for (const Case& c : rushes) {
    PASSRUSH = static_cast<RUSH_TYPE>(c.start);
    run(GET_PASS_RUSH, c.key);
    EXPECT_EQ(PASSRUSH, c.result) << c.key;
  }
}

TEST_F(PlayCalling, PassRushMenuText) {
  BALLPOSITION = 60;  // the bottom window opens on the left
  later("x", 1000);
  GET_PASS_RUSH();
  const char* lines[] = {"Select your Pass Rush.",
                         "",
                         "R  Standard",
                         "C  Blitz Over Center",
                         "E  Blitz Around Ends",
                         "T  Blitz Over Tackle",
                         "",
                         "Press any other key to leave",
                         "the rush type unchanged."};
  for (int i = 0; i < 9; ++i) {
    std::string text = cells(15 + i, 1, 31);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, lines[i]) << "row " << 15 + i;
  }
  EXPECT_EQ(pf::text_attr(), 15);
}

}  // namespace
