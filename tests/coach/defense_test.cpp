/*
 * Pins down the computer coach's defensive call, first step by step and then as a whole. The
 * routines take no arguments: a test sets shared globals such as DOWN, YTG, BALLPOSITION and the
 * OCALLS tally, runs a step and reads back globals such as CHOICE, DPLAY and PASSRUSH. Chance is
 * held still by seed_draws, whose list must follow the order in which the routines draw: RANDOM(6)
 * for a second guess, RANDOM(10) for the shift, RANDOM(3) close to the goal, then RANDOM(12) for
 * the rush. The last test drops the fixed draws and checks limits over random situations.
 */
#include "coach/defense.h"

#include <random>

#include "data/defenses.h"
#include "tests/coach/draws.h"
#include "tests/testkit.h"

namespace {

using Row = RANGE_ARRAY<int16_t, C, L>;

class CoachDefense : public GameTest {
 protected:
  // The base fixture is set up first, so the values assigned here are the ones a test starts from.
  void SetUp() override {
    GameTest::SetUp();
    POSSESSION = TEAM2;
    DEFENDER = TEAM1;
    // High enough to keep the scrambler rule quiet: SCRAM 2 already gives no extra rush on a draw
    // of 0, so any(12) can stand for whatever is drawn.
    TMOFFSET[TEAM2].SCRAM = 5;
    TOTALPLAYS = 10;
  }
  // BALLPOSITION counts from one goal line at 10 to the other at 110, so 60 is midfield. TEAM2
  // attacks towards the low end here, which makes 13 its three-yard line to go.
  static void situation(int down, int ytg, int ball) {
    DOWN = static_cast<int16_t>(down);
    YTG = static_cast<int16_t>(ytg);
    BALLPOSITION = static_cast<int16_t>(ball);
  }
  // Fills all ten tally rows alike, so the outcome does not depend on which row the down and
  // distance select.
  static void every_row(const Row& row) {
    for (int i = 1; i <= 10; ++i) OCALLS[i] = row;
  }
};

struct GuessCase {
  Row weights;
  int down, ytg;
  AREATYPE guess;
};

// Yards per down decide a tie, and the quotient keeps its fraction: 7 / 2 = 3.5 counts as long,
// while 6 / 2 = 3.0 does not. In the row 3, 9, 9, 1, 9, 2 the nines belong to OT, E and M, so
// short yardage takes OT and long yardage takes M.
TEST_F(CoachDefense, GuessIsHighestWeightWithTiesByYardsPerDown) {
  const GuessCase cases[] = {
      {{{{5, 5, 5, 5, 5, 5}}}, 1, 10, L},  // 10 yards a down: the latest of a tie
      {{{{5, 5, 5, 5, 5, 5}}}, 3, 2, C},   // short: the earliest
      {{{{5, 5, 5, 5, 5, 5}}}, 2, 6, C},   // exactly 3.0 is not long
      {{{{5, 5, 5, 5, 5, 5}}}, 2, 7, L},   // 3.5
      {{{{3, 9, 9, 1, 9, 2}}}, 3, 2, OT}, {{{{3, 9, 9, 1, 9, 2}}}, 1, 10, M},
      {{{{3, 2, 1, 0, 0, 0}}}, 1, 10, C},
  };
  for (const GuessCase& c : cases) {
    situation(c.down, c.ytg, 60);
    TEMPSELECT = c.weights;
    seed_draws({in(6, 2, 5)});  // no second guess
    CHOOSE_AREA_TO_DEFEND();
    EXPECT_EQ(CHOICE, c.guess) << c.down << " and " << c.ytg;
  }
}

// A RANDOM(6) draw of 0 or 1 asks for a second guess. The first guess then names the row and
// RANDOM(21) + 1 the entry, so a draw of 20 reaches the last one, entry 21. Third and 2 is short,
// which makes C the first guess for the tied rows.
TEST_F(CoachDefense, SecondGuessDrawsFromTheWholeNewplayRow) {
  struct Case {
    Row weights;
    int first, second;
    AREATYPE guess;
  } cases[] = {
      {{{{5, 5, 5, 5, 5, 5}}}, 1, 20, L},  // entry 21 of row C
      {{{{5, 5, 5, 5, 5, 5}}}, 0, 17, S},  // entry 18 of row C
      {{{{5, 5, 5, 5, 5, 5}}}, 0, 6, C},   // entry 7 of row C
      {{{{0, 0, 0, 0, 0, 9}}}, 1, 0, C},   // entry 1 of row L
      {{{{0, 0, 0, 0, 0, 9}}}, 0, 10, M},  // entry 11 of row L
  };
  for (const Case& c : cases) {
    situation(3, 2, 60);
    TEMPSELECT = c.weights;
    seed_draws({is(6, c.first), is(21, c.second)});
    CHOOSE_AREA_TO_DEFEND();
    EXPECT_EQ(CHOICE, c.guess) << c.second;
  }
}

// Divisions drop the fraction: at 19 the weights 42, 43 and 44 become 10, 10 and 11, and from 30
// to 45 the long pass keeps 45 / 10 = 4. Cases sit on both sides of each limit.
TEST_F(CoachDefense, FieldPositionWeights) {
  const Row start{{{40, 41, 42, 43, 44, 45}}};
  const struct {
    int ball;
    Row weights;
  } cases[] = {
      {19, {{{40, 41, 10, 10, 11, 0}}}},  // inside the 10: a quarter, and no long pass
      {20, {{{40, 41, 42, 43, 44, 0}}}},  {29, {{{40, 41, 42, 43, 44, 0}}}},
      {30, {{{40, 41, 42, 43, 44, 4}}}},  // a tenth
      {45, {{{40, 41, 42, 43, 44, 4}}}},  {46, {{{40, 41, 42, 43, 44, 45}}}},
      {90, {{{40, 41, 42, 43, 44, 45}}}}, {91, {{{40, 41, 42, 43, 44, 0}}}},  // inside its own 20
  };
  for (const auto& c : cases) {
    BALLPOSITION = static_cast<int16_t>(c.ball);
    TEMPSELECT = start;
    ADJUST_VARIABLE_FOR_SITUATION();
    EXPECT_EQ(TEMPSELECT, c.weights) << "ball at " << c.ball;
    EXPECT_EQ(OCALLS[1][L], 3);  // the tally itself is untouched
  }
}

// The shift is the guess plus one as long as the RANDOM(10) draw is 3 or more. A weight of 20
// against ones leaves a single highest area, so no tie rule interferes.
TEST_F(CoachDefense, ShiftAlignmentCoverageAndRushFollowTheGuess) {
  const struct {
    AREATYPE area;
    int16_t dplay;
    COVERAGE_TYPE coverage;
    RUSH_TYPE rush;
  } cases[] = {
      {C, 6, ZONE, STANDARD},
      {OT, 2, ZONE, STANDARD},
      {E, 2, ZONE, STANDARD},
      {S, 1, ZONE, STANDARD},
      {M, 4, ZONE, STANDARD},
      {L, 5, MANTOMAN, LBBLITZ},  // a long-pass guess plays man-to-man and blitzes
  };
  for (const auto& c : cases) {
    Row row{{{1, 1, 1, 1, 1, 1}}};
    row[c.area] = 20;
    every_row(row);
    situation(1, 10, 60);
    seed_draws({in(6, 2, 5), in(10, 3, 9), any(12)});
    GET_COMPUTER_DEFENSE();
    EXPECT_EQ(CHOICE, c.area);
    EXPECT_EQ(DEFENSE, c.area + 1);
    EXPECT_EQ(DPLAY, c.dplay);
    EXPECT_EQ(PASSCOVERAGE, c.coverage);
    EXPECT_EQ(PASSRUSH, c.rush);
    EXPECT_EQ(BLITZ, c.rush != STANDARD);
    EXPECT_EQ(DSET, SPREAD);
  }
}

// Draws 0 to 2 give shift 7 in place of the guess plus one. The alignment still follows the guess,
// so DPLAY stays 6 for C.
TEST_F(CoachDefense, BalancedShiftThreeTimesInTen) {
  every_row({{{20, 1, 1, 1, 1, 1}}});
  situation(1, 10, 60);
  seed_draws({in(6, 2, 5), is(10, 2), any(12)});
  GET_COMPUTER_DEFENSE();
  EXPECT_EQ(DEFENSE, 7);
  EXPECT_EQ(DPLAY, 6);
}

// The loop stops at M because a guess of L brings its own man-to-man and blitz. Up to M,
// man-to-man comes from the alignment alone and leaves the rush STANDARD.
TEST_F(CoachDefense, TeamWithPreferredAlignmentAlwaysPlaysIt) {
  TMOFFSET[TEAM1].DEF = 9;
  for (int a = C; a <= M; ++a) {
    Row row{{{1, 1, 1, 1, 1, 1}}};
    row[a] = 20;
    every_row(row);
    situation(1, 10, 60);
    seed_draws({in(6, 2, 5), in(10, 3, 9), any(12)});
    GET_COMPUTER_DEFENSE();
    EXPECT_EQ(CHOICE, a);
    EXPECT_EQ(DPLAY, 9);
    EXPECT_EQ(PASSCOVERAGE, MANTOMAN);  // the coverage of "Goal Line"
    EXPECT_EQ(PASSRUSH, STANDARD);
  }
}

// The values -1 and 10 lie just outside alignments 1 to 9. The peak of 20 is on S, whose own
// alignment is 1.
TEST_F(CoachDefense, PreferredAlignmentOutsideTheTableFallsBackToTheGuess) {
  every_row({{{1, 1, 1, 20, 1, 1}}});
  for (int16_t def : {-1, 10}) {
    TMOFFSET[TEAM1].DEF = def;
    situation(1, 10, 60);
    seed_draws({in(6, 2, 5), in(10, 3, 9), any(12)});
    GET_COMPUTER_DEFENSE();
    EXPECT_EQ(DPLAY, 1);
  }
}

// Each special row peaks at a different area, so CHOICE reveals which row was read. Third and 1
// must land on row 1, which still holds the common row with its peak at C.
TEST_F(CoachDefense, UsesTheTallyRowOfTheSituation) {
  every_row({{{9, 1, 1, 1, 1, 1}}});
  OCALLS[10] = {{{1, 1, 1, 1, 9, 1}}};  // third and 15
  OCALLS[4] = {{{1, 1, 9, 1, 1, 1}}};   // first and 10
  situation(3, 15, 60);
  seed_draws({in(6, 2, 5), any(10), any(12)});
  GET_COMPUTER_DEFENSE();
  EXPECT_EQ(CHOICE, M);
  situation(1, 10, 60);
  seed_draws({in(6, 2, 5), any(10), any(12)});
  GET_COMPUTER_DEFENSE();
  EXPECT_EQ(CHOICE, E);
  situation(3, 1, 60);  // index 1
  seed_draws({in(6, 2, 5), any(10), any(12)});
  GET_COMPUTER_DEFENSE();
  EXPECT_EQ(CHOICE, C);
}

TEST_F(CoachDefense, NoPlaysRecordedYetCountsAsOne) {
  TOTALPLAYS = 0;
  situation(1, 10, 60);
  GET_COMPUTER_DEFENSE();
  EXPECT_EQ(TOTALPLAYS, 1);
}

// Runs the steps against each other: short yardage on fourth down sets DEFENSE 0 and a NORMAL set,
// then the ball inside 30 forces man-to-man and a blitz. The rush step comes last and turns the
// set to SPREAD, so reordering the steps would change DSET.
TEST_F(CoachDefense, FourthAndTwoFromTheThree) {
  every_row({{{9, 1, 1, 1, 1, 1}}});
  situation(4, 2, 13);
  seed_draws({in(6, 2, 5), any(10), any(3), any(3), any(12)});
  GET_COMPUTER_DEFENSE();
  EXPECT_EQ(CHOICE, C);
  EXPECT_EQ(DEFENSE, 0);
  EXPECT_EQ(DPLAY, 6);
  EXPECT_EQ(PASSCOVERAGE, MANTOMAN);
  EXPECT_TRUE(BLITZ);
  EXPECT_EQ(PASSRUSH, SAFETYBLITZ);
  EXPECT_EQ(DSET, SPREAD);  // the blitz spreads the set again
}

// From 25 inwards the set tightens, and from 20 the shift is the first draw plus one, so 2 gives
// 3. At 13 with 3 to go the second draw itself replaces it: 0 then 2 gives 2. Fourth and 2 or less
// has the last word with DEFENSE 0 and NORMAL, even at 12.
TEST_F(CoachDefense, GoalLineAndFourthAndShortReplaceTheShift) {
  const struct {
    int down, ytg, ball;
    int first, second;  // draws of RANDOM(3), where made
    int16_t defense;
    LINESET set;
  } cases[] = {
      {1, 10, 26, 0, 0, 7, SPREAD}, {1, 10, 25, 0, 0, 7, TIGHT}, {1, 10, 21, 0, 0, 7, TIGHT},
      {1, 10, 20, 2, 0, 3, TIGHT},  {1, 10, 14, 0, 0, 1, TIGHT}, {1, 3, 13, 2, 0, 0, TIGHT},
      {1, 3, 13, 0, 2, 2, TIGHT},   {4, 2, 60, 0, 0, 0, NORMAL}, {4, 3, 60, 0, 0, 7, SPREAD},
      {4, 1, 12, 1, 1, 0, NORMAL},
  };
  for (const auto& c : cases) {
    situation(c.down, c.ytg, c.ball);
    // Starting from 7 and SPREAD lets a case that must change nothing show it.
    DEFENSE = 7;
    DSET = SPREAD;
    seed_draws({is(3, c.first), is(3, c.second)});
    ADJUST_DEFENSE_FOR_SITUATION();
    EXPECT_EQ(DEFENSE, c.defense) << c.down << " and " << c.ytg << " at " << c.ball;
    EXPECT_EQ(DSET, c.set) << c.down << " and " << c.ytg << " at " << c.ball;
  }
}

// Man-to-man from the alignment, as with DPLAY 3, does not blitz. Man-to-man forced by the
// situation does: ball below 30 or above 90, a long-pass guess, or more than 10 yards to go.
TEST_F(CoachDefense, Coverage) {
  const struct {
    int16_t dplay;
    AREATYPE guess;
    int ball, ytg;
    COVERAGE_TYPE coverage;
    bool blitz;
  } cases[] = {
      {1, C, 60, 10, ZONE, false},    {3, C, 60, 10, MANTOMAN, false},
      {1, C, 29, 10, MANTOMAN, true}, {1, C, 30, 10, ZONE, false},
      {1, C, 90, 10, ZONE, false},    {1, C, 91, 10, MANTOMAN, true},
      {1, L, 60, 10, MANTOMAN, true}, {1, C, 60, 11, MANTOMAN, true},
  };
  for (const auto& c : cases) {
    DPLAY = c.dplay;
    CHOICE = c.guess;
    situation(1, c.ytg, c.ball);
    // Cleared for each case, since a forced blitz in the case before leaves it true.
    BLITZ = false;
    SELECT_PASS_COVERAGE();
    EXPECT_EQ(PASSCOVERAGE, c.coverage) << c.ball << " " << c.ytg;
    EXPECT_EQ(BLITZ, c.blitz) << c.ball << " " << c.ytg;
  }
}

// With no blitz called, more than 10 yards to go adds a rush on second down but not on first. For
// a poor scrambler the cases fit SCRAM plus the draw below 2: 1 + 0 and 0 + 1 rush, 1 + 1 and 2 +
// 0 do not.
TEST_F(CoachDefense, RushByGuess) {
  const struct {
    bool blitz;
    AREATYPE guess;
    int16_t scram;
    int down, ytg, draw;
    RUSH_TYPE rush;
  } cases[] = {
      {true, C, 5, 1, 10, 0, SAFETYBLITZ}, {true, OT, 5, 1, 10, 0, CBBLITZ},
      {true, E, 5, 1, 10, 0, SAFETYBLITZ}, {true, S, 5, 1, 10, 0, SAFETYBLITZ},
      {true, M, 5, 1, 10, 0, LBBLITZ},     {true, L, 5, 1, 10, 0, LBBLITZ},
      {false, C, 5, 1, 10, 0, STANDARD},   {false, OT, 5, 2, 11, 0, CBBLITZ},  // long yardage
      {false, OT, 5, 1, 11, 0, STANDARD},  {false, M, 1, 1, 10, 0, LBBLITZ},   // poor scrambler
      {false, M, 1, 1, 10, 1, STANDARD},   {false, M, 0, 1, 10, 1, LBBLITZ},
      {false, M, 2, 1, 10, 0, STANDARD},
  };
  for (const auto& c : cases) {
    BLITZ = c.blitz;
    CHOICE = c.guess;
    TMOFFSET[TEAM2].SCRAM = c.scram;
    situation(c.down, c.ytg, 60);
    DSET = NORMAL;
    seed_draws({is(12, c.draw)});
    SELECT_PASS_RUSH();
    EXPECT_EQ(PASSRUSH, c.rush) << c.guess << " scram " << c.scram;
    EXPECT_EQ(DSET, c.rush == STANDARD ? NORMAL : SPREAD);
  }
}

// The fixed seed repeats the same situations on each run with a given standard library; another
// library may turn the same numbers into different picks. Negative tallies and zero TOTALPLAYS are
// included on purpose, as the coach must cope with both.
TEST_F(CoachDefense, EveryCallIsALegalDefense) {
  std::mt19937 gen(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int n = 0; n < 3000; ++n) {
    for (int i = 1; i <= 10; ++i)
      for (int a = C; a <= L; ++a) OCALLS[i][a] = static_cast<int16_t>(pick(-30, 60));
    TMOFFSET[TEAM1].DEF = static_cast<int16_t>(pick(0, 1) ? 0 : pick(1, 9));
    TMOFFSET[TEAM2].SCRAM = static_cast<int16_t>(pick(0, 6));
    situation(pick(1, 4), pick(1, 30), pick(11, 109));
    TOTALPLAYS = static_cast<uint16_t>(pick(0, 200));
    // The game has its own generator, so it is seeded from the test's to keep the whole run
    // repeatable.
    pf::RANDSEED = static_cast<uint32_t>(gen());
    GET_COMPUTER_DEFENSE();
    ASSERT_GE(DPLAY, 1);
    ASSERT_LE(DPLAY, 9);
    ASSERT_GE(DEFENSE, 0);
    ASSERT_LE(DEFENSE, 7);
    ASSERT_LE(DSET, SPREAD);
    ASSERT_LE(PASSCOVERAGE, MANTOMAN);
    ASSERT_LE(PASSRUSH, SAFETYBLITZ);
    // BLITZ must agree with the rush finally chosen, including a rush added for yardage or a poor
    // scrambler after coverage was settled.
    ASSERT_EQ(BLITZ, PASSRUSH != STANDARD);
    if (BLITZ) {
      ASSERT_EQ(DSET, SPREAD);
    }
  }
}

}  // namespace
