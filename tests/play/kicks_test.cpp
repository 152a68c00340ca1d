#include "play/kicks.h"

#include "data/plays.h"
#include "data/tunes.h"
#include "play/bookkeeping.h"
#include "tests/play/kick_kit.h"

namespace {

constexpr int KICK_WARBLE_HZ = 405;
constexpr int BUGLE_HZ = 880;
constexpr int WHISTLE_HZ = 2800;

// ---- Deep and squib kickoffs ----

struct KickLength {
  POSSESSION_TYPE kicker;
  int16_t spot;
  int16_t sqb;
  int first, second;  // the two draws
  int16_t length, lands;
};

class KickLengthTest : public KickTest, public ::testing::WithParamInterface<KickLength> {};

TEST_P(KickLengthTest, LengthComesFromTheClockAndStopsNineYardsDeep) {
  const KickLength& c = GetParam();
  give_ball(c.kicker, c.spot);
  SQB = c.sqb;
  pf::RANDSEED = 12345;  // the kick reseeds from the clock, whatever the seed was
  queue_clock({clock_for_draws({draw_is(16, c.first), draw_is(21 - c.sqb, c.second)})});
  DEEPKICK();
  EXPECT_EQ(PR, c.length);
  EXPECT_EQ(BALLPOSITION, c.lands);
  EXPECT_EQ(screen->clock_reads, 1);
  EXPECT_TRUE(shown(std::to_string(c.length) + " yard kick."));
  EXPECT_TRUE(screen->sounded(KICK_WARBLE_HZ));
}

INSTANTIATE_TEST_SUITE_P(
    Kicks, KickLengthTest,
    ::testing::Values(
        // deep from the player's 35: 65 yards to the goal line, at most 74
        KickLength{TEAM2, 75, 0, 15, 20, 74, 1}, KickLength{TEAM2, 75, 0, 14, 15, 74, 1},
        KickLength{TEAM2, 75, 0, 10, 14, 69, 6}, KickLength{TEAM2, 75, 0, 0, 0, 45, 30},
        KickLength{TEAM1, 45, 0, 15, 20, 74, 119},
        // from the computer's own 20 after a safety there is room for all 80
        KickLength{TEAM1, 30, 0, 15, 20, 80, 110},
        // squib: 45 to 60
        KickLength{TEAM1, 45, 20, 15, 0, 60, 105}, KickLength{TEAM2, 75, 20, 0, 0, 45, 30}));

// ---- The choice of kickoff ----

struct KickChoice {
  int16_t player_points, computer_points, quarter, minutes;
  char choice;
};

class ComputerKickChoiceTest : public KickTest, public ::testing::WithParamInterface<KickChoice> {};

TEST_P(ComputerKickChoiceTest, OnsideWhenTheDeficitCannotWaitForTheClock) {
  const KickChoice& c = GetParam();
  give_ball(TEAM1, 45);
  DEFENDER = TEAM1;
  TMOFFSET[TEAM2].SCORE[5] = c.player_points;
  TMOFFSET[TEAM1].SCORE[5] = c.computer_points;
  QUARTER = c.quarter;
  MINUTES = c.minutes;
  GET_KICK_OPTION();
  EXPECT_EQ(CH, c.choice);
  EXPECT_EQ(DEFENDER, TEAM2);
}

INSTANTIATE_TEST_SUITE_P(Deficits, ComputerKickChoiceTest,
                         ::testing::Values(
                             // 8 points is one touchdown: onside with fewer than 4 minutes left
                             KickChoice{8, 0, 4, 3, 'O'}, KickChoice{8, 0, 4, 4, 'D'},
                             // 14 points: fewer than 8
                             KickChoice{14, 0, 4, 7, 'O'}, KickChoice{14, 0, 4, 8, 'D'},
                             // the deficit in touchdowns is rounded, not cut: 11/7 is 2, 4/7 is 1
                             KickChoice{11, 0, 4, 7, 'O'}, KickChoice{4, 0, 4, 3, 'O'},
                             // 3 points is no touchdown; tied or ahead it kicks deep even at 0:00
                             KickChoice{3, 0, 4, 0, 'D'}, KickChoice{0, 0, 4, 0, 'D'},
                             KickChoice{0, 7, 4, 0, 'D'},
                             // the quarters left count 15 minutes each
                             KickChoice{28, 0, 3, 0, 'O'}, KickChoice{28, 0, 3, 1, 'D'}));

TEST_F(KickTest, PlayerPicksTheKickByLetterInEitherCase) {
  give_ball(TEAM2, 75);
  DEFENDER = TEAM2;
  answer_with("xxqs");
  GET_KICK_OPTION();
  EXPECT_EQ(CH, 'S');
  EXPECT_EQ(DEFENDER, TEAM1);
  for (const char* line : {"Select your kick by letter", "O  Onsides", "S  Squib", "D  Deep Kick"})
    EXPECT_TRUE(shown(line)) << line;
}

// ---- Onside kicks ----

struct Onside {
  POSSESSION_TYPE kicker;
  int16_t spot;
  int length_draw, recovery_draw;
  int16_t lands;
  POSSESSION_TYPE keeps;
};

class OnsideTest : public KickTest, public ::testing::WithParamInterface<Onside> {};

TEST_P(OnsideTest, TravelsTwelveToNineteenAndIsKeptFourTimesInTen) {
  const Onside& c = GetParam();
  give_ball(c.kicker, c.spot);
  answer_with(" ");
  queue_clock({clock_for_draws({draw_is(8, c.length_draw), draw_is(10, c.recovery_draw)})});
  ONSIDES_KICK();
  const bool kept = c.keeps == c.kicker;
  EXPECT_EQ(BALLPOSITION, c.lands);
  EXPECT_EQ(POSSESSION, c.keeps);
  EXPECT_EQ(FACTOR, TMOFFSET[c.keeps].MULTIPLIER);
  EXPECT_EQ(PR, 0);
  EXPECT_TRUE(shown("Onsides Kick travels "));
  EXPECT_TRUE(shown(std::to_string(c.length_draw + 12) + " yards."));
  EXPECT_EQ(shown("Onsides Kick Recovered."), kept);
  EXPECT_EQ(shown("Onsides Kick not recovered."), !kept);
  if (!kept) {
    EXPECT_EQ(LTG, c.lands);
  }
  // The bugle greets the computer's ball.
  EXPECT_EQ(screen->sounded(BUGLE_HZ), !kept && c.keeps == TEAM1);
}

INSTANTIATE_TEST_SUITE_P(Kicks, OnsideTest,
                         ::testing::Values(Onside{TEAM2, 75, 3, 3, 60, TEAM2},
                                           Onside{TEAM2, 75, 7, 4, 56, TEAM1},
                                           Onside{TEAM1, 45, 0, 9, 57, TEAM2},
                                           Onside{TEAM1, 45, 0, 0, 57, TEAM1}));

// ---- Whole kickoffs ----

TEST_F(KickTest, DeepKickIntoTheComputersEndZoneIsATouchbackWithNoChoice) {
  give_ball(TEAM2, 75);
  PERSONAL_FOUL_OCCURS = true;
  answer_prompts({{"D  Deep Kick", 'D'}});
  queue_clock({clock_for_draws({draw_is(16, 15), draw_is(21, 20)})});
  KICKOFF();
  EXPECT_EQ(POSSESSION, TEAM1);
  EXPECT_EQ(BALLPOSITION, 30);
  EXPECT_TRUE(TBFLAG);
  EXPECT_TRUE(shown("Touchback"));
  EXPECT_FALSE(shown("Select your option by letter."));
  EXPECT_EQ(DOWN, 0);
  EXPECT_EQ(LTG, 30);
  EXPECT_EQ(PR, 0);
  // After a touchback the foul is left for the driver's own check.
  EXPECT_TRUE(PERSONAL_FOUL_OCCURS);
  EXPECT_EQ(stat(TEAM1, 10) + stat(TEAM2, 10), 0);
}

// The computer kicks deep, the player runs it all the way back, kicks the
// extra point and kicks off into the computer's end zone.
TEST_F(KickTest, KickoffReturnedForATouchdownThenTheScorerKicksOff) {
  give_ball(TEAM1, 45);
  answer_prompts(
      {{"2  Two Point conversion", '1'}, {"D  Deep Kick", 'D'}, {"R  Return the ball", 'R'}});
  queue_clock({clock_for_draws({draw_is(16, 15), draw_is(21, 20),
                                // five returns in a row: the returner breaks free
                                draw_in(100, 0, 47), draw_in(100, 0, 47), draw_in(100, 0, 47),
                                draw_in(100, 0, 47), draw_in(100, 0, 47), draw_in(100, 0, 99),
                                draw_in(100, 3, 99)}),  // the extra point is good
               clock_for_draws({draw_is(16, 15), draw_is(21, 20)})});
  KICKOFF();
  EXPECT_TRUE(shown("74 yard kick."));
  // From 9 yards deep: 109 yards, possible only when the return is measured
  // to the receiving side's goal line.
  EXPECT_TRUE(shown("109 yard return."));
  EXPECT_EQ(stat(TEAM2, 15), 109);
  EXPECT_TRUE(shown("TOUCHDOWN!!!"));
  EXPECT_TRUE(shown("PAT Kick was good."));
  EXPECT_EQ(TMOFFSET[TEAM2].SCORE[1], 7);
  EXPECT_EQ(TMOFFSET[TEAM2].SCORE[5], 7);
  EXPECT_EQ(cells(3, 69, 71), "  7");
  EXPECT_EQ(SONG, TITLE_SONG);  // no music for the player's score
  // 21 seconds of return and 10 of the extra point
  EXPECT_EQ(clock_seconds(), 10 * 60 - 21 - 10);
  // Then the player's kickoff went into the computer's end zone.
  EXPECT_EQ(screen->clock_reads, 2);
  EXPECT_FALSE(TD);
  EXPECT_EQ(POSSESSION, TEAM1);
  EXPECT_EQ(BALLPOSITION, 30);
  EXPECT_EQ(DOWN, 0);
  EXPECT_EQ(LTG, 30);
}

// ---- Punts ----

TEST_F(KickTest, PuntPastTheEndLineIsATouchbackForTheReceivers) {
  give_ball(TEAM2, 50);
  DOWN = 4;
  answer_with(" ");
  seed_draws({draw_is(9, 8), draw_is(9, 8), draw_in(60, 2, 59)});
  PUNT_ATTEMPT();
  EXPECT_TRUE(shown("The punt travels 56 yards."));
  EXPECT_EQ(stat(TEAM2, 12), 1);
  EXPECT_EQ(stat(TEAM2, 13), 56);
  EXPECT_EQ(clock_seconds(), 10 * 60 - 7);
  EXPECT_EQ(POSSESSION, TEAM1);
  EXPECT_EQ(BALLPOSITION, 30);
  EXPECT_TRUE(TBFLAG);
  EXPECT_EQ(DOWN, 0);
  EXPECT_EQ(YTG, 10);
  EXPECT_EQ(LTG, 30);
  EXPECT_EQ(PR, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(SQB, 5);
}

struct PuntBlock {
  int16_t down;
  bool blocked;
};

class PuntBlockTest : public KickTest, public ::testing::WithParamInterface<PuntBlock> {};

TEST_P(PuntBlockTest, OnlyAFourthDownPuntCanBeBlocked) {
  const PuntBlock& c = GetParam();
  give_ball(TEAM2, 60);
  DOWN = c.down;
  LTG = 52;
  OPLAY = 33;
  answer_with(" ");
  // On fourth down the third draw blocks the kick; the block then moves the
  // ball 0 yards, the kicking side recovers and does not advance.
  seed_draws(
      {draw_is(9, 0), draw_is(9, 0), draw_is(60, 1), draw_is(17, 8), draw_is(2, 0), draw_is(2, 0)});
  PUNT_ATTEMPT();
  EXPECT_EQ(BLOCKEDKICK, c.blocked);
  EXPECT_EQ(shown("Blocked Kick !       Recovered."), c.blocked);
  if (c.blocked) {
    // The kicking side keeps its down and its line to gain: fourth down stays
    // fourth down, and the ball goes over on downs.
    EXPECT_EQ(stat(TEAM2, 12), 0);
    EXPECT_TRUE(RECOVERED);
    EXPECT_EQ(POSSESSION, TEAM2);
    EXPECT_EQ(BALLPOSITION, 60);
    EXPECT_EQ(DOWN, 4);
    EXPECT_EQ(LTG, 52);
    EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, -25);
  } else {
    EXPECT_EQ(stat(TEAM2, 12), 1);
    EXPECT_EQ(stat(TEAM2, 13), 40);
    EXPECT_EQ(POSSESSION, TEAM1);
    EXPECT_EQ(SQB, 30);
  }
  EXPECT_TRUE(CLOCKSTOPPED);
}

INSTANTIATE_TEST_SUITE_P(Downs, PuntBlockTest,
                         ::testing::Values(PuntBlock{3, false}, PuntBlock{4, true}));

struct Roughing {
  POSSESSION_TYPE kicker;
  int16_t spot, yards, after;
};

class RoughingTest : public KickTest, public ::testing::WithParamInterface<Roughing> {};

TEST_P(RoughingTest, RoughedPuntIsNotAPuntAndGivesAFirstDown) {
  const Roughing& c = GetParam();
  give_ball(c.kicker, c.spot);
  DOWN = 4;
  OPLAY = 33;
  DPLAY = 7;
  ROUGHING_OCCURS = true;
  answer_with(" ");
  pf::RANDSEED = 777;
  PUNT_ATTEMPT();
  // The two length draws are made all the same, and nothing more.
  uint32_t seed = 777;
  draw_from(seed, 9);
  draw_from(seed, 9);
  EXPECT_EQ(pf::RANDSEED, seed);
  const POSSESSION_TYPE receiver = c.kicker == TEAM1 ? TEAM2 : TEAM1;
  EXPECT_EQ(stat(c.kicker, 12), 0);
  EXPECT_EQ(stat(c.kicker, 13), 0);
  EXPECT_EQ(OFFEND, receiver);
  EXPECT_EQ(stat(receiver, 10), 1);
  EXPECT_EQ(stat(receiver, 11), c.yards);
  EXPECT_EQ(POSSESSION, c.kicker);
  EXPECT_EQ(BALLPOSITION, c.after);
  EXPECT_EQ(LTG, c.after);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_TRUE(shown("Roughing the kicker.  15"));
  // The right-hand window is one column narrower: the full stop may wrap.
  EXPECT_TRUE(shown("yards and automatic first down"));
  EXPECT_TRUE(screen->sounded(WHISTLE_HZ));
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(POSSESSION, c.kicker);
}

INSTANTIATE_TEST_SUITE_P(Kicks, RoughingTest,
                         ::testing::Values(Roughing{TEAM2, 70, 15, 55}, Roughing{TEAM1, 50, 15, 65},
                                           // half the distance to the receivers' goal line
                                           Roughing{TEAM2, 20, 5, 15}));

TEST_F(KickTest, PersonalFoulOnAPuntReturnIsEnforcedOnce) {
  give_ball(TEAM1, 40);
  DOWN = 4;
  OPLAY = 33;
  PERSONAL_FOUL_OCCURS = true;
  answer_prompts({{"R  Return the ball", 'F'}});
  // 56-yard punt, not blocked; the computer commits the foul.
  seed_draws({draw_is(9, 8), draw_is(9, 8), draw_in(60, 2, 59), draw_is(2, 0)});
  PUNT_ATTEMPT();
  EXPECT_TRUE(shown("Personal foul by Comets"));
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(BALLPOSITION, 96 - 15);
  EXPECT_EQ(stat(TEAM1, 10), 1);
  EXPECT_EQ(stat(TEAM1, 11), 15);
  EXPECT_FALSE(PERSONAL_FOUL_OCCURS);
  EXPECT_EQ(PENALTY, 0);
  EXPECT_EQ(DOWN, 0);
  EXPECT_EQ(YTG, 10);
  EXPECT_EQ(LTG, 81);
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(LTG, 71);
  EXPECT_EQ(stat(TEAM1, 10), 1);
}

// ---- Field goals ----

struct FieldGoal {
  POSSESSION_TYPE kicker;
  int16_t spot;
  int distance_draw;
  bool good;
};

class FieldGoalTest : public KickTest, public ::testing::WithParamInterface<FieldGoal> {};

// At 0:00 of the fourth quarter, so that no kickoff follows.
TEST_P(FieldGoalTest, GoodWhenTheDrawIsWithinTheRatingLessTheDistance) {
  const FieldGoal& c = GetParam();
  give_ball(c.kicker, c.spot);
  const int16_t yards_out = c.kicker == TEAM2 ? c.spot - 10 : 110 - c.spot;
  QUARTER = 4;
  MINUTES = 0;
  answer_with(" ");
  seed_draws({draw_is(50, c.distance_draw), draw_in(50, 2, 49)});
  FIELD_GOAL_ATTEMPT();
  const POSSESSION_TYPE other = c.kicker == TEAM1 ? TEAM2 : TEAM1;
  EXPECT_EQ(DISTANCE, c.distance_draw + 1);
  EXPECT_EQ(TMOFFSET[c.kicker].SCORE[4], c.good ? 3 : 0);
  EXPECT_EQ(shown(std::to_string(yards_out + 16) + " yard kick was good."), c.good);
  EXPECT_EQ(shown("Kick was no good"), !c.good);
  EXPECT_EQ(POSSESSION, c.good ? c.kicker : other);
  if (c.good) {
    EXPECT_EQ(BALLPOSITION, TMOFFSET[c.kicker].KICKSPOT);
  }
  EXPECT_FALSE(BLOCKEDKICK);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(YTG, 10);
}

INSTANTIATE_TEST_SUITE_P(Kicks, FieldGoalTest,
                         ::testing::Values(
                             // FG 50 from 20 yards out: good on draws 0 to 29, 30 times in 50
                             FieldGoal{TEAM2, 30, 29, true}, FieldGoal{TEAM2, 30, 30, false},
                             FieldGoal{TEAM1, 90, 29, true}, FieldGoal{TEAM1, 90, 30, false},
                             // from 50 yards out never
                             FieldGoal{TEAM2, 60, 0, false}, FieldGoal{TEAM1, 60, 0, false}));

struct Miss {
  POSSESSION_TYPE kicker;
  int16_t spot, ball_after;
};

class MissedFieldGoalTest : public KickTest, public ::testing::WithParamInterface<Miss> {};

TEST_P(MissedFieldGoalTest, DefendersTakeOverAtTheirTwentyOrAtTheSpot) {
  const Miss& c = GetParam();
  give_ball(c.kicker, c.spot);
  answer_with(" ");
  seed_draws({draw_is(50, 49), draw_in(50, 2, 49)});
  FIELD_GOAL_ATTEMPT();
  EXPECT_EQ(POSSESSION, c.kicker == TEAM1 ? TEAM2 : TEAM1);
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(LTG, c.ball_after);
  EXPECT_EQ(TMOFFSET[c.kicker].SCORE[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Kicks, MissedFieldGoalTest,
                         ::testing::Values(Miss{TEAM2, 25, 30}, Miss{TEAM2, 29, 30},
                                           Miss{TEAM2, 30, 30}, Miss{TEAM2, 45, 45},
                                           Miss{TEAM1, 95, 90}, Miss{TEAM1, 91, 90},
                                           Miss{TEAM1, 80, 80}));

class FieldGoalKickoffTest : public KickTest, public ::testing::WithParamInterface<int16_t> {};

// The computer kicks a field goal with 0:00 on the clock.
TEST_P(FieldGoalKickoffTest, NoKickoffAtTheEndOfAHalf) {
  const int16_t quarter = GetParam();
  const bool kicks_off = quarter == 1 || quarter == 3;
  give_ball(TEAM1, 90);
  QUARTER = quarter;
  MINUTES = 0;
  answer_prompts({{"R  Return the ball", 'F'}});
  seed_draws({draw_is(50, 0), draw_in(50, 2, 49)});
  queue_clock({clock_for_draws({draw_is(16, 0), draw_is(21, 0)})});
  FIELD_GOAL_ATTEMPT();
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[quarter], 3);
  EXPECT_TRUE(shown("36 yard kick was good."));
  EXPECT_TRUE(screen->sounded(BUGLE_HZ));
  EXPECT_EQ(shown("45 yard kick."), kicks_off);
  if (kicks_off) {
    // A fair catch at the player's 20.
    EXPECT_EQ(POSSESSION, TEAM2);
    EXPECT_EQ(BALLPOSITION, 90);
    EXPECT_EQ(DOWN, 0);
  } else {
    EXPECT_EQ(POSSESSION, TEAM1);
    EXPECT_EQ(BALLPOSITION, 45);
    EXPECT_EQ(screen->clock_reads, 0);
    EXPECT_FALSE(CHANCE_OF_FUMBLE);
  }
  EXPECT_EQ(YTG, 10);
}

INSTANTIATE_TEST_SUITE_P(Quarters, FieldGoalKickoffTest, ::testing::Values(1, 2, 3, 4));

struct GoalMomentum {
  POSSESSION_TYPE kicker;
  int16_t spot, change;
};

class FieldGoalMomentumTest : public KickTest,
                              public ::testing::WithParamInterface<GoalMomentum> {};

// Settling for three from inside the 10 costs momentum; a longer kick earns it
// (both in the kicking side's own sense of FACTOR).
TEST_P(FieldGoalMomentumTest, MomentumByWhereTheKickWasMade) {
  const GoalMomentum& c = GetParam();
  give_ball(c.kicker, c.spot);
  QUARTER = 4;
  MINUTES = 0;
  answer_with(" ");
  seed_draws({draw_is(50, 0), draw_in(50, 2, 49)});
  FIELD_GOAL_ATTEMPT();
  EXPECT_EQ(TMOFFSET[c.kicker].SCORE[4], 3);
  EXPECT_EQ(TMOFFSET[c.kicker].MOMENTUM, c.change);
}

INSTANTIATE_TEST_SUITE_P(Kicks, FieldGoalMomentumTest,
                         ::testing::Values(GoalMomentum{TEAM2, 19, -10},
                                           GoalMomentum{TEAM2, 20, 10},
                                           GoalMomentum{TEAM1, 101, 10},
                                           GoalMomentum{TEAM1, 100, -10}));

// ---- Blocked kicks ----

struct Block {
  int yards_draw;  // PR := 8 - draw
  int recovery, advance;
  int advance_draw;  // the broken-field step after an advance
  POSSESSION_TYPE holder;
  int16_t ball, ltg;
};

class BlockedFieldGoalTest : public KickTest, public ::testing::WithParamInterface<Block> {};

TEST_P(BlockedFieldGoalTest, RecoveredByEitherSideAndMaybeAdvanced) {
  const Block& c = GetParam();
  give_ball(TEAM2, 40);
  DOWN = 4;
  LTG = 35;
  OPLAY = 34;
  answer_with(" ");
  seed_draws({draw_is(50, 10), draw_is(50, 1), draw_is(17, c.yards_draw), draw_is(2, c.recovery),
              draw_is(2, c.advance)});
  queue_clock({clock_for_draws({draw_is(8, c.advance_draw)})});
  FIELD_GOAL_ATTEMPT();
  EXPECT_TRUE(BLOCKEDKICK);
  EXPECT_TRUE(shown("Blocked Kick !       "));
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, -25);
  EXPECT_EQ(POSSESSION, c.holder);
  EXPECT_EQ(RECOVERED, c.recovery == 0);
  // An advance clears the message line before the next pause.
  if (c.advance == 0) {
    EXPECT_TRUE(shown(c.recovery == 0 ? "Blocked Kick !       Recovered."
                                      : "Blocked Kick !       Turnover"));
  }
  EXPECT_EQ(BALLPOSITION, c.ball);
  EXPECT_EQ(LTG, c.ltg);
  EXPECT_EQ(DOWN, 4);
  EXPECT_EQ(PR, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  if (c.advance == 1) {
    EXPECT_TRUE(shown("The ball is advanced " + std::to_string(c.advance_draw + 1) + " yards."));
  } else {
    EXPECT_FALSE(shown("The ball is advanced"));
  }
  // 3 + 2 seconds before the kick, then the play's time, the block's and 5
  // more; the change of possession has already set the block's yards to 0.
  const int block_yards = c.recovery == 0 ? 8 - c.yards_draw : 0;
  const int advanced = c.advance == 1 ? c.advance_draw + 1 : 0;
  const int blocked_time = PLAYOFFSETS[34].TIME + (c.advance == 1 ? advanced : block_yards) / 8 + 4;
  EXPECT_EQ(clock_seconds(), 10 * 60 - 5 - blocked_time - 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kicks, BlockedFieldGoalTest,
    ::testing::Values(
        // kickers recover 8 yards back and stay put: line to gain and down kept
        Block{16, 0, 0, 0, TEAM2, 48, 35},
        // the defense recovers: its line to gain is where it took the ball
        Block{16, 1, 0, 0, TEAM1, 48, 48},
        // ... and runs it 5 yards back the other way
        Block{16, 1, 1, 4, TEAM1, 53, 53},
        // kickers recover 8 yards forward and run on 3: the line to gain stays
        Block{0, 0, 1, 2, TEAM2, 29, 35}));

}  // namespace
