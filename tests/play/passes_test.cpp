// Passing plays against scripted draws of the generator: the receiver search
// and its clock, the receiver thrown to, the completion test, the gain and the
// run after the catch, incompletions, scrambles with the pressure handed on,
// and the screens with their sack.
#include "play/passes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/defenses.h"
#include "data/plays.h"
#include "play/bookkeeping.h"
#include "tests/play/kick_kit.h"

namespace {

class PassTest : public KickTest {
 protected:
  void SetUp() override {
    KickTest::SetUp();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.INT = -300;  // no interceptions unless a test asks for one
      team.AIRD = 0;
      team.COMPL = 0;
      team.SCRAM = 0;
    }
  }

  // The side has the ball at the spot with the play called against the
  // alignment: standard rush, man-to-man, no advantage either way.
  void line_up(POSSESSION_TYPE side, int16_t spot, int16_t play, int16_t alignment) {
    give_ball(side, spot);
    RE_INITIALIZE_VARIABLES();  // the per-play flags, as before every play
    OPLAY = play;
    TEMPOFFSETS = PLAYOFFSETS[play];
    SHUTTLE_PASS = play == 12;
    DPLAY = alignment;
    DEFENSE = 7;
    PASSRUSH = STANDARD;
    BLITZ = false;
    PASSCOVERAGE = MANTOMAN;
    OFFSET = 0;
    MINUTES = 10;
    SECONDS = 0;
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.MOMENTUM = 0;
      team.STATS = STATS_TYPE{};
    }
    screen->frames.clear();
  }

  void rush(RUSH_TYPE r) {
    PASSRUSH = r;
    BLITZ = r != STANDARD;
  }

  int seconds_run() const { return 600 - clock_seconds(); }
};

// ---- CHECK_FOR_OPEN_RECEIVER ----

struct ZoneCase {
  uint8_t depth;
  AREATYPE zone;
  int threshold;  // 2 x 1 + the zone's value
};

TEST_F(PassTest, ReceiverIsOpenAgainstTheValueOfHisZone) {
  const ZoneCase cases[] = {
      {1, S, 12}, {4, S, 12}, {5, M, 22}, {8, M, 22}, {9, L, 32}, {50, L, 32},
  };
  for (const ZoneCase& c : cases) {
    for (bool open : {true, false}) {
      SCOPED_TRACE(testing::Message() << "depth " << int(c.depth) << (open ? " open" : " covered"));
      line_up(TEAM2, 60, 13, 1);
      TEMPOFFSETS.SHORT = 10;
      TEMPOFFSETS.MEDIUM = 20;
      TEMPOFFSETS.LONG = 30;
      TEMPOFFSETS.CHECKOFF[1] = c.depth;
      // Covered, the quarterback is then hurried out of his search.
      seed_draws({draw_is(85, open ? c.threshold - 1 : c.threshold), draw_is(20, 19)});
      CHECK_FOR_OPEN_RECEIVER();
      EXPECT_EQ(OPENRECEIVER, open);
      EXPECT_EQ(DISTANCE, c.depth);
      EXPECT_EQ(LCV2, c.zone);
      EXPECT_EQ(seconds_run(), 1);
    }
  }
}

struct CoverageCase {
  POSSESSION_TYPE side;
  int16_t spot;
  RUSH_TYPE rush;
  int16_t offset, aird;
  int last_open;  // highest coverage draw that still finds receiver 1 open
};

TEST_F(PassTest, CoverageDrawAdjustments) {
  // Slant Pass, receiver 1 at 3 yards: open when the coverage value is below 52.
  const CoverageCase cases[] = {
      {TEAM2, 60, STANDARD, 0, 0, 51},
      {TEAM2, 60, STANDARD, 3, 0, 54},  // the offense's advantage
      {TEAM2, 60, STANDARD, 0, 4, 55},  // the defense's pass rating
      {TEAM2, 60, STANDARD, 0, -4, 47},
      {TEAM2, 60, CBBLITZ, 0, 0, 53},   // a blitz leaves men open
      {TEAM2, 25, STANDARD, 0, 0, 46},  // the player within 15 yards of the goal
      {TEAM2, 11, STANDARD, 0, 0, 46},
      {TEAM2, 26, STANDARD, 0, 0, 51},
      {TEAM2, 85, STANDARD, 0, 0, 51},
      {TEAM1, 85, STANDARD, 0, 0, 46},  // the computer within 25 yards
      {TEAM1, 109, STANDARD, 0, 0, 46},
      {TEAM1, 84, STANDARD, 0, 0, 51},
      {TEAM1, 25, STANDARD, 0, 0, 51},
  };
  for (const CoverageCase& c : cases) {
    for (int draw : {c.last_open, c.last_open + 1}) {
      SCOPED_TRACE(testing::Message()
                   << "side " << int(c.side) << " at " << c.spot << " rush " << int(c.rush)
                   << " OFFSET " << c.offset << " AIRD " << c.aird << " draw " << draw);
      line_up(c.side, c.spot, 13, 1);
      rush(c.rush);
      OFFSET = c.offset;
      TMOFFSET[DEFENDER].AIRD = c.aird;
      seed_draws({draw_is(85, draw), draw_is(20, 19)});
      CHECK_FOR_OPEN_RECEIVER();
      EXPECT_EQ(OPENRECEIVER, draw == c.last_open);
    }
  }
}

TEST_F(PassTest, LaterReceiversAreEasierToFindOpen) {
  // Receiver 2 of the Slant Pass, at 2 yards, is open below 2 x 2 + 50.
  for (int draw : {53, 54}) {
    SCOPED_TRACE(draw);
    line_up(TEAM2, 60, 13, 1);
    seed_draws({draw_is(85, 52), draw_is(20, 0), draw_is(85, draw), draw_is(40, 39)});
    CHECK_FOR_OPEN_RECEIVER();
    EXPECT_EQ(OPENRECEIVER, draw == 53);
    EXPECT_EQ(P, draw == 53 ? 2 : 4);
    EXPECT_EQ(DISTANCE, 2);
    EXPECT_EQ(seconds_run(), 2);
  }
}

struct PressureCase {
  int16_t play;
  RUSH_TYPE rush;
  std::vector<int> pressure;  // RANDOM(20 x P) of each read
  int reads;
  int16_t last;  // the pressure value the search ends with
};

TEST_F(PassTest, PressureEndsTheSearch) {
  const PressureCase cases[] = {
      {13, STANDARD, {16}, 1, 16},
      {13, STANDARD, {15, 16}, 2, 16},
      {13, CBBLITZ, {15}, 1, 16},  // a blitz adds the receiver's number
      {13, CBBLITZ, {14, 14}, 2, 16},
      {13, CBBLITZ, {14, 13, 13}, 3, 16},
      {15, STANDARD, {16, 17}, 2, 16},  // the quick throws hold on a little longer
      {16, STANDARD, {16, 16, 17}, 3, 16},
      {17, STANDARD, {16, 0, 0, 9}, 4, 8},
      {18, STANDARD, {16}, 1, 16},
      {13, STANDARD, {0, 0, 0, 5}, 4, 5},  // every receiver read and covered
      {13, LBBLITZ, {0, 0, 0, 0}, 4, 4},
  };
  for (const PressureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play << " rush " << int(c.rush)
                                    << " first pressure " << c.pressure[0]);
    line_up(TEAM2, 60, c.play, 1);
    rush(c.rush);
    TMOFFSET[TEAM1].AIRD = -200;  // nobody gets open
    std::vector<Draw> draws;
    for (size_t i = 0; i < c.pressure.size(); ++i) {
      draws.push_back(draw_in(85, 0, 84));  // covered whatever the draw
      draws.push_back(draw_is(20 * static_cast<int>(i + 1), c.pressure[i]));
    }
    seed_draws(draws);
    CHECK_FOR_OPEN_RECEIVER();
    EXPECT_FALSE(OPENRECEIVER);
    EXPECT_EQ(P, 4);
    EXPECT_EQ(K, c.last);
    EXPECT_EQ(seconds_run(), c.reads) << "one second a read";
    EXPECT_EQ(DISTANCE, PLAYOFFSETS[c.play].CHECKOFF[c.reads]);
  }
}

// ---- ADJUST_COMPLETION_PERCENTAGE ----

struct ThresholdCase {
  int16_t distance;
  RUSH_TYPE rush;
  COVERAGE_TYPE coverage;
  int16_t compl_rating;
  int16_t threshold;
};

TEST_F(PassTest, CompletionThreshold) {
  const ThresholdCase cases[] = {
      {1, STANDARD, ZONE, 0, 61},        {4, STANDARD, ZONE, 0, 61},
      {5, STANDARD, ZONE, 0, 53},        {8, STANDARD, ZONE, 0, 53},
      {9, STANDARD, ZONE, 0, 45},        {50, STANDARD, ZONE, 0, 45},
      {3, CBBLITZ, ZONE, 0, 59},         {3, STANDARD, MANTOMAN, 0, 56},
      {3, SAFETYBLITZ, MANTOMAN, 7, 61}, {40, LBBLITZ, MANTOMAN, -4, 34},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "depth " << c.distance << " rush " << int(c.rush) << " coverage "
                 << int(c.coverage) << " COMPL " << c.compl_rating);
    line_up(TEAM1, 60, 22, 1);
    rush(c.rush);
    PASSCOVERAGE = c.coverage;
    TMOFFSET[TEAM1].COMPL = c.compl_rating;
    DISTANCE = c.distance;
    ADJUST_COMPLETION_PERCENTAGE();
    EXPECT_EQ(P, c.threshold);
  }
}

// ---- PASS_PLAY ----

struct TargetCase {
  int draw;  // RANDOM(100) of the throw
  uint8_t depth;
  AREATYPE zone;
};

TEST_F(PassTest, ReceiverThrownToIsDrawnOnItsOwn) {
  // Hook Pass: receivers at 12, 9, 4 and 3 yards; the search finds receiver 1
  // open every time, and the throw still goes 60/25/10/5.
  const TargetCase cases[] = {
      {0, 12, L}, {59, 12, L}, {60, 4, S}, {69, 4, S},
      {70, 3, S}, {74, 3, S},  {75, 9, L}, {99, 9, L},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "throw draw " << c.draw);
    line_up(TEAM2, 60, 21, 1);
    seed_draws({draw_in(85, 0, 40), draw_is(100, c.draw)});
    PASS_PLAY();
    EXPECT_EQ(DISTANCE, c.depth);
    EXPECT_EQ(LCV2, c.zone);
    EXPECT_EQ(stat(TEAM2, 5), 1);
    EXPECT_FALSE(SCRAMBLE);
  }

  // Receiver 2 found open, the ball thrown to receiver 1.
  line_up(TEAM2, 60, 21, 1);
  seed_draws({draw_is(85, 60), draw_is(20, 0), draw_in(85, 0, 40), draw_is(100, 10)});
  PASS_PLAY();
  EXPECT_EQ(DISTANCE, 12);
  EXPECT_EQ(seconds_run(), 2 + (COMPLETION ? 6 + PR / 5 + 7 : 6));
}

struct CompletionCase {
  RUSH_TYPE rush;
  COVERAGE_TYPE coverage;
  int16_t compl_rating;
  int draw;  // RANDOM(100 - OFFSET)
  bool complete;
};

TEST_F(PassTest, PassIsCompleteBelowTheThreshold) {
  // Slant Pass to receiver 1 at 3 yards.
  const CompletionCase cases[] = {
      {STANDARD, ZONE, 0, 60, true},     {STANDARD, ZONE, 0, 61, false},
      {STANDARD, MANTOMAN, 0, 55, true}, {STANDARD, MANTOMAN, 0, 56, false},
      {CBBLITZ, ZONE, 0, 58, true},      {CBBLITZ, ZONE, 0, 59, false},
      {CBBLITZ, ZONE, 0, 102, false},  // the blitz widens the draw to RANDOM(103)
      {STANDARD, ZONE, 10, 70, true},    {STANDARD, ZONE, 10, 71, false},
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rush " << int(c.rush) << " coverage " << int(c.coverage)
                                    << " COMPL " << c.compl_rating << " draw " << c.draw);
    line_up(TEAM2, 60, 13, 1);
    rush(c.rush);
    PASSCOVERAGE = c.coverage;
    TMOFFSET[TEAM2].COMPL = c.compl_rating;
    seed_draws(
        {draw_in(85, 0, 40), draw_in(100, 0, 59), draw_is(c.rush != STANDARD ? 103 : 100, c.draw)});
    PASS_PLAY();
    EXPECT_EQ(OFFSET, c.rush != STANDARD ? -3 : 0);
    EXPECT_EQ(COMPLETION, c.complete);
    EXPECT_EQ(INCOMPLETE, !c.complete);
    EXPECT_EQ(stat(TEAM2, 5), 1);
    EXPECT_EQ(stat(TEAM2, 6), c.complete ? 1 : 0);
    EXPECT_EQ(stat(TEAM2, 7), c.complete ? 0 : 1);
  }
}

struct GainCase {
  int16_t play;
  int throw_draw;
  int gain_n, gain_draw;
  int16_t pr;
};

TEST_F(PassTest, CompletionGainByDepth) {
  const GainCase cases[] = {
      {13, 0, 4, 0, 2},    {13, 0, 4, 3, 5},     // 3 yards: 2 to 5
      {22, 0, 4, 0, 24},   {22, 0, 4, 3, 27},    // 25 yards: 24 to 27
      {25, 80, 10, 0, 32}, {25, 80, 10, 9, 41},  // 32 yards: one draw of RANDOM(10)
      {25, 0, 10, 5, 45},
  };
  for (const GainCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "play " << c.play << " throw " << c.throw_draw << " gain draw " << c.gain_draw);
    line_up(TEAM1, 30, c.play, 1);
    seed_draws({draw_in(85, 0, 40), draw_is(100, c.throw_draw), draw_in(100, 0, 20),
                draw_is(c.gain_n, c.gain_draw), draw_in(101, 0, 80)});
    PASS_PLAY();
    EXPECT_TRUE(COMPLETION);
    EXPECT_EQ(PR, c.pr);
    EXPECT_EQ(stat(TEAM1, 6), 1);
    EXPECT_EQ(stat(TEAM1, 9), c.pr);
    EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, -c.pr);
    EXPECT_TRUE(shown("Pass Completed"));
  }
}

TEST_F(PassTest, CompletionNearTheGoalIsCutButMomentumIsNot) {
  // Hook Pass from the 5 to receiver 1 at 12 yards: 11 + 1 = 12 yards, cut to 5.
  line_up(TEAM2, 15, 21, 1);
  seed_draws({draw_in(85, 0, 40), draw_is(100, 0), draw_in(100, 0, 20), draw_is(4, 1),
              draw_in(101, 0, 80)});
  PASS_PLAY();
  EXPECT_EQ(PR, 5);
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 12);
  EXPECT_EQ(stat(TEAM2, 9), 5);
}

TEST_F(PassTest, IncompletePassStopsAtTheLineAndStaysInBounds) {
  // Drag Pass (sideline value 95) to receiver 1 at 5 yards: threshold 53.
  line_up(TEAM2, 60, 18, 1);
  CLOCKSTOPPED = true;
  seed_draws({draw_in(85, 0, 40), draw_is(100, 0), draw_is(100, 53)});
  PASS_PLAY();
  EXPECT_TRUE(INCOMPLETE);
  EXPECT_FALSE(COMPLETION);
  EXPECT_EQ(PR, 0);
  EXPECT_EQ(stat(TEAM2, 5), 1);
  EXPECT_EQ(stat(TEAM2, 7), 1);
  EXPECT_FALSE(OUTOFBOUNDS);
  EXPECT_FALSE(CLOCKSTOPPED);
  EXPECT_TRUE(shown("Incomplete Pass"));
  EXPECT_EQ(seconds_run(), 1 + 6) << "one read and the play's table time";
}

TEST_F(PassTest, InterceptedPassIsNotAnIncompletion) {
  line_up(TEAM2, 60, 18, 1);
  TMOFFSET[TEAM2].INT = 200;
  seed_draws({draw_in(85, 0, 40), draw_is(100, 0), draw_is(100, 99)});
  PASS_PLAY();
  EXPECT_TRUE(PASSINTERCEPTED);
  EXPECT_FALSE(INCOMPLETE);
  EXPECT_EQ(stat(TEAM2, 5), 1);
  EXPECT_EQ(stat(TEAM2, 7), 0);
  EXPECT_EQ(stat(TEAM2, 8), 1);
  EXPECT_EQ(POSSESSION, TEAM1);
}

TEST_F(PassTest, InterferenceTakesThePlaceOfTheIncompletion) {
  line_up(TEAM2, 60, 18, 1);
  PASS_INTERFERENCE_OCCURS = true;
  seed_draws({draw_in(85, 0, 40), draw_is(100, 0), draw_is(100, 99)});
  PASS_PLAY();
  EXPECT_FALSE(INCOMPLETE);
  EXPECT_EQ(stat(TEAM2, 7), 0);
  EXPECT_EQ(stat(TEAM2, 5), 0) << "the attempt is taken back";
  EXPECT_EQ(PENALTY, 5);
  EXPECT_EQ(BALLPOSITION, 55);
  EXPECT_EQ(DPLAY, 0);
}

// ---- COMPLETE_PASS ----

struct AfterCatchCase {
  int16_t play;
  COVERAGE_TYPE coverage;
  bool blitz;
  int draw;  // RANDOM(101)
  bool run;
};

TEST_F(PassTest, RunAfterTheCatch) {
  const AfterCatchCase cases[] = {
      {13, MANTOMAN, false, 85, false}, {13, MANTOMAN, false, 86, true},
      {13, ZONE, false, 70, false},     {13, ZONE, false, 71, true},
      {13, MANTOMAN, true, 80, false},  {13, MANTOMAN, true, 81, true},
      {11, MANTOMAN, false, 75, false}, {11, MANTOMAN, false, 76, true},
      {12, ZONE, true, 55, false},      {12, ZONE, true, 56, true},
  };
  for (const AfterCatchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play << " coverage " << int(c.coverage)
                                    << " blitz " << c.blitz << " draw " << c.draw);
    line_up(TEAM1, 30, c.play, 1);
    PASSCOVERAGE = c.coverage;
    BLITZ = c.blitz;
    PR = 5;
    const uint64_t start = host->now_ms();
    seed_for_next(101, c.draw);
    COMPLETE_PASS();
    if (c.run) {
      EXPECT_GT(PR, 5);
    } else {
      EXPECT_EQ(PR, 5);
    }
    EXPECT_EQ(stat(TEAM1, 6), 1);
    EXPECT_EQ(stat(TEAM1, 9), PR);
    EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, -PR);
    EXPECT_TRUE(shown("Pass Completed"));
    EXPECT_EQ(host->now_ms() - start, 1000u);
    EXPECT_EQ(row(6), std::string(80, ' '));
  }
}

// ---- INCOMPLETEPASS (play 32) ----

TEST_F(PassTest, ThrowAwayIsAnIncompletionButNoAttempt) {
  line_up(TEAM1, 70, 32, 1);
  PR = 4;
  const uint64_t start = host->now_ms();
  INCOMPLETEPASS();
  EXPECT_TRUE(INCOMPLETE);
  EXPECT_EQ(PR, 0);
  EXPECT_EQ(stat(TEAM1, 7), 1);
  EXPECT_EQ(stat(TEAM1, 5), 0);
  EXPECT_TRUE(shown("Incomplete Pass"));
  EXPECT_EQ(host->now_ms() - start, 750u);
  EXPECT_EQ(row(6), std::string(80, ' '));
}

// ---- QBSCRAMBLE ----

struct ScrambleCase {
  int16_t play;
  RUSH_TYPE rush;
  int16_t scram;
  int pressure;     // RANDOM(20) after receiver 1 is covered: more than 15 ends the search
  int range, draw;  // the scramble's RANDOM(B)
  int16_t pr;
};

TEST_F(PassTest, ScrambleFromTheSearchsPressure) {
  const ScrambleCase cases[] = {
      // On a blitz the search's last pressure (15 + 1) plus 2 is carried into
      // the run: B = 3 + SCRAM - 18, at least 2.
      {13, CBBLITZ, 5, 15, 2, 0, -3},
      {13, CBBLITZ, 5, 15, 2, 1, -2},
      {25, CBBLITZ, 5, 15, 2, 0, -8},
      {25, SAFETYBLITZ, 5, 15, 2, 1, -7},
      {13, CBBLITZ, 15, 15, 2, 1, -2},  // B would be 0
      {13, CBBLITZ, 16, 15, 1, 0, -3},
      {13, LBBLITZ, 20, 15, 5, 4, 1},
      // On a standard rush the pressure is dropped: B = |start| + SCRAM.
      {13, STANDARD, 5, 16, 8, 7, 4},
      {13, STANDARD, 5, 16, 8, 0, -3},
      {19, STANDARD, 5, 16, 13, 12, 4},
      {18, STANDARD, 0, 16, 3, 2, -1},
      {13, STANDARD, 20, 16, 23, 12, 9},  // 9 yards: no broken-field run yet
  };
  for (const ScrambleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play << " rush " << int(c.rush) << " SCRAM "
                                    << c.scram << " draw " << c.draw);
    line_up(TEAM2, 60, c.play, 1);
    rush(c.rush);
    TMOFFSET[TEAM2].SCRAM = c.scram;
    TMOFFSET[TEAM1].AIRD = -200;
    seed_draws({draw_in(85, 0, 84), draw_is(20, c.pressure), draw_is(c.range, c.draw)});
    PASS_PLAY();
    EXPECT_TRUE(SCRAMBLE);
    EXPECT_EQ(PR, c.pr);
    EXPECT_EQ(stat(TEAM2, 5), 0) << "no pass thrown";
    EXPECT_EQ(stat(TEAM2, 7), 0);
    EXPECT_EQ(stat(TEAM2, 1), c.pr >= 0 ? 1 : 0);
    EXPECT_EQ(stat(TEAM2, 2), c.pr >= 0 ? c.pr : 0);
    EXPECT_TRUE(shown("The Quarterback scrambles"));
  }
}

TEST_F(PassTest, LongScrambleBreaksIntoTheOpenField) {
  // 10 yards or more goes on as a broken-field run, never past the goal line.
  line_up(TEAM2, 60, 13, 1);
  TMOFFSET[TEAM2].SCRAM = 20;
  TMOFFSET[TEAM1].AIRD = -200;
  seed_draws({draw_in(85, 0, 84), draw_is(20, 16), draw_is(23, 13)});
  PASS_PLAY();
  EXPECT_GT(PR, 10);
  EXPECT_LE(PR, 50);
  EXPECT_EQ(stat(TEAM2, 2), PR);

  line_up(TEAM2, 15, 13, 1);
  TMOFFSET[TEAM2].SCRAM = 20;
  TMOFFSET[TEAM1].AIRD = -200;
  seed_draws({draw_in(85, 0, 84), draw_is(20, 16), draw_is(23, 22)});
  PASS_PLAY();
  EXPECT_EQ(PR, 5);
}

// ---- SCREEN_PASS ----

struct SmotherCase {
  POSSESSION_TYPE side;
  int16_t play;
  RUSH_TYPE rush;
  int16_t scram;
  int range, draw;  // the scramble's RANDOM(B), from 3 yards back
  int16_t pr;
};

TEST_F(PassTest, SmotheredScreenTurnsIntoAScrambleAndMaybeASack) {
  const SmotherCase cases[] = {
      {TEAM2, 11, STANDARD, 0, 3, 2, -1},
      {TEAM2, 11, STANDARD, 0, 3, 0, -3},
      {TEAM1, 12, STANDARD, 0, 3, 1, -2},
      {TEAM2, 12, CBBLITZ, 0, 1, 0, -3},  // a blitz adds its 2 of pressure
      {TEAM1, 11, LBBLITZ, 5, 6, 5, 2},
      {TEAM2, 11, STANDARD, 5, 8, 3, 0},
  };
  for (const SmotherCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " play " << c.play << " rush "
                                    << int(c.rush) << " SCRAM " << c.scram << " draw " << c.draw);
    line_up(c.side, 60, c.play, 3);
    rush(c.rush);
    TMOFFSET[c.side].SCRAM = c.scram;
    host->clear_tones();
    K = 30;  // left from an earlier play: a smothered screen has no pressure of its own
    // The 60's short-zone value of -3: a first draw of 42 makes 42 + 1 - 3 = 40.
    seed_draws({draw_is(100, 42), draw_is(c.range, c.draw)});
    SCREEN_PASS();
    const bool sack = c.pr < 0;
    EXPECT_TRUE(SCRAMBLE);
    EXPECT_EQ(PR, c.pr);
    EXPECT_EQ(DISTANCE, c.play == 12 ? -1 : -3);
    EXPECT_EQ(stat(c.side, 5), 0);
    EXPECT_EQ(stat(c.side, 1), sack ? 0 : 1);
    EXPECT_EQ(shown("Quarterback Sacked!"), sack);
    EXPECT_EQ(TMOFFSET[DEFENDER].MOMENTUM, sack ? 20 : 0) << "20 for the defense, either side";
    EXPECT_EQ(TMOFFSET[c.side].MOMENTUM, 0);
    EXPECT_EQ(!host->tones().empty(), sack && c.side == TEAM2) << "the bugle";
  }
}

struct ScreenThrowCase {
  RUSH_TYPE rush;
  int16_t offset, compl_rating;
  int first, second;  // the two RANDOM(100) draws
  bool thrown, complete;
};

TEST_F(PassTest, ScreenDraws) {
  // Against the 60 (short-zone value -3): J = draw + 1 - OFFSET - 3, and the
  // second J also adds the rush's number and takes off the passing rating.
  const ScreenThrowCase cases[] = {
      {STANDARD, 0, 0, 43, 62, true, true},    {STANDARD, 0, 0, 43, 63, true, false},
      {STANDARD, 2, 0, 45, 64, true, true},    {STANDARD, 2, 0, 43, 0, false, false},
      {SAFETYBLITZ, 0, 0, 99, 59, true, true}, {SAFETYBLITZ, 0, 0, 99, 60, true, false},
      {STANDARD, 0, 5, 99, 67, true, true},    {STANDARD, 0, 5, 99, 68, true, false},
  };
  for (const ScreenThrowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rush " << int(c.rush) << " OFFSET " << c.offset << " COMPL "
                                    << c.compl_rating << " draws " << c.first << ", " << c.second);
    line_up(TEAM1, 60, 11, 3);
    rush(c.rush);
    OFFSET = c.offset;
    TMOFFSET[TEAM1].COMPL = c.compl_rating;
    TMOFFSET[TEAM1].SCRAM = 50;  // a smothered screen is then no sack
    if (c.thrown)
      seed_draws({draw_is(100, c.first), draw_is(100, c.second), draw_in(101, 0, 60)});
    else
      seed_draws({draw_is(100, c.first)});
    SCREEN_PASS();
    EXPECT_EQ(SCRAMBLE, !c.thrown);
    EXPECT_EQ(stat(TEAM1, 5), c.thrown ? 1 : 0);
    EXPECT_EQ(stat(TEAM1, 6), c.complete ? 1 : 0);
    EXPECT_EQ(stat(TEAM1, 7), c.thrown && !c.complete ? 1 : 0);
    EXPECT_FALSE(COMPLETION) << "a screen never sets it";
    if (c.complete) {
      EXPECT_EQ(PR, -3) << "with no run after the catch a screen loses 3";
      EXPECT_EQ(stat(TEAM1, 9), -3);
      EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, 3);
    }
    if (c.thrown && !c.complete) {
      EXPECT_TRUE(INCOMPLETE);
      EXPECT_EQ(PR, 0);
    }
  }
}

TEST_F(PassTest, NoInterferenceOnAScreen) {
  line_up(TEAM2, 60, 12, 3);
  PASS_INTERFERENCE_OCCURS = true;
  seed_draws({draw_is(100, 99), draw_is(100, 99)});
  SCREEN_PASS();
  EXPECT_TRUE(INCOMPLETE);
  EXPECT_EQ(stat(TEAM2, 5), 1);
  EXPECT_EQ(stat(TEAM2, 7), 1);
  EXPECT_EQ(PENALTY, 0);
  EXPECT_EQ(DPLAY, 3);
  EXPECT_EQ(BALLPOSITION, 60);
}

}  // namespace
