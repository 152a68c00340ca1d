// The play time, the first-down test and the ball's place in words.
#include "screen/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/testkit.h"

namespace {

class TextsTest : public GameTest {};

// ---- ELAPSED_TIME ----

struct TimeCase {
  const char* what;
  // Signed yards: negative is a loss, or a return that went backwards.
  int16_t play, pr;
  bool completion, blocked;
  int16_t bounce;
  bool intercepted;
  int16_t distance;
  bool fumbled;
  // The values expected in ACTIONTIME and from the call. They differ by an amount set by the play:
  // 17 - 9 = 8 for play 4, 12 - 7 = 5 for play 11.
  int16_t action, total;
};

// Ordinary runs expect 7 plus one per full 5 yards either way: 12 yards give 7 + 2 = 9, and a loss
// of 7 gives 7 + 1 = 8, not 6. Returns count by 8 yards and a loss shortens them: -20 gives 5 - 2
// = 3. At -60 that would be 5 - 7 = -2, and 4 is expected instead. A fumble adds 3, except after a
// blocked kick.
TEST_F(TextsTest, ElapsedTime) {
  const TimeCase cases[] = {
      {"12-yard Off Tackle", 4, 12, false, false, 0, false, 0, false, 9, 17},
      {"3-yard loss on a Dive", 1, -3, false, false, 0, false, 0, false, 7, 15},
      {"7-yard loss: -7 div 5 is -1", 1, -7, false, false, 0, false, 0, false, 8, 16},
      {"Screen losing 3", 11, -3, false, false, 0, false, 0, false, 7, 12},
      {"Shuttle Pass for 14", 12, 14, false, false, 0, false, 0, false, 9, 16},
      {"completed Bomb", 25, 45, true, false, 0, false, 0, false, 16, 24},
      {"incomplete Slant Pass", 13, 0, false, false, 0, false, 0, false, 0, 2},
      {"scramble for 8 on a Hook Pass", 21, 8, false, false, 0, false, 0, false, 0, 6},
      {"QB Sneak", 29, 2, false, false, 0, false, 0, false, 7, 11},
      {"QB Flop", 30, -2, false, false, 0, false, 0, false, 0, 5},
      {"Incl Pass", 32, 0, false, false, 0, false, 0, false, 0, 2},
      {"punt that bounces 6", 33, 40, false, false, 6, false, 0, false, 6, 10},
      {"punt that rolls back", 33, 40, false, false, -2, false, 0, false, 4, 8},
      {"place kick, whatever its length", 34, 52, false, false, 9, false, 0, false, 4, 8},
      {"interception at 6 returned 10", 20, 10, false, false, 0, true, 6, false, 7, 14},
      {"interception returned -4: -4 div 8 is 0", 20, -4, false, false, 0, true, 0, false, 5, 12},
      {"interception returned -20", 20, -20, false, false, 0, true, 0, false, 3, 10},
      {"interception far behind the line", 20, -60, false, false, 0, true, 0, false, 4, 11},
      {"fumble after a 5-yard Dive", 1, 5, false, false, 0, false, 0, true, 11, 19},
      {"fumbled interception return", 24, 16, false, false, 0, true, 8, true, 11, 19},
      {"blocked punt run back 16", 33, 16, false, true, 9, false, 0, false, 6, 10},
      {"blocked kick, fumble allowance lost", 34, 16, false, true, 0, false, 0, true, 6, 10},
      {"blocked kick lost 4: -4 div 8 is 0", 34, -4, false, true, 0, false, 0, false, 4, 8},
      {"blocked kick lost 40", 33, -40, false, true, 0, false, 0, false, 4, 8},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // These are globals that keep the last row's values, so each row sets all eight inputs, even
    // those its play ignores.
    OPLAY = c.play;
    PR = c.pr;
    COMPLETION = c.completion;
    BLOCKEDKICK = c.blocked;
    BOUNCE = c.bounce;
    PASSINTERCEPTED = c.intercepted;
    DISTANCE = c.distance;
    BALLFUMBLED = c.fumbled;
    // No row expects 99, so a call that left ACTIONTIME alone would fail even where 0 is expected.
    ACTIONTIME = 99;
    EXPECT_EQ(ELAPSED_TIME(), c.total);
    EXPECT_EQ(ACTIONTIME, c.action);
  }
}

TEST_F(TextsTest, ElapsedTimeTakesTheTableTimeNotTheWorkingCopy) {
  // The working copy's TIME holds the last play time, not the table's.
  OPLAY = 4;
  PR = 0;
  // Reading this 40 would give 47; the right sum is 8 for play 4 plus the base of 7 for a run of
  // no yards.
  TEMPOFFSETS.TIME = 40;
  EXPECT_EQ(ELAPSED_TIME(), 8 + 7);
}

// With play 0 even the base of 7 drops out, but a fumble still adds its 3.
TEST_F(TextsTest, ElapsedTimeWithoutAPlay) {
  OPLAY = 0;
  PR = 0;
  EXPECT_EQ(ELAPSED_TIME(), 0);
  BALLFUMBLED = true;
  EXPECT_EQ(ELAPSED_TIME(), 3);
}

// ---- FIRST_DOWN ----

struct FirstDownCase {
  POSSESSION_TYPE side;
  int16_t ltg, ball;
  bool reached;
};

// The sides drive in opposite directions, TEAM2 towards lower positions and TEAM1 towards higher:
// with LTG 50, a ball on 49 is a first down for TEAM2 but short for TEAM1.
TEST_F(TextsTest, FirstDownWhenTheBallIsOnOrPastTheLine) {
  const FirstDownCase cases[] = {
      {TEAM2, 50, 50, true},    {TEAM2, 50, 51, false}, {TEAM2, 50, 49, true},
      {TEAM2, 10, 10, true},    {TEAM2, 10, 11, false}, {TEAM1, 50, 50, true},
      {TEAM1, 50, 49, false},   {TEAM1, 50, 51, true},  {TEAM1, 110, 110, true},
      {TEAM1, 110, 109, false},
  };
  for (const FirstDownCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "side " << int(c.side) << " LTG " << c.ltg << " ball " << c.ball);
    POSSESSION = c.side;
    LTG = c.ltg;
    BALLPOSITION = c.ball;
    EXPECT_EQ(FIRST_DOWN(), c.reached);
  }
}

// ---- MESSAGE ----

struct PlaceCase {
  int16_t ball;
  const char* text;
};

// The goal lines lie at 10 and 110. The yard number is ball - 10 before midfield and 110 - ball
// after it, so 85 gives 25. The blanks that open the texts at 60 and 110 are part of what is
// expected.
TEST_F(TextsTest, BallPlaceInWords) {
  const PlaceCase cases[] = {
      {-5, ""},
      {0, ""},
      {1, "9 yards deep in my End Zone."},
      {5, "5 yards deep in my End Zone."},
      {8, "2 yards deep in my End Zone."},
      {9, "1 yard deep in my End Zone."},
      {10, "on my Goal Line."},
      {11, "on my 1 yard line."},
      {20, "on my 10 yard line."},
      {35, "on my 25 yard line."},
      {59, "on my 49 yard line."},
      {60, " on the 50 yard line."},
      {61, "on your 49 yard line."},
      {85, "on your 25 yard line."},
      {100, "on your 10 yard line."},
      {109, "on your 1 yard line."},
      {110, " on your goal line."},
      {111, "1 yard deep in your End Zone."},
      {112, "2 yards deep in the End Zone."},
      {115, "5 yards deep in the End Zone."},
      {119, "9 yards deep in the End Zone."},
      {120, ""},
      {200, ""},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.ball);
    BALLPOSITION = c.ball;
    // Stale text makes the empty rows meaningful: off the field MSG must be cleared, not just left
    // alone.
    MSG = "left from the last text";
    EXPECT_EQ(MESSAGE(), c.text);
    EXPECT_EQ(MSG, c.text);
  }
}

TEST_F(TextsTest, EveryPlaceFitsTheMessageLength) {
  // Runs past both ends, so the switch between empty and non-empty text is checked at 0/1 and
  // 119/120.
  for (int16_t ball = -10; ball <= 130; ++ball) {
    BALLPOSITION = ball;
    EXPECT_LE(MESSAGE().size(), 80u) << ball;
    const bool on_field = ball >= 1 && ball <= 119;
    EXPECT_EQ(MSG.empty(), !on_field) << ball;
  }
}

}  // namespace
