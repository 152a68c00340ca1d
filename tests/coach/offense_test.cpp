/*
 * Pins down the computer coach's choice of play, from weighting the six areas to the final call.
 * DCALLS supplies a row of weights, ADJUST_TEMP_VARIABLE bends them in TEMPSELECT,
 * CHOOSE_AREA_TO_ATTACK takes the lowest and sets K, and an area routine turns K and the ball's
 * place into OPLAY. Later rules for fourth down, third down, the goal line and the clock may
 * replace that play. All of this passes through globals, and seed_draws must list the random draws
 * in the order the routines make them.
 */
#include "coach/offense.h"

#include <random>

#include "data/tendencies.h"
#include "tests/coach/draws.h"
#include "tests/testkit.h"

namespace {

using Row = RANGE_ARRAY<int16_t, C, L>;

// Gives TEAM1 the ball, so it attacks towards 110 and a positive POINTSPREAD is its lead.
class CoachOffense : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    POSSESSION = TEAM1;
    DEFENDER = TEAM2;
    FACTOR = -1;
    // MIX 50 pairs with EVEN_MIX to keep the run-pass step neutral, and RUN 3 sets the third-down
    // limits worked out below.
    TMOFFSET[TEAM1].MIX = 50;
    TMOFFSET[TEAM1].RUN = 3;
    // The first quarter keeps both the lead-protecting rule and the hurry-up offense out of tests
    // that do not ask for them.
    QUARTER = 1;
    MINUTES = 15;
    TOTALPLAYS = 10;
  }
  static void situation(int down, int ytg, int ball) {
    DOWN = static_cast<int16_t>(down);
    YTG = static_cast<int16_t>(ytg);
    BALLPOSITION = static_cast<int16_t>(ball);
  }
  // Fills rows 1 to 10 alike, so a test can ignore which row its down and distance select.
  static void every_row(const Row& row) {
    for (int i = 1; i <= 10; ++i) DCALLS[i] = row;
  }
};

// MIX 50 against a draw of 50: neither the run nor the pass weight changes.
constexpr Draw EVEN_MIX{100, 49, 49};

// The lowest weight wins on offense, so 100 or 160 for L steers the call away from the long pass.
// From 100 to 109 the first three weights are halved, 11 / 2 giving 5, which favours those areas.
// At 110 nothing changes.
TEST_F(CoachOffense, FieldPositionWeights) {
  const Row start{{{10, 11, 12, 13, 14, 15}}};
  const struct {
    int ball;
    Row weights;
  } cases[] = {
      {11, {{{10, 11, 12, 13, 14, 100}}}}, {30, {{{10, 11, 12, 13, 14, 100}}}},
      {31, {{{10, 11, 12, 13, 14, 15}}}},  {74, {{{10, 11, 12, 13, 14, 15}}}},
      {75, {{{10, 11, 12, 13, 14, 160}}}}, {99, {{{10, 11, 12, 13, 14, 160}}}},
      {100, {{{5, 5, 6, 13, 14, 100}}}},   {109, {{{5, 5, 6, 13, 14, 100}}}},
      {110, {{{10, 11, 12, 13, 14, 15}}}},
  };
  for (const auto& c : cases) {
    situation(1, 10, c.ball);
    TEMPSELECT = start;
    seed_draws({EVEN_MIX, any(120)});
    ADJUST_TEMP_VARIABLE();
    EXPECT_EQ(MIXNUMBER, 50);
    EXPECT_EQ(TEMPSELECT, c.weights) << "ball at " << c.ball;
  }
}

// MIXNUMBER is the draw plus one. Below MIX, the first three weights drop by 15, so 10 becomes -5;
// above MIX, the last three drop by 20, so 23 becomes 3. On third down the run bonus needs YTG
// below RUN / 3 + 3.5 = 4.5, which admits 4 and not 5.
TEST_F(CoachOffense, RunPassMixDraw) {
  const struct {
    int16_t mix;
    int draw;  // MIXNUMBER - 1
    int down, ytg;
    Row weights;
  } cases[] = {
      {60, 58, 1, 10, {{{-5, -4, -3, 23, 24, 25}}}},  // run-minded
      {60, 58, 3, 4, {{{-5, -4, -3, 23, 24, 25}}}},   // third and 4 < 3 / 3 + 3.5
      {60, 58, 3, 5, {{{10, 11, 12, 23, 24, 25}}}},   // third and 5 is too far
      {60, 58, 4, 1, {{{10, 11, 12, 23, 24, 25}}}},
      {60, 60, 1, 10, {{{10, 11, 12, 3, 4, 5}}}},     // pass-minded
      {60, 59, 1, 10, {{{10, 11, 12, 23, 24, 25}}}},  // equal: neither
  };
  for (const auto& c : cases) {
    TMOFFSET[TEAM1].MIX = c.mix;
    situation(c.down, c.ytg, 60);
    TEMPSELECT = {{{10, 11, 12, 23, 24, 25}}};
    seed_draws({is(100, c.draw), any(120)});
    ADJUST_TEMP_VARIABLE();
    EXPECT_EQ(TEMPSELECT, c.weights) << c.down << " and " << c.ytg << " draw " << c.draw;
  }
}

// The first case moves 3 * 100 / 10 = 30 from C to E, turning 10 and 10 into -20 and 40; since the
// lowest weight wins, that favours C. Equal counts move it the other way, and OT stays as it was.
TEST_F(CoachOffense, SetHabitMovesWeightBetweenInsideAndWide) {
  const struct {
    int16_t spread, tight;
    uint16_t plays;
    Row weights;
  } cases[] = {
      {3, 1, 10, {{{-20, 10, 40, 10, 10, 10}}}},  // spread-minded: run inside
      {3, 3, 10, {{{40, 10, -20, 10, 10, 10}}}},
      {2, 5, 3, {{{76, 10, -56, 10, 10, 10}}}},  // 200 / 3 = 66
      {0, 0, 10, {{{10, 10, 10, 10, 10, 10}}}},
  };
  for (const auto& c : cases) {
    SETCALLS[SPREAD] = c.spread;
    SETCALLS[TIGHT] = c.tight;
    TOTALPLAYS = c.plays;
    situation(1, 10, 60);
    TEMPSELECT = {{{10, 10, 10, 10, 10, 10}}};
    seed_draws({EVEN_MIX, any(120)});
    ADJUST_TEMP_VARIABLE();
    EXPECT_EQ(TEMPSELECT, c.weights) << c.spread << "/" << c.tight;
  }
}

// Second and 3 or less triples the first four weights. One more draw, of RANDOM(10), then decides
// the rest: 3 or more lowers M and L to 15 and 20, while 2 leaves them at 20 and 30.
TEST_F(CoachOffense, SecondAndShort) {
  for (int draw : {2, 3}) {
    situation(2, 3, 60);
    TEMPSELECT = {{{1, 2, 3, 4, 20, 30}}};
    seed_draws({EVEN_MIX, is(10, draw), any(120)});
    ADJUST_TEMP_VARIABLE();
    const Row expected = draw >= 3 ? Row{{{3, 6, 9, 12, 15, 20}}} : Row{{{3, 6, 9, 12, 20, 30}}};
    EXPECT_EQ(TEMPSELECT, expected) << draw;
  }
  // Second and 4 is outside the rule and makes no RANDOM(10) draw, so the seed list leaves that
  // draw out.
  situation(2, 4, 60);
  TEMPSELECT = {{{1, 2, 3, 4, 20, 30}}};
  seed_draws({EVEN_MIX, any(120)});
  ADJUST_TEMP_VARIABLE();
  EXPECT_EQ(TEMPSELECT, (Row{{{1, 2, 3, 4, 20, 30}}}));
}

// The lead is counted in sevens, rounded to the nearest, and each one allows 3 minutes: 11 / 7
// rounds to 2 and reaches back 6 minutes. Time left includes the quarters to come, so the end of
// the third counts as 15 and fits a lead of 35. A deficit of 7 allows -3 minutes and so fails even
// at zero.
TEST_F(CoachOffense, ProtectingALeadLate) {
  const struct {
    int quarter, minutes, spread, draw;
    int16_t run_weight;
  } cases[] = {
      {4, 6, 14, 51, 9},                      // lead 2, 6 minutes left; MIX below the draw: +4 - 5
      {4, 6, 14, 50, 5},                      // MIX not below the draw: -5
      {4, 7, 14, 51, 10},                     // too much time left
      {4, 3, 10, 50, 5},                      // 10 / 7 rounds to 1
      {4, 4, 10, 50, 10}, {4, 6, 11, 50, 5},  // 11 / 7 rounds to 2
      {3, 0, 35, 50, 5},                      // lead 5: 15 minutes left
      {3, 1, 35, 50, 10}, {4, 0, 0, 50, 5},   // tied with nothing left on the game clock
      {4, 0, -7, 50, 10},
  };
  for (const auto& c : cases) {
    QUARTER = static_cast<int16_t>(c.quarter);
    MINUTES = static_cast<int16_t>(c.minutes);
    POINTSPREAD = static_cast<int16_t>(c.spread);
    situation(1, 10, 60);
    TEMPSELECT = {{{10, 10, 10, 10, 10, 10}}};
    // This draw is compared with MIX as it comes, without adding one: 50 is below 51 but not below
    // 50.
    seed_draws({EVEN_MIX, is(120, c.draw)});
    ADJUST_TEMP_VARIABLE();
    EXPECT_EQ(TEMPSELECT, (Row{{{c.run_weight, c.run_weight, c.run_weight, 10, 10, 10}}}))
        << "Q" << c.quarter << " " << c.minutes << " min, lead " << c.spread;
  }
}

// Ties follow the same rule as on defense: more than 3 yards a down takes the latest area,
// otherwise the earliest. In 5, 1, 5, 1, 1, 9 the ones belong to OT, S and M, so third and 2 gives
// OT and first and 10 gives M.
TEST_F(CoachOffense, AreaIsLowestWeightWithTiesByYardsPerDown) {
  const struct {
    Row weights;
    int down, ytg;
    AREATYPE area;
  } cases[] = {
      {{{{5, 5, 5, 5, 5, 5}}}, 3, 2, C},  {{{{5, 5, 5, 5, 5, 5}}}, 2, 7, L},
      {{{{5, 5, 5, 5, 5, 5}}}, 2, 6, C},  {{{{5, 1, 5, 1, 1, 9}}}, 3, 2, OT},
      {{{{5, 1, 5, 1, 1, 9}}}, 1, 10, M}, {{{{-3, 1, 5, 1, 1, 9}}}, 1, 10, C},
  };
  for (const auto& c : cases) {
    situation(c.down, c.ytg, 60);
    TEMPSELECT = c.weights;
    // A RANDOM(18) draw of 2 or more keeps the first choice. K is then the RANDOM(6) draw plus
    // one, so 3 gives 4.
    seed_draws({in(18, 2, 17), is(6, 3)});
    CHOOSE_AREA_TO_ATTACK();
    EXPECT_EQ(CHOICE, c.area) << c.down << " and " << c.ytg;
    EXPECT_EQ(K, 4);
  }
}

// A RANDOM(18) draw of 0 or 1 swaps the area for an entry from the first choice's row. The tie on
// third and 2 makes that row C, and RANDOM(20) + 1 picks the entry, so a draw of 19 reads entry
// 20. The draw for K comes afterwards.
TEST_F(CoachOffense, SecondGuessDrawsEntries1To20) {
  const struct {
    int first, second;
    AREATYPE area;
  } cases[] = {{0, 19, M}, {1, 0, C}, {1, 17, S}, {0, 13, E}};
  for (const auto& c : cases) {
    situation(3, 2, 60);
    TEMPSELECT = {{{5, 5, 5, 5, 5, 5}}};
    seed_draws({is(18, c.first), is(20, c.second), any(6)});
    CHOOSE_AREA_TO_ATTACK();
    EXPECT_EQ(CHOICE, c.area) << c.second;
  }
}

// One setting for an area routine: the ball's place, the K that CHOOSE_AREA_TO_ATTACK would have
// left, and the play expected.
struct AreaCase {
  int ball, k;
  int16_t play;
};

// Runs one area routine over a list of cases. Nothing is seeded here, so a case belongs in a list
// only if its answer does not hang on a draw.
void expect_plays(void (*area)(), const char* name, std::initializer_list<AreaCase> cases) {
  for (const AreaCase& c : cases) {
    BALLPOSITION = static_cast<int16_t>(c.ball);
    K = static_cast<int16_t>(c.k);
    // Zero marks no play set, so a case expecting 0 proves that the routine left OPLAY alone.
    OPLAY = 0;
    area();
    EXPECT_EQ(OPLAY, c.play) << name << " at " << c.ball << " with K " << c.k;
  }
}

// The cases pair up around the limits, such as 35 with 36 and 100 with 101, because the same K
// means different plays on each side: over center, K 1 gives play 4 at 35 but play 1 at 36.
TEST_F(CoachOffense, PlaysOverCenterAndOffTackle) {
  expect_plays(RUN_OVER_CENTER, "center",
               {{36, 1, 1},
                {36, 2, 2},
                {60, 6, 1},
                {100, 2, 2},
                {35, 1, 4},
                {35, 2, 4},
                {35, 3, 9},
                {35, 4, 6},
                {35, 5, 1},
                {35, 6, 1},
                {101, 3, 9},
                {101, 4, 6}});
  expect_plays(RUN_OFF_TACKLE, "off tackle",
               {{11, 1, 2},
                {20, 6, 2},
                {21, 1, 6},
                {35, 2, 4},
                {36, 1, 6},
                {36, 4, 6},
                {36, 5, 4},
                {10, 5, 4},
                {110, 3, 6}});
  // In midfield K 6 leaves the play to chance. RANDOM(17) + 1 turns the highest draw, 16, into
  // play 17.
  situation(1, 10, 60);
  K = 6;
  seed_draws({is(17, 16)});
  RUN_OFF_TACKLE();
  EXPECT_EQ(OPLAY, 17);
}

// Near either goal line the play is fixed, while positions 10 and 111 lie outside the routine's
// ranges and set nothing.
TEST_F(CoachOffense, PlaysWide) {
  expect_plays(RUN_WIDE, "wide",
               {{11, 6, 7},
                {20, 1, 7},
                {21, 2, 7},
                {35, 3, 9},
                {101, 3, 9},
                {110, 4, 7},
                {111, 1, 0},
                {10, 1, 0}});
  const struct {
    int d, reverse;
    int16_t play;
  } draws[] = {{0, 0, 22}, {1, 0, 9},  {5, 0, 9},  {6, 0, 8}, {7, 0, 7},
               {8, 0, 7},  {9, 1, 10}, {9, 0, 11}, {9, 5, 11}};
  // K is still 1 from the table above, so the draws alone make the difference. A first draw of 9
  // needs the second one: 1 gives play 10, while 0 and 5 give 11.
  for (const auto& c : draws) {
    BALLPOSITION = 60;
    OPLAY = 0;
    seed_draws({is(10, c.d), is(6, c.reverse)});
    RUN_WIDE();
    EXPECT_EQ(OPLAY, c.play) << c.d << " " << c.reverse;
  }
}

// A short pass is K + 12 at the fixture's MIX, so K 1 gives 13 and K 6 gives 18.
TEST_F(CoachOffense, Passes) {
  expect_plays(SHORT_PASS, "short", {{60, 1, 13}, {60, 6, 18}});
  // At MIX 86 a RANDOM(12) draw of 0 replaces the pass K would have named with play 1.
  TMOFFSET[TEAM1].MIX = 86;
  seed_draws({is(12, 0)});
  SHORT_PASS();
  EXPECT_EQ(OPLAY, 1);

  expect_plays(MEDIUM_PASS, "medium",
               {{11, 1, 18},
                {20, 5, 22},
                {46, 3, 20},
                {90, 5, 22},
                {21, 4, 21},
                {45, 5, 22},
                {91, 6, 22},
                {110, 1, 18},
                {10, 1, 0},
                {111, 1, 0}});
  // Here the draw is used without adding one, so 0 leaves OPLAY at 0. ADJUST_FOR_SITUATION later
  // fills in a play for that value.
  for (int draw : {0, 22}) {
    BALLPOSITION = 60;
    K = 6;
    OPLAY = 0;
    seed_draws({is(23, draw)});
    MEDIUM_PASS();
    EXPECT_EQ(OPLAY, draw);
  }

  // From 46 to 75 the play is K + 19, so K 1 gives 20 and K 6 gives 25. The stretches on either
  // side use other plays, and below 31 or above 100 none is set.
  expect_plays(LONG_PASS, "long",
               {{31, 5, 23},
                {45, 6, 21},
                {76, 1, 23},
                {100, 6, 21},
                {46, 1, 20},
                {75, 6, 25},
                {30, 1, 0},
                {101, 1, 0}});
}

// With 1 yard to go the coach runs play 29 from 52 to 70. From 71 on it takes 34 whatever the
// distance, and otherwise it calls 33, as at 51 or with 2 yards to go at 60.
TEST_F(CoachOffense, FourthDown) {
  const struct {
    int ytg, ball;
    int16_t play;
  } cases[] = {{1, 51, 33}, {1, 52, 29}, {1, 70, 29}, {1, 71, 34},
               {2, 60, 33}, {5, 71, 34}, {1, 30, 33}, {9, 105, 34}};
  for (const auto& c : cases) {
    situation(4, c.ytg, c.ball);
    // The preset 25 is not a fourth-down answer, so a match shows that the routine replaced the
    // earlier call.
    OPLAY = 25;
    SELECT_FOURTH_DOWN_PLAY();
    EXPECT_EQ(OPLAY, c.play) << "4th and " << c.ytg << " at " << c.ball;
  }
}

// Exercises the whole call, so no area choice or later adjustment may slip another play past the
// fourth-down step. The 300 rounds visit each position from 11 to 109 at least three times, though
// not with each distance.
TEST_F(CoachOffense, FourthDownCallIsOnlySneakPuntOrKick) {
  std::mt19937 gen(3);
  for (int n = 0; n < 300; ++n) {
    situation(4, 1 + n % 12, 11 + n % 99);
    pf::RANDSEED = static_cast<uint32_t>(gen());
    GET_COMPUTER_OFFENSE();
    EXPECT_TRUE(OPLAY == 29 || OPLAY == 33 || OPLAY == 34) << OPLAY;
  }
}

// With RUN 3, more than 10 - 3 = 7 yards to go rules out the short plays, and the replacement is
// 11 plus the draw: 4 gives 15, 9 gives 20. The quick kick needs more than 10 yards to go, the
// ball below 30 and a RANDOM(50) draw under 10.
TEST_F(CoachOffense, ThirdDownRules) {
  const struct {
    int16_t play;
    int ytg, ball;
    int pass_draw, kick_draw;
    int16_t result;
  } cases[] = {
      {1, 8, 60, 4, 0, 15},                             // 8 > 10 - RUN: a pass of 11 to 20 instead
      {1, 7, 60, 4, 0, 1},                              // short enough to run
      {12, 8, 60, 0, 0, 11},                            // the shuttle pass counts as short
      {18, 8, 60, 9, 0, 20},   {19, 8, 60, 0, 0, 19},   // a longer pass stays
      {11, 8, 60, 0, 0, 11},                            // the screen stays
      {19, 11, 29, 0, 9, 33},                           // quick kick from deep
      {19, 11, 29, 0, 10, 19}, {19, 10, 25, 0, 0, 19},  // not long enough
      {19, 11, 30, 0, 0, 19},
  };
  for (const auto& c : cases) {
    situation(3, c.ytg, c.ball);
    OPLAY = c.play;
    // Mirrors the replacement rule because it costs an extra RANDOM(10) draw. Without it the
    // RANDOM(50) condition would be tied to the wrong draw.
    const bool replaced =
        (c.play <= 10 || c.play == 12 || (c.play >= 13 && c.play <= 18)) && c.ytg > 7;
    if (replaced)
      seed_draws({is(10, c.pass_draw), is(50, c.kick_draw)});
    else
      seed_draws({is(50, c.kick_draw)});
    ADJUST_FOR_SITUATION();
    EXPECT_EQ(OPLAY, c.result) << "play " << c.play << " 3rd and " << c.ytg << " at " << c.ball;
  }
}

// Past 91 a play of 23 to 25 becomes 13 plus a RANDOM(10) draw, so 9 gives 22. At 91 it is kept;
// the limit in TWOMINUTEOFFENSE is one yard earlier.
TEST_F(CoachOffense, DeepPassesReplacedNearTheGoal) {
  for (int16_t play : {23, 24, 25}) {
    situation(1, 10, 92);
    OPLAY = play;
    seed_draws({is(10, 9)});
    ADJUST_FOR_SITUATION();
    EXPECT_EQ(OPLAY, 22);
    situation(1, 10, 91);
    OPLAY = play;
    ADJUST_FOR_SITUATION();
    EXPECT_EQ(OPLAY, play);
  }
}

// The area routines can leave OPLAY at 0. RANDOM(25) + 1 then covers plays 1 to 25, and the two
// draws here are its ends.
TEST_F(CoachOffense, NoPlaySetBecomesAnyOfTheFirst25) {
  for (int draw : {0, 24}) {
    situation(1, 10, 20);
    OPLAY = 0;
    seed_draws({is(25, draw)});
    ADJUST_FOR_SITUATION();
    EXPECT_EQ(OPLAY, draw + 1);
  }
}

TEST_F(CoachOffense, HurriesWhenItNeedsPointsLateInAHalf) {
  // With 0:05 left at the opponent's 40 the hurry-up offense kicks or throws
  // the bomb; without it the called Dive stays.
  const struct {
    int quarter, spread;
    int16_t play;
  } cases[] = {
      {2, 7, 34},  // a lead at the half: take the points
      {2, 0, 34}, {2, -2, 25}, {4, -2, 25},
      {4, 0, 34}, {4, 7, 1},  // a lead late in the game: run the clock
      {1, -2, 1}, {3, -2, 1},
  };
  // No seed is needed: in the last seconds the score and the ball's place settle the hurry-up
  // call, whatever the table had drawn.
  for (const auto& c : cases) {
    QUARTER = static_cast<int16_t>(c.quarter);
    MINUTES = 0;
    SECONDS = 5;
    POINTSPREAD = static_cast<int16_t>(c.spread);
    situation(1, 10, 70);
    OPLAY = 1;
    ADJUST_FOR_SITUATION();
    EXPECT_EQ(OPLAY, c.play) << "Q" << c.quarter << " lead " << c.spread;
  }
  // Five minutes left is not yet late.
  QUARTER = 4;
  MINUTES = 5;
  POINTSPREAD = -2;
  // The second draw of 1 makes the hurry-up offense answer 19 for whatever K came first. OPLAY
  // staying at 1 therefore shows that it was not consulted with five minutes left.
  seed_draws({any(16), is(6, 1)});
  OPLAY = 1;
  ADJUST_FOR_SITUATION();
  EXPECT_EQ(OPLAY, 1);
  MINUTES = 4;
  seed_draws({any(16), is(6, 1)});
  ADJUST_FOR_SITUATION();
  EXPECT_EQ(OPLAY, 19);
}

// K is the draw plus one, shifted by the situation, held within 0 to 16 and then looked up. The
// second draw, of RANDOM(6), may override the table.
TEST_F(CoachOffense, TwoMinuteTable) {
  // Entry 0 cannot come from a draw alone, since K starts at 1; it takes a downward shift to reach
  // it.
  const int16_t by_k[] = {3, 6, 9, 11, 12, 15, 15, 16, 16, 17, 19, 20, 21, 21, 22, 23, 25};
  QUARTER = 2;
  MINUTES = 2;
  SECONDS = 30;
  for (int draw = 0; draw < 16; ++draw) {
    situation(1, 10, 60);
    // A second draw of 0 keeps the table's play, so the table can be checked on its own.
    seed_draws({is(16, draw), is(6, 0)});
    TWOMINUTEOFFENSE();
    EXPECT_EQ(OPLAY, by_k[draw + 1]) << "K " << draw + 1;
  }
  const struct {
    int down, ytg, ball, draw;
    int16_t blitzes, zone;
    int16_t play;
  } cases[] = {
      {2, 2, 94, 0, 0, 0, 11},   // K 1 + 2
      {2, 2, 95, 0, 0, 0, 3},    // K 1 - 2, held at 0
      {2, 3, 60, 0, 0, 0, 6},    // second and 3: no change
      {3, 2, 60, 2, 0, 0, 6},    // K 3 - 2
      {1, 10, 60, 4, 5, 0, 11},  // blitzes outnumber standard rushes: K 5 - 2
      {1, 10, 60, 4, 4, 0, 15}, {1, 10, 60, 15, 0, 1, 25},  // zone: K 16 + 2, held at 16
      {2, 1, 60, 15, 5, 1, 25},                             // 16 + 2 - 2 + 2
  };
  // The shifts add up. In the last case second and short gives +2, the blitzes -2 and the zone +2,
  // so 16 ends at 18 and is held at 16, play 25. Nearer the goal the first shift turns downward:
  // at 94 K 1 becomes 3, at 95 it falls to 0.
  for (const auto& c : cases) {
    situation(c.down, c.ytg, c.ball);
    BLITZCALLS[LBBLITZ] = c.blitzes;
    COVERAGECALLS[ZONE] = c.zone;
    seed_draws({is(16, c.draw), is(6, 0)});
    TWOMINUTEOFFENSE();
    EXPECT_EQ(OPLAY, c.play) << c.down << " and " << c.ytg << " at " << c.ball;
  }
  // Indexed by the second draw with K at 5: 0 keeps the table's 15, 1 to 4 give 18 plus the draw,
  // and 5 gives 22 again.
  const int16_t by_draw[] = {15, 19, 20, 21, 22, 22};
  for (int draw = 0; draw < 6; ++draw) {
    // The cases above left 5 blitzes and 1 zone call in the tallies; clearing them takes both
    // shifts out of K.
    BLITZCALLS[LBBLITZ] = 0;
    COVERAGECALLS[ZONE] = 0;
    situation(1, 10, 60);
    seed_draws({is(16, 4), is(6, draw)});
    TWOMINUTEOFFENSE();
    EXPECT_EQ(OPLAY, by_draw[draw]) << draw;
  }
}

// The rules stack in order with under ten seconds left. From 66 on a kick replaces the table's
// play, a deficit of 2 or more then replaces that with 25, and past 90 the deep-pass rule turns 25
// into 13 + 9 = 22. With exactly 10 seconds the table's 15 stands, even when trailing at 95.
TEST_F(CoachOffense, TwoMinuteLastTenSeconds) {
  QUARTER = 4;
  MINUTES = 0;
  const struct {
    int seconds, spread, ball;
    int16_t play;
  } cases[] = {
      {9, 0, 66, 34},  {9, 0, 65, 15},  {9, 3, 80, 34},   {9, -3, 66, 25},  // the bomb overrides
      {9, -2, 65, 25}, {9, -1, 64, 15}, {9, -4, 89, 25},  {9, -4, 40, 25}, {9, -4, 95, 22},
      {9, -4, 90, 25}, {9, -8, 91, 22}, {10, -4, 95, 15}, {9, 7, 100, 34},
  };
  for (const auto& c : cases) {
    SECONDS = static_cast<int16_t>(c.seconds);
    POINTSPREAD = static_cast<int16_t>(c.spread);
    situation(1, 10, c.ball);
    seed_draws({is(16, 4), is(6, 0), is(10, 9)});  // K 5: Quick Out
    TWOMINUTEOFFENSE();
    EXPECT_EQ(OPLAY, c.play) << "0:0" << c.seconds << " lead " << c.spread << " at " << c.ball;
  }
}

// Both sides of the limit at 90, with more than ten seconds left so that the score plays no part.
// The table gives 23, which stays at 90 and becomes 13 + 0 at 91.
TEST_F(CoachOffense, TwoMinuteReplacesDeepPassesNearTheGoal) {
  QUARTER = 2;
  MINUTES = 1;
  SECONDS = 30;
  for (int ball : {90, 91}) {
    situation(1, 10, ball);
    seed_draws({is(16, 14), is(6, 0), is(10, 0)});  // K 15: Down & Out
    TWOMINUTEOFFENSE();
    EXPECT_EQ(OPLAY, ball > 90 ? 13 : 23);
  }
}

// The lowest weight wins here, so a single zero marks the expected area in each row. M can come
// only from row 10, and C shows that third and 1 reads another row.
TEST_F(CoachOffense, UsesTheTallyRowOfTheSituation) {
  every_row({{{0, 9, 9, 9, 9, 9}}});
  DCALLS[10] = {{{9, 9, 9, 9, 0, 9}}};  // third and 15
  situation(3, 15, 60);
  // The order of draws for a full call: the mix, the late-lead draw, the second-guess test, then
  // K.
  seed_draws({EVEN_MIX, any(120), in(18, 2, 17), any(6)});
  GET_COMPUTER_OFFENSE();
  EXPECT_EQ(CHOICE, M);
  situation(3, 1, 60);  // index 1
  seed_draws({EVEN_MIX, any(120), in(18, 2, 17), any(6)});
  GET_COMPUTER_OFFENSE();
  EXPECT_EQ(CHOICE, C);
}

// TOTALPLAYS divides the set habit, so a zero has to become 1 before the weights are adjusted. The
// zero rows make that habit the sole source of the expected weights, and C wins at -100.
TEST_F(CoachOffense, NoPlaysRecordedYetCountsAsOne) {
  TOTALPLAYS = 0;
  SETCALLS[SPREAD] = 1;
  every_row({{{0, 0, 0, 0, 0, 0}}});
  situation(1, 10, 60);
  seed_draws({EVEN_MIX, any(120), in(18, 2, 17), any(6)});
  GET_COMPUTER_OFFENSE();
  EXPECT_EQ(TOTALPLAYS, 1);
  // The whole spread habit, 1 * 100 / 1, moves from inside to wide.
  EXPECT_EQ(TEMPSELECT, (Row{{{-100, 0, 100, 0, 0, 0}}}));
  EXPECT_EQ(CHOICE, C);
}

// Throws wide-ranging tallies, team habits, clocks and scores at the whole call, zero TOTALPLAYS
// and negative weights included. The fixed seed makes a failure repeatable with the same standard
// library.
TEST_F(CoachOffense, EveryCallIsAPlay) {
  std::mt19937 gen(11);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int n = 0; n < 5000; ++n) {
    for (int i = 1; i <= 10; ++i)
      for (int a = C; a <= L; ++a) DCALLS[i][a] = static_cast<int16_t>(pick(-30, 60));
    for (int s = TIGHT; s <= SPREAD; ++s) SETCALLS[s] = static_cast<int16_t>(pick(0, 100));
    for (int b = STANDARD; b <= SAFETYBLITZ; ++b) BLITZCALLS[b] = static_cast<int16_t>(pick(0, 50));
    COVERAGECALLS[ZONE] = static_cast<int16_t>(pick(0, 50));
    COVERAGECALLS[MANTOMAN] = static_cast<int16_t>(pick(0, 50));
    TOTALPLAYS = static_cast<uint16_t>(pick(0, 300));
    TMOFFSET[TEAM1].MIX = static_cast<int16_t>(pick(20, 95));
    TMOFFSET[TEAM1].RUN = static_cast<int16_t>(pick(-5, 12));
    QUARTER = static_cast<int16_t>(pick(1, 4));
    MINUTES = static_cast<int16_t>(pick(0, 14));
    SECONDS = static_cast<int16_t>(pick(0, 59));
    POINTSPREAD = static_cast<int16_t>(pick(-30, 30));
    situation(pick(1, 4), pick(1, 30), pick(11, 109));
    // Reset each round so that a play left from the previous one cannot hide a call that set none.
    OPLAY = 0;
    pf::RANDSEED = static_cast<uint32_t>(gen());
    GET_COMPUTER_OFFENSE();
    // A lower limit of 1 means a zero from an area routine must have been filled in before the
    // call ends.
    ASSERT_GE(OPLAY, 1);
    ASSERT_LE(OPLAY, 34);
  }
}

}  // namespace
