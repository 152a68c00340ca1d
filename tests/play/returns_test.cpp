#include "play/returns.h"

#include "play/bookkeeping.h"
#include "tests/play/kick_kit.h"

namespace {

// The kick has come down: the kicking side still has the ball, PR holds the
// kick's length.
void kick_landed(POSSESSION_TYPE kicker, int16_t lands, int16_t length, int16_t sqb) {
  POSSESSION = kicker;
  DEFENDER = kicker == TEAM1 ? TEAM2 : TEAM1;
  FACTOR = TMOFFSET[kicker].MULTIPLIER;
  BALLPOSITION = lands;
  PR = length;
  SQB = sqb;
  LTG = 0;
  // What the kicking side measured before the kick.
  GET_DISTANCE_TO_GOAL_LINE();
}

// ---- Touchbacks and choices ----

struct Landing {
  const char* name;
  POSSESSION_TYPE kicker;
  int16_t lands, length, sqb;
  char answer;  // the player's key, or 0 when no prompt may appear
  std::vector<Draw> draws;
  int16_t ball_after;
  bool touchback;
};

class LandingTest : public KickTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingTest, EndZoneLandingsAndTheChoices) {
  const Landing& c = GetParam();
  kick_landed(c.kicker, c.lands, c.length, c.sqb);
  CHANCE_OF_FUMBLE = false;
  if (c.answer != 0) {
    answer_prompts({{"R  Return the ball", c.answer}});
  } else {
    answer_with(" ");
  }
  seed_draws(c.draws);
  RETURN_KICK();
  const POSSESSION_TYPE receiver = c.kicker == TEAM1 ? TEAM2 : TEAM1;
  EXPECT_EQ(POSSESSION, receiver);
  EXPECT_EQ(FACTOR, TMOFFSET[receiver].MULTIPLIER);
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(TBFLAG, c.touchback);
  EXPECT_EQ(shown("Touchback"), c.touchback);
  EXPECT_EQ(CHANCE_OF_FUMBLE, !c.touchback);
  EXPECT_EQ(shown("Select your option by letter."), c.answer != 0);
  EXPECT_FALSE(TD);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, LandingTest,
    ::testing::Values(
        // the player's kick into the computer's end zone, or onto its goal line
        Landing{"PlayerKickInComputersEndZone", TEAM2, 5, 70, 0, 0, {}, 30, true},
        Landing{"PlayerKickOnComputersGoalLine", TEAM2, 10, 65, 0, 0, {}, 30, true},
        // beyond the player's end line: no choice either
        Landing{"BeyondPlayersEndLine", TEAM1, 120, 75, 0, 0, {}, 90, true},
        // in the player's end zone the player is still asked
        Landing{"FairCatchInEndZone", TEAM1, 115, 70, 0, 'F', {}, 90, true},
        Landing{"BounceStaysInEndZone", TEAM1, 112, 67, 0, 'L', {draw_is(13, 0)}, 90, true},
        // an early-down punt return that does not get out
        Landing{"ReturnDoesNotGetOut",
                TEAM1,
                112,
                62,
                30,
                'R',
                {draw_in(100, 18, 99), draw_is(10, 5)},
                90,
                true},
        // a fair catch on the field stands where it is
        Landing{"FairCatchOnTheField", TEAM1, 109, 64, 0, 'F', {}, 109, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(KickTest, PlayerIsAskedWhereTheBallIsAndAnswersInEitherCase) {
  kick_landed(TEAM1, 90, 45, 0);
  answer_with("xf");
  RETURN_KICK();
  EXPECT_TRUE(shown("The ball is "));
  EXPECT_TRUE(shown("on your 20 yard line."));
  for (const char* line :
       {"Select your option by letter.", "F  Fair Catch", "L  Let it bounce", "R  Return the ball"})
    EXPECT_TRUE(shown(line)) << line;
  EXPECT_EQ(CH, 'F');
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(BALLPOSITION, 90);
  EXPECT_EQ(LTG, 90);
  EXPECT_FALSE(TBFLAG);
  EXPECT_TRUE(CHANCE_OF_FUMBLE);
}

// ---- Bounces ----

struct Bounce {
  POSSESSION_TYPE kicker;
  int16_t lands, length, sqb;
  int draw;
  int16_t ball_after;
  bool touchback;
};

class BounceTest : public KickTest, public ::testing::WithParamInterface<Bounce> {};

TEST_P(BounceTest, RollsOnThreeYardsAndUpToAFifthOfTheKick) {
  const Bounce& c = GetParam();
  kick_landed(c.kicker, c.lands, c.length, c.sqb);
  answer_prompts({{"R  Return the ball", 'L'}});
  seed_draws({draw_is(c.length / 5, c.draw)});
  RETURN_KICK();
  EXPECT_EQ(BOUNCE, c.draw + 3);
  // A touchback clears the window at once, before the bounce could be seen.
  if (!c.touchback) {
    EXPECT_TRUE(shown("The ball bounces " + std::to_string(c.draw + 3) + " yards."));
  }
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(TBFLAG, c.touchback);
}

INSTANTIATE_TEST_SUITE_P(Returns, BounceTest,
                         ::testing::Values(
                             // a 60-yard kick bounces 3 to 14 yards
                             Bounce{TEAM1, 100, 60, 0, 0, 103, false},
                             Bounce{TEAM1, 100, 60, 0, 11, 90, true},
                             Bounce{TEAM1, 95, 60, 0, 11, 109, false},
                             // the computer lets a punt inside its 10 roll
                             Bounce{TEAM2, 15, 50, 30, 0, 12, false},
                             Bounce{TEAM2, 15, 50, 30, 2, 30, true}));

struct ComputerChoice {
  int16_t lands, sqb;
  bool bounces;
};

class ComputerChoiceTest : public KickTest, public ::testing::WithParamInterface<ComputerChoice> {};

TEST_P(ComputerChoiceTest, LetsASquibOrAnEarlyPuntRollInsideItsTen) {
  const ComputerChoice& c = GetParam();
  kick_landed(TEAM2, c.lands, 50, c.sqb);
  answer_with(" ");
  if (c.bounces) {
    seed_draws({draw_is(10, 0)});
  } else {
    seed_draws({draw_is(100, 99), draw_is(10, 0)});
  }
  RETURN_KICK();
  EXPECT_EQ(CH, c.bounces ? 'L' : 'R');
  EXPECT_EQ(shown("The ball bounces"), c.bounces);
  EXPECT_EQ(shown("yard return."), !c.bounces);
  EXPECT_FALSE(shown("Select your option by letter."));
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ComputerChoiceTest,
    ::testing::Values(ComputerChoice{15, 20, true}, ComputerChoice{15, 30, true},
                      ComputerChoice{19, 30, true}, ComputerChoice{15, 5, false},
                      ComputerChoice{15, 0, false}, ComputerChoice{20, 30, false}));

// ---- How far returns go ----

// A return draw at or below 37 - SQB 30 + kr 40: the return goes on.
constexpr Draw CONTINUE = {100, 0, 47};

struct Breakaway {
  const char* name;
  POSSESSION_TYPE kicker;
  int16_t lands, length, sqb;
  int16_t ball_after;
  bool touchdown;
};

class BreakawayTest : public KickTest, public ::testing::WithParamInterface<Breakaway> {};

TEST_P(BreakawayTest, ReturnerBreaksFreeUpToTheLongestReturn) {
  const Breakaway& c = GetParam();
  kick_landed(c.kicker, c.lands, c.length, c.sqb);
  answer_prompts({{"R  Return the ball", 'R'}});
  // Five draws in a row at or below the bound: the sixth does not matter.
  const int bound = 37 - c.sqb + 10;
  const Draw on = draw_in(100, 0, bound);
  seed_draws({on, on, on, on, on, draw_in(100, 0, 99)});
  RETURN_KICK();
  const POSSESSION_TYPE receiver = c.kicker == TEAM1 ? TEAM2 : TEAM1;
  const int yards = std::abs(BALLPOSITION - c.lands);
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(TD, c.touchdown);
  EXPECT_EQ(P, 6);
  EXPECT_EQ(stat(receiver, 15), yards);
  EXPECT_EQ(TMOFFSET[receiver].MOMENTUM, yards / 5);
  EXPECT_TRUE(shown(std::to_string(yards) + " yard return."));
  EXPECT_EQ(clock_seconds(), 10 * 60 - yards / 5);
}

INSTANTIATE_TEST_SUITE_P(Returns, BreakawayTest,
                         ::testing::Values(
                             // deep kickoffs go all the way, measured to the receivers' goal line
                             Breakaway{"PlayerFromEndZone", TEAM1, 115, 70, 0, 10, true},
                             Breakaway{"ComputerFromItsTwo", TEAM2, 12, 63, 0, 110, true},
                             // a squib from the 35 stops 20 yards short, however far it went
                             Breakaway{"LongSquib", TEAM1, 105, 60, 20, 30, false},
                             Breakaway{"ShortSquib", TEAM1, 90, 45, 20, 30, false},
                             // an early-down punt: at most 5 yards more than the punt
                             Breakaway{"EarlyDownPunt", TEAM2, 30, 40, 30, 75, false}),
                         [](const auto& info) { return info.param.name; });

struct ReturnLength {
  const char* name;
  int16_t kr, sqb, length;
  std::vector<Draw> draws;
  int16_t yards;
};

class ReturnLengthTest : public KickTest, public ::testing::WithParamInterface<ReturnLength> {};

// The computer returns a punt that came down on its 30.
TEST_P(ReturnLengthTest, SegmentsLessTheTollAndTheKindOfKick) {
  const ReturnLength& c = GetParam();
  TMOFFSET[TEAM1].KR = c.kr;
  kick_landed(TEAM2, 40, c.length, c.sqb);
  answer_with(" ");
  seed_draws(c.draws);
  RETURN_KICK();
  EXPECT_EQ(stat(TEAM1, 15), c.yards);
  EXPECT_EQ(BALLPOSITION, 40 + c.yards);
  EXPECT_TRUE(shown(std::to_string(c.yards) + " yard return."));
  // A return of fewer than 5 yards takes no time.
  EXPECT_EQ(clock_seconds(), 10 * 60 - c.yards / 5);
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, c.yards / 5);
  EXPECT_FALSE(TD);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ReturnLengthTest,
    ::testing::Values(
        // kr 10, fourth-down punt: bound 42; two segments of random(10)
        ReturnLength{"TwoSegments",
                     10,
                     5,
                     40,
                     {draw_is(100, 30), draw_is(100, 50), draw_is(10, 7), draw_is(10, 9)},
                     11},
        // kr 16: each segment loses round(6/3) = 2
        ReturnLength{"TollOfTwo", 16, 5, 40, {draw_is(100, 99), draw_is(16, 15)}, 8},
        // kr 12: round(2/3) = 1, not 0
        ReturnLength{"TollRoundsUp", 12, 5, 40, {draw_is(100, 99), draw_is(12, 11)}, 5},
        // kr 5: round(-5/3) = -2, a bonus of 2
        ReturnLength{"NegativeToll", 5, 5, 40, {draw_is(100, 99), draw_is(5, 4)}, 1},
        // never below 0
        ReturnLength{"NoGain", 10, 5, 40, {draw_is(100, 99), draw_is(10, 2)}, 0},
        // an early-down punt: never more than the punt's length and 5 yards
        ReturnLength{
            "HeldToTheLongest",
            40,
            30,
            40,
            {CONTINUE, CONTINUE, CONTINUE, CONTINUE, draw_in(100, 48, 99), draw_in(40, 30, 39),
             draw_in(40, 30, 39), draw_in(40, 30, 39), draw_in(40, 30, 39), draw_in(40, 30, 39)},
            45}),
    [](const auto& info) { return info.param.name; });

}  // namespace
