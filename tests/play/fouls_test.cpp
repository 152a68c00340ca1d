#include "play/fouls.h"

#include "game/game.h"
#include "play/bookkeeping.h"
#include "play/kicks.h"
#include "tests/play/foul_kit.h"

namespace {

constexpr int WHISTLE_HZ = 2800;

// The row of page 0 holding the text, or 0.
int row_with(const std::string& text) {
  // Rows count from 1, which leaves 0 free to mean not found. The search goes row by row, so text
  // that wraps onto a second row has to be looked for in pieces.
  for (int r = 1; r <= 25; ++r)
    if (pf::page_row(0, r).find(text) != std::string::npos) return r;
  return 0;
}

// ---- The foul draw ----

enum Flag { NONE, DEAD, ROUGH, INTERFERENCE, LIVE, PERSONAL };

struct Draw {
  int a;  // random(240)
  int16_t play;
  Flag flag;
};

// WithParamInterface rather than TestWithParam, because PlayTest already brings in the googletest
// Test base and a second copy would make it ambiguous.
class FoulDrawTest : public PlayTest, public ::testing::WithParamInterface<Draw> {};

TEST_P(FoulDrawTest, OneFoulAtMostAndAFumbleOnlyOnAClearDraw) {
  const Draw& c = GetParam();
  OPLAY = c.play;
  DEADBALL_FOUL = ROUGHING_OCCURS = PASS_INTERFERENCE_OCCURS = LIVEBALL_FOUL = true;
  PERSONAL_FOUL_OCCURS = CHANCE_OF_FUMBLE = true;
  seed_draws({draw_is(240, c.a)});
  CHECK_FOR_PENALTY();
  EXPECT_EQ(DEADBALL_FOUL, c.flag == DEAD);
  EXPECT_EQ(ROUGHING_OCCURS, c.flag == ROUGH);
  EXPECT_EQ(PASS_INTERFERENCE_OCCURS, c.flag == INTERFERENCE);
  EXPECT_EQ(LIVEBALL_FOUL, c.flag == LIVE);
  EXPECT_EQ(PERSONAL_FOUL_OCCURS, c.flag == PERSONAL);
  EXPECT_EQ(CHANCE_OF_FUMBLE, c.a == 0 || c.a >= 21);
}

// The rows sit on the edges of the bands. Draws 1 to 6 give a dead-ball foul, 7 roughing, 8
// interference, 9 to 17 a live-ball foul and 18 to 20 a personal foul. The play matters as well: 8
// counts on plays 9 and 20 but not on 8 or 21, and 9 counts on play 20 but not on 21.
INSTANTIATE_TEST_SUITE_P(
    Fouls, FoulDrawTest,
    ::testing::Values(Draw{0, 1, NONE}, Draw{1, 1, DEAD}, Draw{6, 33, DEAD}, Draw{7, 33, ROUGH},
                      Draw{7, 34, NONE}, Draw{8, 9, INTERFERENCE}, Draw{8, 20, INTERFERENCE},
                      Draw{8, 8, NONE}, Draw{8, 21, NONE}, Draw{9, 1, LIVE}, Draw{17, 20, LIVE},
                      Draw{9, 21, NONE}, Draw{17, 33, NONE}, Draw{18, 33, PERSONAL},
                      Draw{20, 25, PERSONAL}, Draw{21, 1, NONE}, Draw{239, 33, NONE}));

// ---- Half the distance and enforcement ----

struct Half {
  POSSESSION_TYPE offender;
  int16_t ball, yards, enforced;
};

class HalfTheDistanceTest : public PlayTest, public ::testing::WithParamInterface<Half> {};

TEST_P(HalfTheDistanceTest, NeverMoreThanHalfWayToTheOffendersGoal) {
  const Half& c = GetParam();
  OFFEND = c.offender;
  BALLPOSITION = c.ball;
  PENALTY = c.yards;
  CHECK_DISTANCE();
  EXPECT_EQ(PENALTY, c.enforced);
}

// The limit is half the distance to the offender's own goal, rounded down. From 39 TEAM1 has 29
// yards behind it, so 15 becomes 14; from 40 it has 30 and the full 15 stands. At 11 or 109, one
// yard out, nothing is left to enforce.
INSTANTIATE_TEST_SUITE_P(Fouls, HalfTheDistanceTest,
                         ::testing::Values(Half{TEAM1, 30, 15, 10}, Half{TEAM1, 40, 15, 15},
                                           Half{TEAM1, 39, 15, 14}, Half{TEAM1, 12, 5, 1},
                                           Half{TEAM1, 11, 5, 0}, Half{TEAM2, 90, 15, 10},
                                           Half{TEAM2, 80, 15, 15}, Half{TEAM2, 81, 15, 14},
                                           Half{TEAM2, 109, 5, 0}));

struct Enforce {
  POSSESSION_TYPE has_ball, offender;
  int16_t yards;
  int16_t ball_after, ytg_after, momentum;
};

class EnforceTest : public PlayTest, public ::testing::WithParamInterface<Enforce> {};

TEST_P(EnforceTest, YardsTowardTheOffendersGoalAndMomentumToTheOtherSide) {
  const Enforce& c = GetParam();
  give_ball(c.has_ball, 50);
  OFFEND = c.offender;
  PENALTY = c.yards;
  IMPLEMENT_PENALTY();
  // A negative PENALTY counts by its size: the row with -5 must end exactly like the one with 5.
  EXPECT_EQ(PENALTY, std::abs(c.yards));
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(YTG, c.ytg_after);
  EXPECT_EQ(stat(c.offender, 10), 1);
  EXPECT_EQ(stat(c.offender, 11), std::abs(c.yards));
  // Read from the side with the ball, but the sign follows the offender: plus the yards when TEAM1
  // fouled, minus when TEAM2 did, whichever of them has the ball.
  EXPECT_EQ(TMOFFSET[c.has_ball].MOMENTUM, c.momentum);
  EXPECT_TRUE(CLOCKSTOPPED);
}

// The expected yards to go grow by the penalty when the offense fouls, 10 to 15 or 20, and stay at
// 10 when the defense does.
INSTANTIATE_TEST_SUITE_P(Fouls, EnforceTest,
                         ::testing::Values(Enforce{TEAM2, TEAM2, 5, 55, 15, -5},
                                           Enforce{TEAM2, TEAM1, 5, 45, 10, 5},
                                           Enforce{TEAM1, TEAM1, 10, 40, 20, 10},
                                           Enforce{TEAM1, TEAM2, 15, 65, 10, -15},
                                           Enforce{TEAM2, TEAM1, -5, 45, 10, 5}));

// ---- Dead-ball fouls ----

struct Dead {
  int side;  // random(2): 0 the offense
  int16_t ltg, down_after;
};

class DeadBallTest : public PlayTest, public ::testing::WithParamInterface<Dead> {};

TEST_P(DeadBallTest, FiveYardsBeforeTheSnapAndTheDownIsRepeated) {
  const Dead& c = GetParam();
  give_ball(TEAM2, 50);
  DOWN = 3;
  LTG = c.ltg;
  OPLAY = 13;
  DPLAY = 4;
  PR = 7;
  answer_with(" ");
  seed_draws({draw_is(2, c.side)});
  OFFSIDES();
  EXPECT_EQ(PR, 0);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(PENALTY, 5);
  EXPECT_TRUE(screen->sounded(WHISTLE_HZ));
  if (c.side == 0) {
    EXPECT_EQ(OFFEND, TEAM2);
    EXPECT_EQ(BALLPOSITION, 55);
    const int r = row_with("Illegal Procedure ");
    ASSERT_NE(r, 0);
    EXPECT_NE(pf::page_row(0, r + 1).find("Against Falcons"), std::string::npos);
  } else {
    EXPECT_EQ(OFFEND, TEAM1);
    EXPECT_EQ(BALLPOSITION, 45);
    EXPECT_NE(row_with("Offsides Against Ravens"), 0);
  }
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, c.down_after);
}

INSTANTIATE_TEST_SUITE_P(Fouls, DeadBallTest,
                         ::testing::Values(Dead{0, 40, 3}, Dead{1, 40, 3},
                                           // the defense's 5 yards reach the line to gain
                                           Dead{1, 45, 1}));

// ---- Live-ball fouls ----

struct Live {
  // Becomes the googletest case name through the lambda given at instantiation, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  POSSESSION_TYPE has_ball;
  // The ball is at the spot before the snap and the gain is not yet added. Taking the result moves
  // the ball by the gain; taking the penalty measures from the old spot.
  int16_t ball, ltg, down, gain;
  int yards_draw;  // random(25): 0-17 5 yards, 18-21 10, 22-24 15
  bool penalty_taken;
  int16_t ball_after;
};

class ComputerChoiceTest : public PlayTest, public ::testing::WithParamInterface<Live> {};

// The player fouled; the computer chooses.
TEST_P(ComputerChoiceTest, ComputerTakesWhatServesIt) {
  const Live& c = GetParam();
  give_ball(c.has_ball, c.ball);
  LTG = c.ltg;
  DOWN = c.down;
  PR = c.gain;
  DPLAY = 4;
  LIVEBALL_FOUL = true;
  answer_with(" ");
  seed_draws({draw_is(25, c.yards_draw), draw_is(2, 1)});
  LIVEBALLFOUL();
  EXPECT_EQ(OFFEND, TEAM2);
  EXPECT_TRUE(shown("Penalty against you on the"));
  EXPECT_TRUE(shown("I elect to take "));
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(PR, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  if (c.penalty_taken) {
    EXPECT_TRUE(shown("the penalty (" + std::to_string(PENALTY) + " yards)."));
    EXPECT_EQ(DPLAY, 0);
    EXPECT_EQ(stat(TEAM2, 10), 1);
  } else {
    EXPECT_TRUE(shown("the result of the play."));
    EXPECT_EQ(PENALTY, -1);
    EXPECT_EQ(DPLAY, 4);
    EXPECT_EQ(stat(TEAM2, 10), 0);
  }
}

// Each pair turns on one condition. With a first down at 62, a 5-yard penalty to 55 is declined
// but a 15-yard one to 65 is taken. When the player's offense fouls, a 6-yard gain is wiped out on
// first down but stands on third, and a 3-yard gain stands at 70 but not at 40, in the computer's
// half.
INSTANTIATE_TEST_SUITE_P(
    Fouls, ComputerChoiceTest,
    ::testing::Values(
        // the player's defense fouls on a 12-yard computer run for a first down
        Live{"FirstDownBeatsFive", TEAM1, 50, 60, 1, 12, 0, false, 62},
        Live{"FifteenBeatsTheFirstDown", TEAM1, 50, 60, 1, 12, 24, true, 65},
        Live{"TenBeatsAShorterFirstDown", TEAM1, 55, 60, 1, 7, 18, true, 65},
        Live{"ShortOfTheLineTakesThePenalty", TEAM1, 50, 60, 2, 3, 0, true, 55},
        // the player's offense fouls
        Live{"PastTheLineIsTakenAway", TEAM2, 50, 45, 1, 6, 0, true, 55},
        Live{"ShortGainStands", TEAM2, 70, 60, 1, 3, 0, false, 67},
        Live{"ThirdDownGainStands", TEAM2, 70, 60, 3, 6, 0, false, 64},
        Live{"GainOnFirstDownIsTakenAway", TEAM2, 70, 60, 1, 6, 0, true, 75},
        Live{"ShortGainInComputersHalf", TEAM2, 40, 30, 1, 3, 0, true, 45},
        Live{"TwoYardsInComputersHalf", TEAM2, 40, 30, 1, 2, 0, false, 38}),
    [](const auto& info) { return info.param.name; });

struct PlayerChoice {
  char key;
  int yards_draw;
  int16_t ball, shown_yards, ball_after;
};

class PlayerChoiceTest : public PlayTest, public ::testing::WithParamInterface<PlayerChoice> {};

// The computer's defense fouled on the player's 7-yard gain.
TEST_P(PlayerChoiceTest, PlayerPicksResultOrPenalty) {
  const PlayerChoice& c = GetParam();
  give_ball(TEAM2, c.ball);
  PR = 7;
  DPLAY = 4;
  answer_prompts({{"Select an option by number.", c.key}});
  seed_draws({draw_is(25, c.yards_draw), draw_is(2, 0)});
  LIVEBALLFOUL();
  EXPECT_EQ(OFFEND, TEAM1);
  const std::vector<std::string> lines{"Penalty on the Play.", "Select an option by number.",
                                       "1. Result of Play (7 yards).",
                                       "2. Penalty (" + std::to_string(c.shown_yards) + " yards)."};
  for (const std::string& line : lines) EXPECT_TRUE(shown(line)) << line;
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(DPLAY, c.key == '2' ? 0 : 4);
  EXPECT_EQ(PENALTY, c.key == '2' ? c.shown_yards : -1);
}

// In the last row draw 24 means 15 yards, but TEAM1 at 30 is 20 from its goal, so the menu must
// already offer 10 and the ball goes to 20.
INSTANTIATE_TEST_SUITE_P(Fouls, PlayerChoiceTest,
                         ::testing::Values(PlayerChoice{'1', 20, 50, 10, 43},
                                           PlayerChoice{'2', 20, 50, 10, 40},
                                           // half the distance is shown, not 15
                                           PlayerChoice{'2', 24, 30, 10, 20}));

// ---- Pass interference ----

struct Interference {
  POSSESSION_TYPE has_ball;
  int16_t ball, depth, yards, ball_after, ltg_after;
};

class InterferenceTest : public PlayTest, public ::testing::WithParamInterface<Interference> {};

TEST_P(InterferenceTest, AtTheSpotButNeverPastTheOneAndAFirstDown) {
  const Interference& c = GetParam();
  give_ball(c.has_ball, c.ball);
  DOWN = 3;
  DISTANCE = c.depth;
  DPLAY = 4;
  // Starts at 1 so that the 0 expected below shows the attempt being taken back; a pass wiped out
  // by the foul is not counted.
  TMOFFSET[c.has_ball].STATS[5] = 1;  // the pass play counted the attempt
  answer_with(" ");
  PASSINTERFERENCECHECK();
  const POSSESSION_TYPE defense = c.has_ball == TEAM1 ? TEAM2 : TEAM1;
  EXPECT_EQ(stat(c.has_ball, 5), 0);
  EXPECT_EQ(OFFEND, defense);
  EXPECT_EQ(PENALTY, c.yards);
  EXPECT_EQ(stat(defense, 11), c.yards);
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  // The line to gain is moved to the ball itself, which is what makes CHECK_FOR_FIRST_DOWN award
  // the first down whatever the distance was.
  EXPECT_EQ(LTG, c.ball_after);
  EXPECT_EQ(DPLAY, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_TRUE(screen->sounded(WHISTLE_HZ));
  // The yards follow on the window's first line, wrapping past its edge.
  EXPECT_TRUE(shown("Defensive Pass Interference.  "));
  EXPECT_TRUE(shown("yards and automatic first down"));
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(LTG, c.ltg_after);
}

// Half the distance does not apply here: from 30, with 20 yards to the goal, 19 are enforced.
// Depths of 25 and 20 would reach or pass the goal line at 10 and are cut to stop at 11, while 19
// lands there unaided. The new line to gain is ten yards on, or the goal line if that is nearer.
INSTANTIATE_TEST_SUITE_P(
    Fouls, InterferenceTest,
    ::testing::Values(
        // a 25-yard pattern from the 30: to the 1, first and goal
        Interference{TEAM2, 30, 25, 19, 11, 10}, Interference{TEAM2, 30, 20, 19, 11, 10},
        Interference{TEAM2, 30, 19, 19, 11, 10}, Interference{TEAM2, 60, 25, 25, 35, 25},
        Interference{TEAM1, 90, 25, 19, 109, 110}, Interference{TEAM1, 50, 20, 20, 70, 80}));

// ---- Personal fouls ----

struct Personal {
  POSSESSION_TYPE has_ball;
  int16_t ball, ltg;
  int offender;  // random(2)
  int16_t ball_after, down_after;
};

class PersonalFoulTest : public PlayTest, public ::testing::WithParamInterface<Personal> {};

TEST_P(PersonalFoulTest, FifteenYardsOnceAndTheDownCountedOnce) {
  const Personal& c = GetParam();
  give_ball(c.has_ball, c.ball);
  DOWN = 2;
  LTG = c.ltg;
  PR = 4;
  answer_with(" ");
  seed_draws({draw_is(2, c.offender)});
  PERSONALFOUL();
  const POSSESSION_TYPE offender = c.offender == 0 ? TEAM1 : TEAM2;
  EXPECT_EQ(OFFEND, offender);
  EXPECT_TRUE(shown("Personal foul by " + TMOFFSET[offender].TEAMNAME));
  EXPECT_TRUE(shown("15 yard penalty."));
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(stat(offender, 10), 1);
  EXPECT_EQ(PR, 0);
  EXPECT_EQ(PENALTY, 0);
  EXPECT_FALSE(PERSONAL_FOUL_OCCURS);
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, c.down_after);
}

// The down starts at 2. It becomes 1 when the enforced spot reaches the line, as with 35 against
// 40, and otherwise goes to 3, one step and not two.
INSTANTIATE_TEST_SUITE_P(Fouls, PersonalFoulTest,
                         ::testing::Values(Personal{TEAM2, 50, 40, 0, 35, 1},
                                           Personal{TEAM2, 50, 30, 0, 35, 3},
                                           Personal{TEAM2, 50, 40, 1, 65, 3},
                                           Personal{TEAM1, 50, 60, 1, 65, 1},
                                           // half the distance from the computer's 10
                                           Personal{TEAM1, 20, 30, 0, 15, 3}));

// A personal foul on the player's touchdown run is enforced after the return
// of the kickoff that follows, and only there.
TEST_F(PlayTest, PersonalFoulOnATouchdownIsEnforcedAfterTheKickoffOnce) {
  give_ball(TEAM2, 10);
  OPLAY = 1;
  TD = true;
  PERSONAL_FOUL_OCCURS = true;
  answer_prompts({{"2  Two Point conversion", '1'}, {"D  Deep Kick", 'D'}});
  seed_draws({draw_is(100, 50)});  // the extra point is good
  // A 45-yard kick to the computer's 20, run back 10, then the computer fouls.
  queue_clock({clock_for_draws(
      {draw_is(16, 0), draw_is(21, 0), draw_in(100, 48, 99), draw_is(10, 0), draw_is(2, 0)})});
  RESOLVE_TD_OR_SAFETY();
  EXPECT_EQ(TMOFFSET[TEAM2].SCORE[1], 7);
  EXPECT_TRUE(shown("Personal foul by Ravens"));
  EXPECT_EQ(POSSESSION, TEAM1);
  EXPECT_EQ(BALLPOSITION, 40 - 15);
  EXPECT_FALSE(PERSONAL_FOUL_OCCURS);
  EXPECT_EQ(stat(TEAM1, 10) + stat(TEAM2, 10), 1);
  // What the driver does next: no second enforcement, first and ten.
  EXPECT_FALSE(TD);
  CHECK_FOR_FIRST_DOWN();
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(LTG, 35);
}

// ---- Delay of game ----

struct Delay {
  POSSESSION_TYPE has_ball;
  int16_t ball, ltg, ball_after, down_after;
};

class DelayTest : public PlayTest, public ::testing::WithParamInterface<Delay> {};

TEST_P(DelayTest, FiveYardsAgainstThePlayerAndTheMenuAgain) {
  const Delay& c = GetParam();
  give_ball(c.has_ball, c.ball);
  DOWN = 2;
  LTG = c.ltg;
  PLAYCLOCK = 0;
  DPLAY = 4;  // the alignment on the player's defense screen
  VALIDPLAY = true;
  CH = 'A';
  answer_with(" ");
  DELAY_OF_GAME_PENALTY();
  EXPECT_EQ(BALLPOSITION, c.ball_after);
  EXPECT_EQ(DOWN, c.down_after);
  EXPECT_EQ(YTG, std::abs(BALLPOSITION - LTG));
  EXPECT_EQ(OFFEND, TEAM2);
  EXPECT_EQ(stat(TEAM2, 10), 1);
  // Five yards are booked in every row, including the one from 104, where the ball moves only 3.
  EXPECT_EQ(stat(TEAM2, 11), 5);
  // The computer's momentum changes only in the row where the penalty gives it a first down.
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, c.has_ball == TEAM1 && c.down_after == 1 ? -10 : 0);
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 0);
  EXPECT_EQ(PLAYCLOCK, 25);
  EXPECT_FALSE(VALIDPLAY);
  EXPECT_EQ(CH, 0);
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_TRUE(screen->sounded(WHISTLE_HZ));
  EXPECT_TRUE(shown("Delay of Game."));
  EXPECT_TRUE(shown("5 Yard Penalty."));
  EXPECT_TRUE(
      shown(c.has_ball == TEAM2 ? "Select a play by letter." : "Pick defense shift by number."));
}

// Rows 99, 100 and 104 test the limit near the player's goal at 110: 11 yards halve to 5, 10 to 5
// and 6 to 3. With the computer's ball at 56, five yards reach 61, past the line at 60, so the
// down becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Fouls, DelayTest,
    ::testing::Values(Delay{TEAM2, 50, 40, 55, 2}, Delay{TEAM2, 99, 89, 104, 2},
                      Delay{TEAM2, 100, 90, 105, 2}, Delay{TEAM2, 104, 94, 107, 2},
                      // the computer's ball: 5 yards can be a first down
                      Delay{TEAM1, 50, 60, 55, 2}, Delay{TEAM1, 56, 60, 61, 1}));

}  // namespace
