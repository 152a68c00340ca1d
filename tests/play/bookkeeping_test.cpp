// The procedures around every play: the per-play reset, the shifts and
// momentum folded into the play, the coach's tallies, the clock between plays
// and during them, downs and the line to gain, possession, end zones,
// touchbacks and the goal-line limit.
#include "play/bookkeeping.h"

#include <gtest/gtest.h>

#include "data/plays.h"
#include "tests/play/kick_kit.h"

namespace {

class BookkeepingTest : public KickTest {
 protected:
  // The called play as the driver copies it, before any shift.
  void call(int16_t play) {
    OPLAY = play;
    TEMPOFFSETS = PLAYOFFSETS[play];
  }
};

// ---- RE_INITIALIZE_VARIABLES ----

TEST_F(BookkeepingTest, ReinitializeClearsEveryPerPlayValue) {
  give_ball(TEAM1, 70);
  FACTOR = 1;  // left over from the other side
  DISTANCE_TO_GOAL_LINE = 0;
  DOWN = 0;  // just after a kickoff
  INCOMPLETE = DEADBALL_FOUL = ROUGHING_OCCURS = PASS_INTERFERENCE_OCCURS = true;
  LIVEBALL_FOUL = PERSONAL_FOUL_OCCURS = RECOVERED = BLOCKEDKICK = BALLFUMBLED = true;
  PASSINTERCEPTED = TRIPLE = WB = COMPLETION = SCRAMBLE = OUTOFBOUNDS = SHUTTLE_PASS = true;
  CHANCE_OF_FUMBLE = false;
  PR = 9;
  OFFSET = 4;
  PENALTY = 5;
  OPLAY = 13;
  DPLAY = 3;
  DISTANCE = 12;

  RE_INITIALIZE_VARIABLES();

  for (bool flag : {INCOMPLETE, DEADBALL_FOUL, ROUGHING_OCCURS, PASS_INTERFERENCE_OCCURS,
                    LIVEBALL_FOUL, PERSONAL_FOUL_OCCURS, RECOVERED, BLOCKEDKICK, BALLFUMBLED,
                    PASSINTERCEPTED, TRIPLE, WB, COMPLETION, SCRAMBLE, OUTOFBOUNDS, SHUTTLE_PASS})
    EXPECT_FALSE(flag);
  EXPECT_TRUE(CHANCE_OF_FUMBLE);
  for (int16_t value : {PR, OFFSET, PENALTY, OPLAY, DPLAY, DISTANCE}) EXPECT_EQ(value, 0);
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(FACTOR, -1);
  EXPECT_EQ(DISTANCE_TO_GOAL_LINE, 40);
}

TEST_F(BookkeepingTest, ReinitializeKeepsADownInProgress) {
  give_ball(TEAM2, 40);
  DOWN = 3;
  RE_INITIALIZE_VARIABLES();
  EXPECT_EQ(DOWN, 3);
  EXPECT_EQ(FACTOR, 1);
  EXPECT_EQ(DISTANCE_TO_GOAL_LINE, 30);
}

struct SituationCase {
  POSSESSION_TYPE side;
  int16_t quarter, minutes;
  int16_t own, theirs;  // game totals of the side with the ball and of the other
  bool hurry, slow;
};

TEST_F(BookkeepingTest, HurryUpAndSlowDownFollowTheScoreAndTheClock) {
  const SituationCase cases[] = {
      {TEAM2, 4, 5, 10, 14, true, false},   // trails in the last six minutes
      {TEAM2, 4, 6, 10, 14, false, false},  // 6:00 is not yet the last six minutes
      {TEAM1, 3, 2, 10, 14, false, false},  // trailing late in the third is no hurry
      {TEAM1, 4, 0, 0, 3, true, false},    {TEAM2, 4, 5, 10, 10, false, false},  // tied
      {TEAM2, 4, 0, 14, 10, false, true},   // leads by more than a field goal
      {TEAM1, 2, 5, 14, 10, false, true},   // the end of the first half too
      {TEAM2, 2, 5, 13, 10, false, false},  // by exactly three
      {TEAM2, 2, 6, 14, 10, false, false}, {TEAM2, 1, 2, 20, 0, false, false},
      {TEAM1, 3, 2, 20, 0, false, false},
  };
  for (const SituationCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " Q" << c.quarter << " "
                                    << c.minutes << " min, " << c.own << "-" << c.theirs);
    give_ball(c.side, 60);
    QUARTER = c.quarter;
    MINUTES = c.minutes;
    SECONDS = 30;
    TMOFFSET[c.side].SCORE[5] = c.own;
    TMOFFSET[DEFENDER].SCORE[5] = c.theirs;
    RE_INITIALIZE_VARIABLES();
    EXPECT_EQ(POINTSPREAD, c.own - c.theirs);
    EXPECT_EQ(HURRY_UP, c.hurry);
    EXPECT_EQ(SLOW_DOWN, c.slow);
  }
}

// ---- SETPLAYOFFSETS ----

struct MomentumCase {
  int16_t own, theirs, offset;
};

TEST_F(BookkeepingTest, MomentumDifferenceIsDividedBy250TowardsZero) {
  const MomentumCase cases[] = {
      {499, 0, 1}, {0, 499, -1},  // not -2: the quotient truncates towards zero
      {250, 0, 1}, {249, 0, 0},  {0, 249, 0}, {-300, 200, -2}, {20, 0, 0}, {750, -250, 4},
  };
  for (const MomentumCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " against " << c.theirs);
    give_ball(TEAM2, 60);
    call(30);  // the kneel-down: no shift, no rush, coverage or line values
    DEFENSE = 1;
    OFFSET = 0;
    TMOFFSET[TEAM2].MOMENTUM = c.own;
    TMOFFSET[TEAM1].MOMENTUM = c.theirs;
    SETPLAYOFFSETS();
    EXPECT_EQ(OFFSET, c.offset);
  }
}

struct ShiftCase {
  int16_t play;
  int16_t defense;
  int16_t s, m, l;  // added to SHORT, MEDIUM, LONG
};

TEST_F(BookkeepingTest, ShiftGroupIsChosenByPlayNumber) {
  // QB Keep (gap OT) and the Screen (gap E) shift with the center runs, the
  // Shuttle Pass (gap C) with the wide runs; the balanced key moves nothing.
  const ShiftCase cases[] = {
      {1, 1, 5, 2, -2},   {3, 1, 5, 2, -2},   {2, 1, 5, 2, -2},   {11, 1, 5, 2, -2},
      {4, 1, 3, 2, 0},    {6, 1, 3, 2, 0},    {7, 1, -2, -1, 0},  {10, 1, -2, -1, 0},
      {12, 1, -2, -1, 0}, {13, 1, -3, -5, 5}, {25, 1, -3, -5, 5}, {27, 1, -3, -5, 5},
      {13, 6, 5, 0, -7},  {8, 0, 5, 10, 0},   {5, 3, 3, 2, 0},    {1, 7, 0, 0, 0},
      {29, 1, 0, 0, 0},   {31, 1, 0, 0, 0},   {33, 0, 0, 0, 0},   {34, 0, 0, 0, 0},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play << " against key " << c.defense);
    give_ball(TEAM1, 50);
    call(c.play);
    DEFENSE = c.defense;
    SETPLAYOFFSETS();
    EXPECT_EQ(TEMPOFFSETS.SHORT, PLAYOFFSETS[c.play].SHORT + c.s);
    EXPECT_EQ(TEMPOFFSETS.MEDIUM, PLAYOFFSETS[c.play].MEDIUM + c.m);
    EXPECT_EQ(TEMPOFFSETS.LONG, PLAYOFFSETS[c.play].LONG + c.l);
  }
}

struct DefenseChoiceCase {
  int16_t play;
  COVERAGE_TYPE coverage;
  RUSH_TYPE rush;
  LINESET set;
  int16_t own_momentum;
  int16_t offset;
};

TEST_F(BookkeepingTest, CoverageRushAndLineSetWeighOnTheOffset) {
  const DefenseChoiceCase cases[] = {
      {1, ZONE, CBBLITZ, SPREAD, 0, -3 + 2},          // Dive
      {15, MANTOMAN, LBBLITZ, TIGHT, 0, -2 + 5 + 2},  // Quick Out
      {25, ZONE, SAFETYBLITZ, NORMAL, 0, 1 + 5},      // Bomb
      {4, ZONE, SAFETYBLITZ, TIGHT, 0, -3 - 2},       // Off Tackle
      {29, ZONE, STANDARD, TIGHT, 500, -10 + 2},      // QB Sneak, with momentum
  };
  for (const DefenseChoiceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play);
    give_ball(TEAM2, 60);
    call(c.play);
    DEFENSE = 7;
    PASSCOVERAGE = c.coverage;
    PASSRUSH = c.rush;
    DSET = c.set;
    OFFSET = 0;
    TMOFFSET[TEAM2].MOMENTUM = c.own_momentum;
    SETPLAYOFFSETS();
    EXPECT_EQ(OFFSET, c.offset);
  }
}

// ---- RECORDSELECTIONS ----

struct IndexCase {
  int16_t down, ytg, index;
};

TEST_F(BookkeepingTest, SituationIndexIsComputedInFloatingPoint) {
  const IndexCase cases[] = {
      {4, 2, 2},                 // one down left: 2 / 1 + 0.67 = 2.67
      {3, 2, 2},   {1, 10, 4},   // 10 / 3 + 0.67 = 4.003; whole numbers would give 3
      {2, 1, 1},   {3, 15, 10},  // 15.67, held at 10
      {1, 7, 3},                 // 2.33 + 0.67 = 3.003
      {2, 3, 2},                 // 1.5 + 0.67 = 2.17
      {1, 1, 1},   {1, 2, 1},   {4, 1, 1},  {4, 9, 9}, {4, 10, 10},
      {1, 29, 10}, {2, 19, 10}, {2, 18, 9}, {3, 9, 9},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "down " << c.down << " and " << c.ytg);
    give_ball(TEAM2, 60);
    call(7);  // End Run, gap E
    DOWN = c.down;
    YTG = c.ytg;
    const CALLS_TYPE before_o = OCALLS;
    const CALLS_TYPE before_d = DCALLS;
    const uint16_t plays = TOTALPLAYS;
    RECORDSELECTIONS();
    EXPECT_EQ(P, c.index);
    CALLS_TYPE expected = before_o;
    expected[c.index][E] += 1;
    EXPECT_TRUE(OCALLS == expected);
    EXPECT_TRUE(DCALLS == before_d);
    EXPECT_EQ(TOTALPLAYS, plays + 1);
  }
}

TEST_F(BookkeepingTest, PlayerOffenseCountsTheGapOfTheCalledPlay) {
  give_ball(TEAM2, 60);
  DOWN = 1;
  YTG = 10;
  const auto blitz = BLITZCALLS;
  const auto coverage = COVERAGECALLS;
  const auto sets = SETCALLS;
  for (int16_t play : {1, 2, 13, 22}) {
    call(play);
    const CALLS_TYPE before = OCALLS;
    RECORDSELECTIONS();
    CALLS_TYPE expected = before;
    expected[4][PLAYOFFSETS[play].GAP] += 1;
    EXPECT_TRUE(OCALLS == expected) << "play " << play;
  }
  // The player's defensive habits are not counted while the player attacks.
  EXPECT_TRUE(BLITZCALLS == blitz);
  EXPECT_TRUE(COVERAGECALLS == coverage);
  EXPECT_TRUE(SETCALLS == sets);
}

TEST_F(BookkeepingTest, ACycleWithoutAPlayCountsOnlyThePlay) {
  give_ball(TEAM2, 60);
  OPLAY = 0;
  TEMPOFFSETS = PLAYOFFSETS[9];  // stale record of an earlier play
  DOWN = 2;
  YTG = 5;
  const CALLS_TYPE before = OCALLS;
  TOTALPLAYS = 40;
  RECORDSELECTIONS();
  EXPECT_TRUE(OCALLS == before);
  EXPECT_EQ(TOTALPLAYS, 41);
}

TEST_F(BookkeepingTest, IndexStaysInTheTablesWhateverTheDownAndDistance) {
  // A down past fourth or no yards to go would leave the tables without the
  // class staying in 1..10.
  const IndexCase cases[] = {{5, 3, 0}, {6, 40, 0}, {1, 0, 0}, {4, -3, 0}, {1, 32767, 0}};
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "down " << c.down << " and " << c.ytg);
    give_ball(TEAM2, 60);
    call(1);
    DOWN = c.down;
    YTG = c.ytg;
    RECORDSELECTIONS();
    EXPECT_GE(P, 1);
    EXPECT_LE(P, 10);
  }
}

struct KeyCase {
  int16_t defense;
  AREATYPE area;
  bool counted;
};

TEST_F(BookkeepingTest, PlayerDefenseCountsTheKeyAndEveryChoice) {
  const KeyCase cases[] = {
      {0, C, true}, {1, C, true}, {2, OT, true}, {3, E, true},
      {4, S, true}, {5, M, true}, {6, L, true},  {7, M, false},  // balanced keeps AREA
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.defense);
    give_ball(TEAM1, 60);
    call(13);
    DOWN = 3;
    YTG = 2;  // index 2
    DEFENSE = c.defense;
    AREA = M;
    PASSRUSH = SAFETYBLITZ;
    PASSCOVERAGE = MANTOMAN;
    DSET = SPREAD;
    const CALLS_TYPE before_o = OCALLS;
    const CALLS_TYPE before_d = DCALLS;
    auto blitz = BLITZCALLS;
    auto coverage = COVERAGECALLS;
    auto sets = SETCALLS;
    RECORDSELECTIONS();
    EXPECT_EQ(AREA, c.area);
    CALLS_TYPE expected = before_d;
    if (c.counted) expected[2][c.area] += 1;
    EXPECT_TRUE(DCALLS == expected);
    EXPECT_TRUE(OCALLS == before_o);
    blitz[SAFETYBLITZ] += 1;
    coverage[MANTOMAN] += 1;
    sets[SPREAD] += 1;
    EXPECT_TRUE(BLITZCALLS == blitz);
    EXPECT_TRUE(COVERAGECALLS == coverage);
    EXPECT_TRUE(SETCALLS == sets);
  }
}

// ---- WIND_DOWN_CLOCK ----

struct WindDownCase {
  bool stopped, hurry;
  int16_t playclock;
  int seconds;
};

TEST_F(BookkeepingTest, TimeBetweenPlaysRunsOffUnlessTheClockIsStopped) {
  const WindDownCase cases[] = {
      {true, false, 20, 0},    // incomplete pass, out of bounds or a time out
      {false, false, 20, 13},  // 7, and the play clock taken down from 20 to 14
      {false, true, 20, 7},    // hurrying: only the 7
      {false, false, 25, 18}, {false, false, 15, 8}, {false, false, 14, 7},
      {false, false, 0, 7},   {true, true, 25, 0},
  };
  for (const WindDownCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stopped " << c.stopped << " hurry " << c.hurry
                                    << " play clock " << c.playclock);
    MINUTES = 10;
    SECONDS = 0;
    CLOCKSTOPPED = c.stopped;
    HURRY_UP = c.hurry;
    PLAYCLOCK = c.playclock;
    WIND_DOWN_CLOCK();
    EXPECT_EQ(clock_seconds(), 600 - c.seconds);
  }
}

TEST_F(BookkeepingTest, TimeBetweenPlaysStopsAtTheEndOfTheQuarter) {
  MINUTES = 0;
  SECONDS = 5;
  PLAYCLOCK = 25;
  WIND_DOWN_CLOCK();
  EXPECT_EQ(MINUTES, 0);
  EXPECT_EQ(SECONDS, 0);
}

// ---- OUTOFBOUNDSCHECK ----

struct BoundsCase {
  int16_t ob, pr;
  int draw;  // RANDOM(100)
  bool hurry, slow, incomplete;
  bool out;
};

TEST_F(BookkeepingTest, OutOfBoundsDrawAgainstTheSidelineValueAndTheGain) {
  const BoundsCase cases[] = {
      {-9, 3, 0, false, false, false, false},  // -6 can never reach a draw
      {35, 5, 40, false, false, false, true},
      {35, 5, 41, false, false, false, false},
      {35, -40, 0, false, false, false, false},
      {0, 33, 99, true, false, false, true},  // hurrying: 99 / 3 = 33
      {0, 32, 99, true, false, false, false},
      {0, 32, 98, true, false, false, true},  // 98 / 3 truncates to 32
      {0, 40, 25, false, true, false, true},  // protecting a lead: 25 + 15
      {0, 39, 25, false, true, false, false},
      {95, 0, 0, false, false, true, false},  // an incomplete pass never goes out
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "OB " << c.ob << " PR " << c.pr << " draw " << c.draw);
    give_ball(TEAM2, 60);
    call(8);
    TEMPOFFSETS.OB = c.ob;
    PR = c.pr;
    HURRY_UP = c.hurry;
    SLOW_DOWN = c.slow;
    INCOMPLETE = c.incomplete;
    OUTOFBOUNDS = !c.out;
    CLOCKSTOPPED = !c.out;
    seed_for_next(100, c.draw);
    OUTOFBOUNDSCHECK();
    EXPECT_EQ(OUTOFBOUNDS, c.out);
    EXPECT_EQ(CLOCKSTOPPED, c.out);
  }
}

struct RunningTimeCase {
  int16_t play, pr;
  bool completion;
  int16_t seconds;
};

TEST_F(BookkeepingTest, ThePlaysRunningTimeRunsOffTheClock) {
  const RunningTimeCase cases[] = {
      {4, 12, false, 17},  // Off Tackle: 8 + 12 div 5 + 7
      {1, -3, false, 15},
      {13, 0, false, 2},   // an incomplete Slant Pass: its table time only
      {18, 23, true, 17},  // a completed Drag Pass: 6 + 4 + 7
  };
  for (const RunningTimeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play << " PR " << c.pr);
    give_ball(TEAM1, 60);
    call(c.play);
    PR = c.pr;
    COMPLETION = c.completion;
    MINUTES = 10;
    SECONDS = 0;
    OUTOFBOUNDSCHECK();
    EXPECT_EQ(TEMPOFFSETS.TIME, c.seconds);
    EXPECT_EQ(clock_seconds(), 600 - c.seconds);
  }
}

// ---- CHECK_FOR_FIRST_DOWN ----

struct SeriesCase {
  POSSESSION_TYPE side;
  int16_t ball, ltg, down, penalty;
  bool personal;
  int16_t play;
  int16_t new_down, new_ltg, new_ytg;
  bool first;
};

TEST_F(BookkeepingTest, DownsAndTheLineToGain) {
  const SeriesCase cases[] = {
      // First and goal: the line to gain is the goal line the side attacks.
      {TEAM2, 14, 14, 2, 0, false, 1, 1, 10, 4, true},
      {TEAM2, 12, 15, 3, 0, false, 1, 1, 10, 2, true},
      {TEAM1, 106, 106, 2, 0, false, 1, 1, 110, 4, true},
      {TEAM1, 101, 100, 2, 0, false, 1, 1, 110, 9, true},
      // Exactly on the line is enough; one yard short is not.
      {TEAM1, 70, 70, 3, 0, false, 1, 1, 80, 10, true},
      {TEAM1, 69, 70, 3, 0, false, 1, 4, 70, 1, false},
      {TEAM2, 50, 50, 1, 0, false, 1, 1, 40, 10, true},
      {TEAM2, 51, 50, 1, 0, false, 1, 2, 50, 1, false},
      {TEAM2, 50, 45, 2, 0, false, 1, 3, 45, 5, false},
      // A penalty enforced keeps the down, unless it is a personal foul;
      // a declined live-ball foul (-1) keeps it too.
      {TEAM2, 55, 45, 2, 5, false, 1, 2, 45, 10, false},
      {TEAM2, 55, 45, 2, 15, true, 1, 3, 45, 10, false},
      {TEAM2, 55, 45, 2, -1, false, 1, 2, 45, 10, false},
      {TEAM2, 40, 45, 3, 5, false, 1, 1, 30, 10, true},
      // Fourth down failed: the down goes past four until possession changes.
      {TEAM1, 65, 70, 4, 0, false, 1, 5, 70, 5, false},
      // After a change of possession the line to gain is at the ball: a new
      // series, which counts as a first down unless a kick came before.
      {TEAM2, 80, 80, 4, 0, false, 33, 1, 70, 10, true},
      {TEAM1, 40, 40, 3, 0, false, 34, 1, 50, 10, true},
      {TEAM1, 40, 40, 3, 0, false, 20, 1, 50, 10, true},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " ball " << c.ball << " LTG "
                                    << c.ltg << " down " << c.down << " play " << c.play);
    give_ball(c.side, c.ball);
    LTG = c.ltg;
    DOWN = c.down;
    PENALTY = c.penalty;
    PERSONAL_FOUL_OCCURS = c.personal;
    OPLAY = c.play;
    TMOFFSET[TEAM1].MOMENTUM = TMOFFSET[TEAM2].MOMENTUM = 0;
    TMOFFSET[TEAM1].STATS[14] = TMOFFSET[TEAM2].STATS[14] = 0;
    CHECK_FOR_FIRST_DOWN();
    EXPECT_EQ(DOWN, c.new_down);
    EXPECT_EQ(LTG, c.new_ltg);
    EXPECT_EQ(YTG, c.new_ytg);
    EXPECT_EQ(chr(7, 4), '0' + c.new_down) << "down on the scoreboard";
    const bool counted = c.first && c.play != 33 && c.play != 34;
    EXPECT_EQ(stat(c.side, 14), counted ? 1 : 0);
    EXPECT_EQ(TMOFFSET[c.side].MOMENTUM, c.first ? 10 * FACTOR : 0);
    EXPECT_EQ(stat(DEFENDER, 14), 0);
    EXPECT_EQ(TMOFFSET[DEFENDER].MOMENTUM, 0);
  }
}

// ---- CHANGEPOSSESSION ----

TEST_F(BookkeepingTest, ComputerGainingTheBallSoundsTheBugle) {
  give_ball(TEAM2, 47);
  DOWN = 5;
  LTG = 40;
  PR = 6;
  CHANGEPOSSESSION();
  EXPECT_EQ(POSSESSION, TEAM1);
  EXPECT_EQ(DEFENDER, TEAM2);
  EXPECT_EQ(FACTOR, -1);
  EXPECT_EQ(LTG, 47);
  EXPECT_EQ(PR, 0);
  EXPECT_EQ(DOWN, 5);  // the next first-down check starts the series
  EXPECT_FALSE(host->tones().empty());
}

TEST_F(BookkeepingTest, PlayerGainingTheBallIsSilent) {
  give_ball(TEAM1, 83);
  DOWN = 5;
  PR = -2;
  CHANGEPOSSESSION();
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(DEFENDER, TEAM1);
  EXPECT_EQ(FACTOR, 1);
  EXPECT_EQ(LTG, 83);
  EXPECT_EQ(PR, 0);
  EXPECT_TRUE(host->tones().empty());
}

TEST_F(BookkeepingTest, TurnoverStartsANewSeriesForTheOtherSide) {
  give_ball(TEAM2, 47);
  DOWN = 4;
  LTG = 40;
  OPLAY = 1;
  CHECK_FOR_FIRST_DOWN();  // fourth down fails
  EXPECT_EQ(DOWN, 5);
  CHANGEPOSSESSION();
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(LTG, 57);
  EXPECT_EQ(YTG, 10);
  EXPECT_EQ(stat(TEAM1, 14), 1);
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, -10);
  EXPECT_EQ(stat(TEAM2, 14), 0);
}

// ---- END_ZONE_CHECK ----

struct EndZoneCase {
  POSSESSION_TYPE side;
  int16_t ball;
  bool intercepted;
  bool td, safety;
};

TEST_F(BookkeepingTest, AGoalLineIsInItsEndZone) {
  const EndZoneCase cases[] = {
      {TEAM2, 10, false, true, false},   {TEAM2, 11, false, false, false},
      {TEAM2, 0, false, true, false},    {TEAM1, 110, false, true, false},
      {TEAM1, 109, false, false, false}, {TEAM1, 120, false, true, false},
      {TEAM1, 10, false, false, true},   {TEAM1, 11, false, false, false},
      {TEAM1, 10, true, false, false},  // downed after an interception: no safety
      {TEAM2, 110, false, false, true},  {TEAM2, 109, false, false, false},
      {TEAM2, 115, true, false, false},  {TEAM1, 60, false, false, false},
      {TEAM2, 10, true, true, false},
  };
  for (const EndZoneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " ball " << c.ball
                                    << (c.intercepted ? " intercepted" : ""));
    give_ball(c.side, c.ball);
    PASSINTERCEPTED = c.intercepted;
    TD = SFTY = true;  // left over from an earlier check
    END_ZONE_CHECK();
    EXPECT_EQ(TD, c.td);
    EXPECT_EQ(SFTY, c.safety);
  }
}

// ---- TOUCHBACK ----

struct TouchbackCase {
  POSSESSION_TYPE side;
  int16_t ball;
  int16_t after;
};

TEST_F(BookkeepingTest, TouchbackBringsTheBallToTheTwenty) {
  const TouchbackCase cases[] = {
      {TEAM2, 110, 90},
      {TEAM2, 118, 90},
      {TEAM1, 10, 30},
      {TEAM1, 2, 30},
  };
  for (const TouchbackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " ball " << c.ball);
    give_ball(c.side, c.ball);
    TBFLAG = false;
    CHANCE_OF_FUMBLE = true;
    // PRESSKEY first empties the keyboard, so the answer comes a little later.
    key('x', host->now_ms() + 1000);
    TOUCHBACK();
    EXPECT_EQ(BALLPOSITION, c.after);
    EXPECT_TRUE(TBFLAG);
    EXPECT_FALSE(CHANCE_OF_FUMBLE);
    EXPECT_TRUE(shown("Touchback"));
    EXPECT_TRUE(shown("Press any key to continue."));
    EXPECT_EQ(host->keys_left(), 1u) << "the key is left for the next reader";
    CLEAR_KBD();
  }
}

TEST_F(BookkeepingTest, TouchbackOutsideTheEndZonesDoesNothing) {
  for (int16_t ball : {11, 50, 109}) {
    SCOPED_TRACE(ball);
    give_ball(TEAM2, ball);
    TBFLAG = false;
    CHANCE_OF_FUMBLE = true;
    TOUCHBACK();  // no key is scripted: a wait for one would throw
    EXPECT_EQ(BALLPOSITION, ball);
    EXPECT_FALSE(TBFLAG);
    EXPECT_TRUE(CHANCE_OF_FUMBLE);
  }
  EXPECT_FALSE(shown("Touchback"));
}

// ---- GET_DISTANCE_TO_GOAL_LINE and LIMITPR ----

struct LimitCase {
  POSSESSION_TYPE side;
  int16_t ball, pr;
  int16_t distance, limited;
};

TEST_F(BookkeepingTest, AGainEndsOnTheGoalLineAtMost) {
  const LimitCase cases[] = {
      {TEAM1, 100, 15, 10, 10},  {TEAM1, 100, 10, 10, 10}, {TEAM1, 100, 9, 10, 9},
      {TEAM1, 30, 90, 80, 80},   {TEAM2, 20, 15, 10, 10},  {TEAM2, 20, 10, 10, 10},
      {TEAM2, 90, 79, 80, 79},   {TEAM2, 20, -5, 10, -5},  // losses are not limited
      {TEAM1, 108, -30, 2, -30},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "side " << int(c.side) << " ball " << c.ball << " PR " << c.pr);
    give_ball(c.side, c.ball);
    DISTANCE_TO_GOAL_LINE = 0;
    PR = c.pr;
    LIMITPR();
    EXPECT_EQ(DISTANCE_TO_GOAL_LINE, c.distance);
    EXPECT_EQ(PR, c.limited);
  }
}

// ---- UPDATE_STATS and ADJUST_MOMENTUM ----

TEST_F(BookkeepingTest, StatisticsAndMomentumGoToTheSideWithTheBall) {
  give_ball(TEAM1, 60);
  UPDATE_STATS(2, 7);
  UPDATE_STATS(2, -3);
  UPDATE_STATS(17, 1);
  ADJUST_MOMENTUM(-12);
  give_ball(TEAM2, 60);
  UPDATE_STATS(1, 1);
  ADJUST_MOMENTUM(10);
  ADJUST_MOMENTUM(5);

  STATS_TYPE one{};
  one[2] = 4;
  one[17] = 1;
  STATS_TYPE two{};
  two[1] = 1;
  EXPECT_TRUE(TMOFFSET[TEAM1].STATS == one);
  EXPECT_TRUE(TMOFFSET[TEAM2].STATS == two);
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, -12);
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 15);
  EXPECT_EQ(TMOFFSET[TEAM1].STATS[18], 0);
}

}  // namespace
