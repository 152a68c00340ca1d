#include "play/turnovers.h"

#include "data/plays.h"
#include "play/bookkeeping.h"
#include "tests/play/foul_kit.h"

namespace {

// ---- Interceptions ----

struct Odds {
  int16_t offset;
  int draw;  // random(98)
  bool intercepted;
};

class InterceptionOddsTest : public PlayTest, public ::testing::WithParamInterface<Odds> {};

// INT 3 and a play value of 7: the draw 1..98 plus OFFSET must be 10 or less.
TEST_P(InterceptionOddsTest, DrawPlusOffsetAgainstTheRatings) {
  const Odds& c = GetParam();
  give_ball(TEAM2, 50);
  TMOFFSET[TEAM2].INT = 3;
  TEMPOFFSETS = PLAYOFFSETS[13];
  ASSERT_EQ(TEMPOFFSETS.INTERCEPT, 7);
  OFFSET = c.offset;
  DISTANCE = 3;
  answer_with(" ");
  seed_draws({draw_is(98, c.draw)});
  CHECK_FOR_INTERCEPTION();
  EXPECT_EQ(J, c.draw + 1 + c.offset);
  EXPECT_EQ(PASSINTERCEPTED, c.intercepted);
  EXPECT_EQ(POSSESSION, c.intercepted ? TEAM1 : TEAM2);
  EXPECT_EQ(stat(TEAM2, 8), c.intercepted ? 1 : 0);
  if (!c.intercepted) {
    EXPECT_EQ(BALLPOSITION, 50);
    EXPECT_EQ(screen->clock_reads, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Turnovers, InterceptionOddsTest,
                         ::testing::Values(
                             // 10 draws in 98 with OFFSET 0
                             Odds{0, 0, true}, Odds{0, 9, true}, Odds{0, 10, false},
                             Odds{0, 97, false},
                             // a larger OFFSET makes them rarer, and at 10 there are none
                             Odds{5, 4, true}, Odds{5, 5, false}, Odds{10, 0, false},
                             // a smaller one more frequent
                             Odds{-5, 14, true}, Odds{-5, 15, false}));

struct Pick {
  const char* name;
  POSSESSION_TYPE passer;
  int16_t ball, depth;
  // A step2 of 0 means the return ends after step1, which must then be below 8.
  int step1, step2;  // broken-field steps of the return, 1..8 (8 runs on)
  int16_t ball_after;
  bool touchback;
  const char* text;
};

class InterceptionTest : public PlayTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(InterceptionTest, CaughtAtTheDepthOfThePassAndRunBack) {
  const Pick& c = GetParam();
  give_ball(c.passer, c.ball);
  const POSSESSION_TYPE picker = c.passer == TEAM1 ? TEAM2 : TEAM1;
  TMOFFSET[c.passer].INT = 100;
  TEMPOFFSETS = PLAYOFFSETS[22];
  DISTANCE = c.depth;
  PASS_INTERFERENCE_OCCURS = true;
  LIVEBALL_FOUL = true;
  PERSONAL_FOUL_OCCURS = true;
  CHANCE_OF_FUMBLE = true;
  answer_with(" ");
  seed_draws({draw_is(98, 0)});
  // OFFSET 0: each step is random(8) + 1, and only a step of 8 runs on.
  if (c.step2 == 0) {
    queue_clock({clock_for_draws({draw_is(8, c.step1 - 1)})});
  } else {
    queue_clock({clock_for_draws({draw_is(8, c.step1 - 1), draw_is(8, c.step2 - 1)})});
  }
  CHECK_FOR_INTERCEPTION();
  const int16_t run_back = static_cast<int16_t>(c.step1 + c.step2);
  EXPECT_TRUE(PASSINTERCEPTED);
  EXPECT_TRUE(shown("INTERCEPTION !!!"));
  EXPECT_TRUE(shown(c.text));
  EXPECT_EQ(POSSESSION, picker);
  EXPECT_EQ(FACTOR, TMOFFSET[picker].MULTIPLIER);
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(LTG, c.ball_after);
  EXPECT_EQ(TBFLAG, c.touchback);
  EXPECT_EQ(stat(c.passer, 8), 1);
  EXPECT_EQ(stat(picker, 16), run_back);
  EXPECT_EQ(TMOFFSET[c.passer].MOMENTUM, -30 * TMOFFSET[c.passer].MULTIPLIER);
  EXPECT_FALSE(PASS_INTERFERENCE_OCCURS);
  EXPECT_FALSE(LIVEBALL_FOUL);
  EXPECT_FALSE(PERSONAL_FOUL_OCCURS);
  EXPECT_FALSE(CHANCE_OF_FUMBLE);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_EQ(PR, 0);
  // The driver's end-zone check never makes an interception a safety.
  END_ZONE_CHECK();
  EXPECT_FALSE(SFTY);
}

// A catch behind the end line is not moved up to the line. From 25 a depth of 30 gives -5, and 12
// yards of return reach only 7, still short of the goal line at 10, so it is a touchback at 30.
// The far end mirrors this: 125 - 12 = 113, placed on 90.
INSTANTIATE_TEST_SUITE_P(
    Turnovers, InterceptionTest,
    ::testing::Values(
        Pick{"OneYard", TEAM2, 50, 10, 1, 0, 41, false, "The ball is run back 1 yard."},
        Pick{"FiveYards", TEAM2, 50, 10, 5, 0, 45, false, "The ball is run back 5 yards."},
        Pick{"ComputerPasses", TEAM1, 70, 16, 8, 3, 75, false, "The ball is run back 11 yards."},
        // caught in the intercepting side's own end zone and not brought out
        Pick{"InComputersEndZone", TEAM2, 20, 15, 3, 0, 30, true, "Touchback"},
        Pick{"InPlayersEndZone", TEAM1, 100, 15, 2, 0, 90, true, "Touchback"},
        // brought out of the end zone
        Pick{"BroughtOut", TEAM2, 20, 15, 8, 1, 14, false, "The ball is run back 9 yards."},
        // caught behind the end line: the return starts there
        Pick{"BehindTheEndLine", TEAM2, 25, 30, 8, 4, 30, true, "Touchback"},
        Pick{"BehindTheFarEndLine", TEAM1, 95, 30, 8, 4, 90, true, "Touchback"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayTest, InterceptionReturnedToTheGoalLineIsLeftThereForATouchdown) {
  give_ball(TEAM1, 20);
  TMOFFSET[TEAM1].INT = 100;
  TEMPOFFSETS = PLAYOFFSETS[13];
  DISTANCE = 5;
  answer_with(" ");
  seed_draws({draw_is(98, 0)});
  // 8 and 8 would be 16 yards: held at the 15 to the goal line.
  queue_clock({clock_for_draws({draw_is(8, 7), draw_is(8, 7)})});
  CHECK_FOR_INTERCEPTION();
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(BALLPOSITION, 10);
  EXPECT_TRUE(shown("The ball is run back 15 yards."));
  END_ZONE_CHECK();
  EXPECT_TRUE(TD);
  EXPECT_FALSE(SFTY);
}

// ---- Fumbles ----

struct Fumble {
  POSSESSION_TYPE carrier;
  // The limit is 3 + 2 = 5, so of the draws 0..64 the last that fumbles is 4 and the first that
  // does not is 5.
  int draw;      // random(65)
  int recovery;  // random(2): 0 the defense
  bool fumbled;
};

class FumbleTest : public PlayTest, public ::testing::WithParamInterface<Fumble> {};

// A Dive (fumble value 3) by a side with FUMBLE 2: 5 in 65, lost half the time.
TEST_P(FumbleTest, FiveInSixtyFiveAndLostHalfTheTime) {
  const Fumble& c = GetParam();
  give_ball(c.carrier, 60);
  OPLAY = 1;
  ASSERT_EQ(PLAYOFFSETS[1].FUMBLE, 3);
  TMOFFSET[c.carrier].FUMBLE = 2;
  PASS_INTERFERENCE_OCCURS = true;
  LIVEBALL_FOUL = true;
  PERSONAL_FOUL_OCCURS = true;
  answer_with(" ");
  seed_draws({draw_is(65, c.draw), draw_is(2, c.recovery)});
  FUMBLECHECK();
  const POSSESSION_TYPE other = c.carrier == TEAM1 ? TEAM2 : TEAM1;
  const int16_t sign = TMOFFSET[c.carrier].MULTIPLIER;
  EXPECT_EQ(BALLFUMBLED, c.fumbled);
  EXPECT_EQ(BALLPOSITION, 60);
  if (!c.fumbled) {
    EXPECT_EQ(POSSESSION, c.carrier);
    EXPECT_TRUE(PERSONAL_FOUL_OCCURS);
    EXPECT_FALSE(shown("FUMBLE"));
    return;
  }
  EXPECT_FALSE(PASS_INTERFERENCE_OCCURS);
  EXPECT_FALSE(LIVEBALL_FOUL);
  EXPECT_FALSE(PERSONAL_FOUL_OCCURS);
  EXPECT_TRUE(CLOCKSTOPPED);
  if (c.recovery == 0) {
    EXPECT_TRUE(shown("FUMBLE !!!         Turnover"));
    EXPECT_EQ(POSSESSION, other);
    EXPECT_EQ(LTG, 60);
    EXPECT_EQ(stat(c.carrier, 3), 1);
    EXPECT_EQ(TMOFFSET[c.carrier].MOMENTUM, -50 * sign);
  } else {
    EXPECT_TRUE(shown("FUMBLE !!!         Recovered"));
    EXPECT_EQ(POSSESSION, c.carrier);
    EXPECT_EQ(stat(c.carrier, 4), 1);
    EXPECT_EQ(TMOFFSET[c.carrier].MOMENTUM, -10 * sign);
  }
}

INSTANTIATE_TEST_SUITE_P(Turnovers, FumbleTest,
                         ::testing::Values(Fumble{TEAM2, 4, 0, true}, Fumble{TEAM2, 4, 1, true},
                                           Fumble{TEAM1, 0, 0, true}, Fumble{TEAM1, 0, 1, true},
                                           Fumble{TEAM2, 5, 0, false},
                                           Fumble{TEAM1, 64, 0, false}));

struct Spot {
  POSSESSION_TYPE carrier;
  int16_t ball, ball_after;
};

// A recovery on or beyond either goal line is pulled back to the nearest spot inside it, 11 or
// 109, whichever side carried the ball. So 3 becomes 11 and 114 becomes 109, while 11 and 109 stay
// put, and END_ZONE_CHECK finds neither a touchdown nor a safety.
class FumbleSpotTest : public PlayTest, public ::testing::WithParamInterface<Spot> {};

TEST_P(FumbleSpotTest, TheDefenseRecoversOnTheField) {
  const Spot& c = GetParam();
  give_ball(c.carrier, c.ball);
  OPLAY = 1;
  TMOFFSET[c.carrier].FUMBLE = 70;
  answer_with(" ");
  seed_draws({draw_is(65, 0), draw_is(2, 0)});
  FUMBLECHECK();
  EXPECT_EQ(POSSESSION, c.carrier == TEAM1 ? TEAM2 : TEAM1);
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(LTG, c.ball_after);
  END_ZONE_CHECK();
  EXPECT_FALSE(TD);
  EXPECT_FALSE(SFTY);
}

INSTANTIATE_TEST_SUITE_P(Turnovers, FumbleSpotTest,
                         ::testing::Values(Spot{TEAM2, 10, 11}, Spot{TEAM2, 110, 109},
                                           Spot{TEAM2, 114, 109}, Spot{TEAM1, 110, 109},
                                           Spot{TEAM1, 3, 11}, Spot{TEAM1, 11, 11},
                                           Spot{TEAM2, 109, 109}));

struct NoFumble {
  int16_t play, penalty;
};

class NoFumbleTest : public PlayTest, public ::testing::WithParamInterface<NoFumble> {};

// Kicks and the special plays never fumble, nor does a play with an enforced
// penalty: no draw is even made.
TEST_P(NoFumbleTest, NoDrawForPlaysThatCannotFumble) {
  const NoFumble& c = GetParam();
  give_ball(TEAM2, 50);
  OPLAY = c.play;
  PENALTY = c.penalty;
  TMOFFSET[TEAM2].FUMBLE = 70;
  // Set beforehand to show that a skipped check leaves the flag as it was instead of clearing it.
  BALLFUMBLED = true;
  // A draw would move the seed on, so finding 99 again afterwards means that none was made.
  pf::RANDSEED = 99;
  FUMBLECHECK();
  EXPECT_EQ(pf::RANDSEED, 99u);
  EXPECT_TRUE(BALLFUMBLED);
  EXPECT_EQ(POSSESSION, TEAM2);
}

// Plays 1 and 25 can fumble when PENALTY is 0, so in the last two cases it is the penalty alone
// that rules it out.
INSTANTIATE_TEST_SUITE_P(Turnovers, NoFumbleTest,
                         ::testing::Values(NoFumble{0, 0}, NoFumble{26, 0}, NoFumble{29, 0},
                                           NoFumble{32, 0}, NoFumble{33, 0}, NoFumble{34, 0},
                                           NoFumble{1, 5}, NoFumble{25, 15}));

TEST_F(PlayTest, RunsAndPassesCanFumble) {
  for (const int16_t play : {1, 12, 25}) {
    give_ball(TEAM2, 50);
    OPLAY = play;
    PENALTY = 0;
    TMOFFSET[TEAM2].FUMBLE = 70;
    answer_with(" ");
    seed_draws({draw_is(65, 0), draw_is(2, 1)});
    FUMBLECHECK();
    EXPECT_TRUE(BALLFUMBLED) << play;
  }
}

}  // namespace
