// Running plays against scripted draws of the generator: the gain bands, the
// adjustments of the offense's advantage, the order of the closing steps, the
// broken-field run seeded from the clock, and the three special plays.
#include "play/runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/defenses.h"
#include "data/plays.h"
#include "play/bookkeeping.h"
#include "tests/play/kick_kit.h"

namespace {

// The seed the generator takes from this time of day.
uint32_t clock_seed(const pf::TimeOfDay& t) {
  return (static_cast<uint32_t>(t.second) << 24) + (static_cast<uint32_t>(t.hundredth) << 16) +
         (static_cast<uint32_t>(t.hour) << 8) + static_cast<uint32_t>(t.minute);
}

class RunTest : public KickTest {
 protected:
  // The side has the ball at the spot, first and ten, with the play called
  // against the alignment; the defense is balanced, with a standard rush.
  void line_up(POSSESSION_TYPE side, int16_t spot, int16_t play, int16_t alignment) {
    give_ball(side, spot);
    RE_INITIALIZE_VARIABLES();  // the per-play flags, as before every play
    OPLAY = play;
    TEMPOFFSETS = PLAYOFFSETS[play];
    DPLAY = alignment;
    DEFENSE = 7;
    PASSRUSH = STANDARD;
    OFFSET = 0;
    TMOFFSET[side].RUN = 0;
  }

  // Starts the clock at a time of day whose seed makes the broken-field steps
  // (each RANDOM(n) + 1) come out as listed.
  void clock_for_steps(int n, const std::vector<int>& steps) {
    for (int hour = 0; hour < 24; ++hour) {
      for (int minute = 0; minute < 60; ++minute) {
        for (int second = 0; second < 60; ++second) {
          for (int hundredth = 0; hundredth < 100; ++hundredth) {
            const pf::TimeOfDay t{hour, minute, second, hundredth};
            uint32_t seed = clock_seed(t);
            bool ok = true;
            for (int step : steps) {
              if (draw_from(seed, n) + 1 != step) {
                ok = false;
                break;
              }
            }
            if (ok) {
              use_backend(t);
              return;
            }
          }
        }
      }
    }
    FAIL() << "no time of day gives these steps";
  }
};

// ---- RUNNING_PLAY ----

struct BandCase {
  int draw;  // RANDOM(100); with no adjustment this is P (held at 1 at least)
  int gain;  // RANDOM(5) of the band
  int16_t pr;
};

TEST_F(RunTest, DiveBandsWithNoShifts) {
  const BandCase cases[] = {
      {0, 0, -1}, {66, 4, 3},   // P 1 to 66: -1 to 3
      {67, 0, 4}, {90, 4, 8},   // P 67 to 90: 4 to 8
      {91, 0, 8}, {98, 4, 12},  // P 91 to 98: 8 to 12
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << c.draw);
    line_up(TEAM1, 50, 1, 2);  // the 52 has no values against runs over center
    TMOFFSET[TEAM1].MOMENTUM = 0;
    TMOFFSET[TEAM1].STATS[1] = TMOFFSET[TEAM1].STATS[2] = 0;
    MINUTES = 10;
    SECONDS = 0;
    seed_draws({draw_is(100, c.draw), draw_is(5, c.gain)});
    RUNNING_PLAY();
    EXPECT_EQ(PR, c.pr);
    EXPECT_EQ(stat(TEAM1, 1), 1);
    EXPECT_EQ(stat(TEAM1, 2), c.pr);
    EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, -c.pr) << "the computer's gains lower its momentum";
    const int seconds = 8 + (c.pr < 0 ? -c.pr : c.pr) / 5 + 7;
    EXPECT_EQ(TEMPOFFSETS.TIME, seconds);
    EXPECT_EQ(clock_seconds(), 600 - seconds);
  }
}

TEST_F(RunTest, DiveBreaksAwayAbove98) {
  for (int16_t run : {0, 1}) {  // P 99, and 100 with one point of running strength
    SCOPED_TRACE(testing::Message() << "P " << 99 + run);
    clock_for_steps(8 + run, {5});
    line_up(TEAM1, 50, 1, 2);
    TMOFFSET[TEAM1].RUN = run;
    seed_draws({draw_is(100, 99)});
    RUNNING_PLAY();
    EXPECT_EQ(PR, 11 + 5);
    EXPECT_EQ(RESULT, 5);
  }
}

TEST_F(RunTest, AlignmentRowComesFromTheGapAndShiftGroupFromThePlay) {
  // QB Keep attacks off tackle: the 52's off-tackle row (10, 6, 0) moves its
  // bands to 76/96/98, where its center row would leave 66/90/98.
  line_up(TEAM2, 60, 2, 2);
  seed_draws({draw_is(100, 76), draw_is(5, 0)});
  RUNNING_PLAY();
  EXPECT_EQ(TEMPOFFSETS.SHORT, 76);
  EXPECT_EQ(TEMPOFFSETS.MEDIUM, 96);
  EXPECT_EQ(TEMPOFFSETS.LONG, 98);
  EXPECT_EQ(PR, -1) << "P 76 is still a short gain";

  // Dive against the Eagle keyed over center: 66 + 5 (alignment) + 5 (shift).
  line_up(TEAM2, 60, 1, 1);
  DEFENSE = 1;
  DSET = NORMAL;  // no line-set value for the Dive
  PASSCOVERAGE = ZONE;
  SETPLAYOFFSETS();
  EXPECT_EQ(OFFSET, 0);
  seed_draws({draw_is(100, 77), draw_is(5, 0)});
  RUNNING_PLAY();
  EXPECT_EQ(TEMPOFFSETS.SHORT, 76);
  EXPECT_EQ(TEMPOFFSETS.MEDIUM, 92);
  EXPECT_EQ(TEMPOFFSETS.LONG, 96);
  EXPECT_EQ(PR, 4) << "P 77 is a medium gain";
}

struct AdvantageCase {
  int16_t play, spot, down;
  RUSH_TYPE rush;
  int16_t defense, run;
  bool wb, triple;
  int misdirection;  // RANDOM(3) if drawn
  int16_t offset;
};

TEST_F(RunTest, OffenseAdvantageAdjustments) {
  // Where no misdirection draw belongs, the first draw is set up to give 0, so
  // a draw taken by mistake would show as -3.
  const AdvantageCase cases[] = {
      {1, 60, 1, STANDARD, 7, 7, false, false, 0, 7},   // the team's running strength
      {1, 20, 1, STANDARD, 7, 0, false, false, 0, -5},  // inside ten yards of a goal line
      {1, 11, 1, STANDARD, 7, 0, false, false, 0, -5},
      {1, 21, 1, STANDARD, 7, 0, false, false, 0, 0},
      {1, 100, 1, STANDARD, 7, 0, false, false, 0, -5},
      {1, 109, 1, STANDARD, 7, 0, false, false, 0, -5},
      {1, 99, 1, STANDARD, 7, 0, false, false, 0, 0},
      {1, 60, 4, STANDARD, 7, 0, false, false, 0, -5},  // fourth down
      {1, 15, 4, STANDARD, 7, 0, false, false, 0, -5},  // both at once: still 5
      {10, 60, 1, CBBLITZ, 7, 0, false, false, 1, -8},  // Reverse into the end blitz
      {10, 60, 1, CBBLITZ, 7, 0, false, false, 2, -5},
      {10, 60, 1, LBBLITZ, 7, 0, false, false, 1, 0},
      {7, 60, 1, CBBLITZ, 7, 0, false, false, 0, 0},
      {3, 60, 1, LBBLITZ, 7, 0, false, false, 1, 8},  // Draw against any blitz
      {3, 60, 1, SAFETYBLITZ, 7, 0, false, false, 1, 8},
      {3, 60, 1, CBBLITZ, 7, 0, false, false, 1, 8},
      {3, 60, 1, STANDARD, 7, 0, false, false, 1, 0},
      {4, 60, 1, STANDARD, 4, 0, false, false, 0, 5},  // Off Tackle against a pass key
      {4, 60, 1, STANDARD, 7, 0, false, false, 0, 5},
      {4, 60, 1, STANDARD, 3, 0, false, false, 0, -2},
      {4, 60, 1, STANDARD, 0, 0, false, false, 0, -2},
      {5, 60, 1, STANDARD, 7, 0, false, false, 0, -3},  // Trap: misdirection
      {5, 60, 1, STANDARD, 7, 0, false, false, 2, 3},
      {1, 60, 1, STANDARD, 7, 0, true, false, 2, 3},   // the wishbone option
      {1, 60, 1, STANDARD, 7, 0, false, true, 0, -3},  // the three-way option
  };
  for (const AdvantageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "play " << c.play << " at " << c.spot << " down " << c.down
                                    << " rush " << int(c.rush) << " key " << c.defense);
    line_up(TEAM2, c.spot, c.play, 2);
    DOWN = c.down;
    PASSRUSH = c.rush;
    DEFENSE = c.defense;
    TMOFFSET[TEAM2].RUN = c.run;
    WB = c.wb;
    TRIPLE = c.triple;
    seed_draws({draw_is(3, c.misdirection)});
    RUNNING_PLAY();
    EXPECT_EQ(OFFSET, c.offset);
  }
}

struct DrawCase {
  int16_t spot, down;
  int draw;
  int16_t pr;  // -1 short, 4 medium (band draw 0)
};

TEST_F(RunTest, FourthDownCostsTenAndTheGoalLineAreaFive) {
  const DrawCase cases[] = {
      {60, 3, 66, -1}, {60, 3, 67, 4},  // P = draw
      {60, 4, 76, -1}, {60, 4, 77, 4},  // P = draw - 5 - 5
      {15, 1, 71, -1}, {15, 1, 72, 4},  // P = draw - 5
      {15, 4, 76, -1}, {15, 4, 77, 4},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.spot << " down " << c.down << " draw " << c.draw);
    line_up(TEAM2, c.spot, 1, 2);
    DOWN = c.down;
    seed_draws({draw_is(100, c.draw), draw_is(5, 0)});
    RUNNING_PLAY();
    EXPECT_EQ(PR, c.pr);
  }
}

TEST_F(RunTest, DrawIsHeldWithinOneToHundred) {
  // Far behind: P is 1 whatever the draw.
  line_up(TEAM2, 60, 1, 2);
  TMOFFSET[TEAM2].RUN = -200;
  seed_draws({draw_is(100, 99), draw_is(5, 0)});
  RUNNING_PLAY();
  EXPECT_EQ(PR, -1);

  // Far ahead: P is 100, a breakaway.
  line_up(TEAM2, 80, 1, 2);
  TMOFFSET[TEAM2].RUN = 200;
  seed_draws({draw_is(100, 0)});
  RUNNING_PLAY();
  EXPECT_GE(PR, 12);
  EXPECT_LE(PR, 70);

  // Unless the long band reaches 100.
  line_up(TEAM2, 80, 1, 2);
  TEMPOFFSETS.LONG = 100;
  TMOFFSET[TEAM2].RUN = 200;
  seed_draws({draw_is(100, 0), draw_is(5, 0)});
  RUNNING_PLAY();
  EXPECT_EQ(PR, 8);
}

TEST_F(RunTest, BreakawayNearTheGoalStopsOnTheGoalLineAndScores) {
  line_up(TEAM2, 15, 1, 2);
  TMOFFSET[TEAM2].RUN = 10;  // 10 - 5 near the goal: P = 95 + 5 = 100
  seed_draws({draw_is(100, 95)});
  RUNNING_PLAY();
  EXPECT_EQ(PR, 5);
  EXPECT_EQ(stat(TEAM2, 2), 5);
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 5);
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
  END_ZONE_CHECK();
  EXPECT_TRUE(TD);
}

TEST_F(RunTest, GainIsCutToTheGoalLineBeforeTheSidelineDraw) {
  // Pitch Out (OB 35) from the 3: a long gain of 8 to 12 becomes 3. With the
  // cut gain 35 + 3 = 38 reaches a sideline draw of 38 but not 39; the uncut
  // gain would reach either.
  for (int sideline : {39, 38}) {
    SCOPED_TRACE(testing::Message() << "sideline draw " << sideline);
    line_up(TEAM2, 13, 8, 1);
    TMOFFSET[TEAM2].MOMENTUM = 0;
    TMOFFSET[TEAM2].STATS[2] = 0;
    MINUTES = 10;
    SECONDS = 0;
    CLOCKSTOPPED = sideline == 39;
    seed_draws({draw_is(100, 95), draw_in(5, 0, 4), draw_is(100, sideline)});
    RUNNING_PLAY();
    EXPECT_EQ(PR, 3);
    EXPECT_EQ(OUTOFBOUNDS, sideline == 38);
    EXPECT_EQ(CLOCKSTOPPED, sideline == 38);
    EXPECT_EQ(stat(TEAM2, 2), 3);
    EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 3);
    EXPECT_EQ(TEMPOFFSETS.TIME, 8 + 0 + 7);
    EXPECT_EQ(clock_seconds(), 600 - 15);
  }
}

// ---- BROKENFIELDRUN ----

TEST_F(RunTest, BrokenFieldRunIsSeededFromTheClock) {
  // Steps of 8 or more go on, a shorter one ends the run, whatever the
  // generator held before.
  for (uint32_t before : {0u, 12345u, 0xDEADBEEFu}) {
    SCOPED_TRACE(before);
    clock_for_steps(8, {8, 7});
    give_ball(TEAM1, 30);
    OFFSET = 0;
    PR = 11;
    pf::RANDSEED = before;
    BROKENFIELDRUN();
    EXPECT_EQ(PR, 11 + 8 + 7);
    EXPECT_EQ(RESULT, 7);
    EXPECT_EQ(DISTANCE_TO_GOAL_LINE, 80);
  }
}

struct BrokenFieldCase {
  POSSESSION_TYPE side;
  int16_t spot, offset, pr;
  std::vector<int> steps;
  int16_t after;
};

TEST_F(RunTest, BrokenFieldSteps) {
  const BrokenFieldCase cases[] = {
      {TEAM1, 30, 0, 11, {7}, 18},     {TEAM1, 30, 0, 11, {8, 8, 1}, 28},
      {TEAM2, 90, 0, 0, {3}, 3},        // from no gain, as an interception return
      {TEAM2, 90, 12, 0, {20, 3}, 23},  // a strong offense takes longer strides
      {TEAM2, 20, 0, 5, {8}, 10},       // reaches the goal line: stops there
      {TEAM1, 100, 0, 6, {4}, 10},
  };
  for (const BrokenFieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " at " << c.spot << " OFFSET "
                                    << c.offset << " PR " << c.pr);
    clock_for_steps(c.offset + 8, c.steps);
    give_ball(c.side, c.spot);
    OFFSET = c.offset;
    PR = c.pr;
    BROKENFIELDRUN();
    EXPECT_EQ(PR, c.after);
  }
}

TEST_F(RunTest, BrokenFieldStepIsOneYardWhenTheOffenseIsFarBehind) {
  for (int16_t offset : {-8, -9, -40}) {
    SCOPED_TRACE(offset);
    give_ball(TEAM2, 90);
    OFFSET = offset;
    PR = 11;
    BROKENFIELDRUN();
    EXPECT_EQ(PR, 12);
    EXPECT_EQ(RESULT, 1);
  }
}

// ---- SNEAK, QB_FLOP, DELIBERATE_SAFETY ----

TEST_F(RunTest, SneakGainsMinusOneToTwoAndNothingElse) {
  for (int draw = 0; draw < 4; ++draw) {
    for (bool stopped : {false, true}) {
      SCOPED_TRACE(testing::Message() << "draw " << draw << " clock stopped " << stopped);
      line_up(TEAM2, 40, 29, 9);
      CLOCKSTOPPED = stopped;
      OUTOFBOUNDS = false;
      MINUTES = 10;
      SECONDS = 0;
      seed_for_next(4, draw);
      uint32_t after_one_draw = pf::RANDSEED;
      draw_from(after_one_draw, 4);
      SNEAK();
      EXPECT_EQ(PR, draw - 1);
      EXPECT_EQ(pf::RANDSEED, after_one_draw) << "one draw and no sideline draw";
      EXPECT_EQ(CLOCKSTOPPED, stopped);
      EXPECT_FALSE(OUTOFBOUNDS);
      EXPECT_EQ(clock_seconds(), 600);
      EXPECT_TRUE(TMOFFSET[TEAM2].STATS == STATS_TYPE{});
      EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 0);
    }
  }
}

TEST_F(RunTest, QuarterbackFlopLosesTwoAsARush) {
  line_up(TEAM1, 100, 30, 1);
  MINUTES = 1;
  SECONDS = 0;
  pf::RANDSEED = 777;
  QB_FLOP();
  EXPECT_EQ(PR, -2);
  EXPECT_EQ(stat(TEAM1, 1), 1);
  EXPECT_EQ(stat(TEAM1, 2), -2);
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, 0);
  EXPECT_EQ(pf::RANDSEED, 777u) << "no draw";
  EXPECT_EQ(clock_seconds(), 60) << "no running time";
}

TEST_F(RunTest, DeliberateSafetyPutsTheBallInThePlayersEndZone) {
  line_up(TEAM2, 104, 31, 1);
  const uint64_t start = host->now_ms();
  DELIBERATE_SAFETY();
  EXPECT_EQ(BALLPOSITION, 111);
  EXPECT_EQ(PR, 0);
  EXPECT_TRUE(shown("Deliberate Safety"));
  EXPECT_EQ(host->now_ms() - start, 750u);
  EXPECT_EQ(row(6), std::string(80, ' '));
  END_ZONE_CHECK();
  EXPECT_TRUE(SFTY);
  EXPECT_FALSE(TD);
}

}  // namespace
