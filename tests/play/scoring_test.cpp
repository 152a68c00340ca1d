#include "play/scoring.h"

#include "data/tunes.h"
#include "play/bookkeeping.h"
#include "screen/scoreboard.h"
#include "tests/play/kick_kit.h"

namespace {

// The side has just carried the ball over the goal line it attacks.
void scored(POSSESSION_TYPE side) {
  POSSESSION = side;
  DEFENDER = side == TEAM1 ? TEAM2 : TEAM1;
  FACTOR = TMOFFSET[side].MULTIPLIER;
  BALLPOSITION = side == TEAM2 ? 8 : 112;
  LTG = side == TEAM2 ? 10 : 110;
  TD = true;
}

bool music_played() { return SONG == TOUCHDOWN_SONG; }

// Prompts of the try: the player's choice, the player's play and defense.
class TryTest : public KickTest {
 protected:
  void answer_try(char choice, char play = 'U') {
    answer_prompts({{"Select a play by letter.", play},
                    {"press any other key.", 'x'},
                    {"Pick defense shift by number.", '7'},
                    {"2  Two Point conversion", choice}});
  }
};

// ---- Touchdown and the kick ----

struct Kick {
  POSSESSION_TYPE scorer;
  int16_t quarter;
  int pat_draw;
  int16_t points;
};

class TouchdownKickTest : public TryTest, public ::testing::WithParamInterface<Kick> {};

TEST_P(TouchdownKickTest, SixPointsTheKickAndTheBallOnTheKickoffSpot) {
  const Kick& c = GetParam();
  scored(c.scorer);
  QUARTER = c.quarter;
  answer_try('1');
  seed_draws({draw_is(100, c.pat_draw)});
  TOUCHDOWN();
  EXPECT_EQ(TMOFFSET[c.scorer].SCORE[c.quarter], c.points);
  EXPECT_EQ(TMOFFSET[c.scorer].SCORE[5], c.points);
  EXPECT_EQ(cells(3, c.scorer == TEAM1 ? 43 : 69, c.scorer == TEAM1 ? 45 : 71),
            "  " + std::to_string(c.points));
  EXPECT_TRUE(shown("TOUCHDOWN!!!"));
  EXPECT_TRUE(shown(c.points == 7 ? "PAT Kick was good." : "PAT Kick missed."));
  EXPECT_EQ(TMOFFSET[c.scorer].MOMENTUM, 60 * TMOFFSET[c.scorer].MULTIPLIER);
  // The kick always takes 10 seconds.
  EXPECT_EQ(clock_seconds(), 10 * 60 - 10);
  EXPECT_EQ(music_played(), c.scorer == TEAM1);
  EXPECT_EQ(shown("Point After Try"), c.scorer == TEAM2);
  EXPECT_TRUE(TD);
  EXPECT_EQ(POSSESSION, c.scorer);
  EXPECT_EQ(BALLPOSITION, TMOFFSET[c.scorer].KICKSPOT);
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(YTG, 3);
}

INSTANTIATE_TEST_SUITE_P(Scoring, TouchdownKickTest,
                         ::testing::Values(Kick{TEAM2, 2, 3, 7}, Kick{TEAM2, 2, 2, 6},
                                           Kick{TEAM2, 1, 0, 7}, Kick{TEAM1, 3, 99, 7},
                                           Kick{TEAM1, 1, 2, 6}));

// ---- The computer's choice of try ----

struct ComputerTry {
  int16_t quarter, computer_before, player;
  bool for_two;
};

class ComputerTryTest : public TryTest, public ::testing::WithParamInterface<ComputerTry> {};

TEST_P(ComputerTryTest, GoesForTwoOnlyWhenStillBehindInTheFourthQuarter) {
  const ComputerTry& c = GetParam();
  scored(TEAM1);
  QUARTER = c.quarter;
  TMOFFSET[TEAM1].SCORE[1] = c.computer_before;
  TMOFFSET[TEAM2].SCORE[1] = c.player;
  UPDATE_SCORES();
  answer_try('1');
  TOUCHDOWN();
  EXPECT_EQ(shown("PAT Kick"), !c.for_two);
  EXPECT_EQ(shown("Point After Try was No Good.") || shown("Successful Two Point Try."), c.for_two);
  EXPECT_FALSE(shown("1  Place Kick"));
  // Whatever happened on the try, the computer kicks off from its 35.
  EXPECT_EQ(POSSESSION, TEAM1);
  EXPECT_EQ(DEFENDER, TEAM2);
  EXPECT_EQ(FACTOR, -1);
  EXPECT_EQ(BALLPOSITION, 45);
  EXPECT_TRUE(TD);
}

INSTANTIATE_TEST_SUITE_P(
    Scoring, ComputerTryTest,
    ::testing::Values(ComputerTry{4, 10, 20, true}, ComputerTry{4, 13, 20, true},
                      ComputerTry{4, 14, 20, false}, ComputerTry{4, 21, 20, false},
                      ComputerTry{3, 10, 20, false}, ComputerTry{1, 0, 30, false}));

// ---- The player's two-point try ----

struct NoGain {
  char key;
  int16_t play;
};

class NoGainTryTest : public TryTest, public ::testing::WithParamInterface<NoGain> {};

TEST_P(NoGainTryTest, PlaysThatGainNothingFail) {
  const NoGain& c = GetParam();
  scored(TEAM2);
  answer_try('2', c.key);
  TOUCHDOWN();
  EXPECT_EQ(OPLAY, c.play);
  EXPECT_TRUE(shown("Point After Try was No Good."));
  EXPECT_FALSE(shown("PAT Kick"));
  EXPECT_EQ(TMOFFSET[TEAM2].SCORE[1], 6);
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[5], 0);
  // 60 for the touchdown, 15 off for the failed try (not signed by FACTOR).
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 60 - 15);
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(BALLPOSITION, 75);
}

INSTANTIATE_TEST_SUITE_P(Scoring, NoGainTryTest,
                         ::testing::Values(NoGain{'U', 29}, NoGain{'W', 31}, NoGain{'X', 32},
                                           NoGain{'Y', 33}, NoGain{'Z', 34}));

// An interception on the try, run back the length of the field: two points for
// the computer, and then the player still kicks off.
TEST_F(TryTest, InterceptedTryReturnedAllTheWayScoresForTheDefense) {
  scored(TEAM2);
  // The player's huge momentum makes receivers open at once and the returns
  // long; no pass can be completed and every pass is picked off.
  TMOFFSET[TEAM2].MOMENTUM = 20000;
  TMOFFSET[TEAM2].COMPL = -100;
  TMOFFSET[TEAM2].INT = 300;
  answer_try('2', 'H');
  // The return reseeds from the clock: read it so that the run goes the
  // whole way to the goal line the intercepting side attacks.
  screen->oracle = []() -> std::optional<pf::TimeOfDay> {
    const int n = OFFSET + 8;
    const int goal = POSSESSION == TEAM2 ? BALLPOSITION - 10 : 110 - BALLPOSITION;
    return clock_where([&](uint32_t seed) {
      int pr = 0, step = 0;
      do {
        step = draw_from(seed, n) + 1;
        pr += step;
        if (pr > goal) pr = goal;
      } while (pr != goal && step >= 8);
      return pr == goal;
    });
  };
  TOUCHDOWN();
  EXPECT_EQ(OPLAY, 13);
  EXPECT_TRUE(PASSINTERCEPTED);
  EXPECT_TRUE(shown("INTERCEPTION !!!"));
  EXPECT_TRUE(shown("Successful Two Point Try."));
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[1], 2);
  EXPECT_EQ(TMOFFSET[TEAM2].SCORE[1], 6);
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[5], 2);
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, 30);
  // The touchdown side kicks off from its own 35, toward the goal it attacks.
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(DEFENDER, TEAM1);
  EXPECT_EQ(FACTOR, 1);
  EXPECT_EQ(BALLPOSITION, 75);
  EXPECT_TRUE(TD);
}

// ---- Safeties ----

struct Safety {
  POSSESSION_TYPE conceding;
  int16_t ball;
  int16_t spot;
};

class SafetyTest : public KickTest, public ::testing::WithParamInterface<Safety> {};

TEST_P(SafetyTest, TwoPointsForTheDefenseAndTheBallOnTheConcedersTwenty) {
  const Safety& c = GetParam();
  const POSSESSION_TYPE scorer = c.conceding == TEAM1 ? TEAM2 : TEAM1;
  POSSESSION = c.conceding;
  DEFENDER = scorer;
  FACTOR = TMOFFSET[c.conceding].MULTIPLIER;
  BALLPOSITION = c.ball;
  QUARTER = 3;
  SFTY = true;
  DPLAY = 4;
  SAFETY();
  EXPECT_EQ(TMOFFSET[scorer].SCORE[3], 2);
  EXPECT_EQ(TMOFFSET[scorer].SCORE[5], 2);
  EXPECT_EQ(TMOFFSET[c.conceding].SCORE[5], 0);
  EXPECT_EQ(TMOFFSET[c.conceding].MOMENTUM, -50 * TMOFFSET[c.conceding].MULTIPLIER);
  EXPECT_EQ(POSSESSION, c.conceding);
  EXPECT_EQ(BALLPOSITION, c.spot);
  EXPECT_TRUE(shown("SAFETY!!"));
  EXPECT_EQ(music_played(), c.conceding == TEAM1);
  EXPECT_FALSE(SFTY);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
}

INSTANTIATE_TEST_SUITE_P(Scoring, SafetyTest,
                         ::testing::Values(Safety{TEAM1, 8, 30}, Safety{TEAM1, 10, 30},
                                           Safety{TEAM2, 112, 90}, Safety{TEAM2, 110, 90}));

}  // namespace
