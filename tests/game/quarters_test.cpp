/*
 * Runs END_OF_QUARTER and GET_OPTIONS with scripted keys, then checks the globals, screen cells
 * and recorded frames they leave behind. A test sets QUARTER and the ball, queues keys with
 * answers, makes the call and reads the results back. The game state is global and END_OF_QUARTER
 * advances QUARTER and refills the clock, so the looping tests set both again and clear
 * screen->frames for each case. The number of keys left over tells a pause, which leaves its key
 * waiting, from the option prompt, which consumes the key it accepts.
 */
#include "game/quarters.h"

#include "platform/console.h"
#include "screen/scoreboard.h"
#include "tests/game/game_kit.h"

namespace {

class QuarterEnd : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    MINUTES = 0;
    SECONDS = 0;
  }
  // Reads five cells of row 2; seconds below ten are padded with a blank, so a full quarter reads
  // "15: 0" and not "15:00".
  std::string clock_cells() const { return cells(2, 18, 22); }
};

// After the first and the third quarter the series goes on where it stood.
TEST_F(QuarterEnd, FirstAndThirdQuarterEndWithATvTimeOut) {
  for (int16_t ended : {1, 3}) {
    SCOPED_TRACE(ended);
    screen->frames.clear();
    give_ball(TEAM1, 35);
    QUARTER = ended;
    MINUTES = 0;
    SECONDS = 0;
    DOWN = 3;
    LTG = 41;
    YTG = 6;
    OPLAY = 14;
    // The half-time cut would turn 245 into 12, so finding 245 again below shows that the cut did
    // not run.
    TMOFFSET[TEAM1].MOMENTUM = 245;
    CTO() = '1';
    PTO() = '2';
    CLOCKSTOPPED = false;
    answers("x");
    // The key is due one second from now; a pause that returned without waiting would leave the
    // clock short of this time.
    const uint64_t key_at = host->now_ms() + 1000;
    END_OF_QUARTER();

    // The pause waited for its key and left it waiting.
    EXPECT_GE(host->now_ms(), key_at);
    EXPECT_EQ(host->keys_left(), 1u);
    EXPECT_TRUE(shown("End of Quarter"));
    EXPECT_TRUE(shown("Officials call a TV time out."));
    EXPECT_TRUE(shown("Press any key to continue."));
    EXPECT_FALSE(shown("Halftime"));
    EXPECT_EQ(QUARTER, ended + 1);
    // chr takes the column first and then the row, the reverse of cells. The digit is '2' after
    // the first quarter and '4' after the third.
    EXPECT_EQ(chr(7, 2), '0' + ended + 1);
    EXPECT_EQ(MINUTES, 15);
    EXPECT_EQ(SECONDS, 0);
    EXPECT_EQ(clock_cells(), "15: 0");
    EXPECT_TRUE(CLOCKSTOPPED);
    EXPECT_FALSE(GAME_OVER);
    EXPECT_EQ(POSSESSION, TEAM1);
    EXPECT_EQ(FACTOR, -1);
    EXPECT_EQ(BALLPOSITION, 35);
    EXPECT_EQ(DOWN, 3);
    EXPECT_EQ(LTG, 41);
    EXPECT_EQ(YTG, 6);
    EXPECT_EQ(OPLAY, 14);
    EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, 245);
    EXPECT_EQ(CTO(), '1');
    EXPECT_EQ(PTO(), '2');
  }
}

TEST_F(QuarterEnd, HalfTimeCutsMomentumAndTheComputerReceives) {
  QUARTER = 2;
  // Both values fit a twentieth with the fraction dropped: 12.25 becomes 12 and -12.5 becomes -12.
  // Rounding halves away from zero would give -13 for the second.
  TMOFFSET[TEAM2].MOMENTUM = 245;
  TMOFFSET[TEAM1].MOMENTUM = -250;
  give_ball(TEAM1, 33);
  DOWN = 4;
  YTG = 2;
  OPLAY = 7;
  CTO() = '0';
  PTO() = '1';
  // OPTIONS names the side that holds the choice at half time. With TEAM1 the computer decides
  // without a prompt.
  OPTIONS = TEAM1;
  answers("xy");
  const uint64_t last_key_at = host->now_ms() + 2000;
  END_OF_QUARTER();

  // Each of the two pauses waited for a key of its own.
  EXPECT_GE(host->now_ms(), last_key_at);
  // The second pause discards the 'x' left by the first and waits for 'y', which then stays in the
  // queue.
  EXPECT_EQ(host->keys_left(), 1u);
  EXPECT_TRUE(shown("Halftime"));
  EXPECT_TRUE(shown("I will receive."));
  EXPECT_FALSE(shown("Select your option by letter."));
  EXPECT_FALSE(shown("End of Quarter"));
  EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, 12);
  EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, -12);
  EXPECT_EQ(QUARTER, 3);
  EXPECT_EQ(chr(7, 2), '3');
  EXPECT_EQ(clock_cells(), "15: 0");
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_EQ(OPLAY, 0);
  EXPECT_EQ(DOWN, 1);
  EXPECT_EQ(YTG, 10);
  // The player kicks off from his kickoff spot.
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(BALLPOSITION, 75);
  EXPECT_EQ(FACTOR, 1);
  EXPECT_EQ(FIELDPOINTER, 40);  // the field half of the kickoff spot is shown
  EXPECT_EQ(CTO(), '3');
  EXPECT_EQ(PTO(), '3');
  // The text window is the whole screen again, the cursor on the message line.
  EXPECT_EQ(pf::window_left(), 1);
  EXPECT_EQ(pf::window_top(), 1);
  EXPECT_EQ(pf::window_right(), 80);
  EXPECT_EQ(pf::window_bottom(), 25);
  EXPECT_EQ(pf::wherey(), 6);
  EXPECT_FALSE(GAME_OVER);
}

// The player won the toss and deferred: he chooses at half time.
TEST_F(QuarterEnd, HalfTimeAsksThePlayerWhoDeferred) {
  // In "xqR" the 'x' ends the pause, the prompt throws it away, 'q' is ignored and 'R' is taken.
  // Receiving makes TEAM1 the kicker. The two spots mirror each other: 45 is 35 yards from the
  // goal line at 10, and 75 is 35 yards from the one at 110.
  const struct {
    std::string keys;
    POSSESSION_TYPE kicker;
    int16_t spot, factor;
  } cases[] = {
      {"xqR", TEAM1, 45, -1},
      {"xr", TEAM1, 45, -1},
      {"x?k", TEAM2, 75, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    screen->frames.clear();
    QUARTER = 2;
    MINUTES = 0;
    SECONDS = 0;
    OPTIONS = TEAM2;
    give_ball(TEAM2, 20);
    answers(c.keys);
    END_OF_QUARTER();
    EXPECT_EQ(host->keys_left(), 0u);
    EXPECT_TRUE(shown("Select your option by letter."));
    EXPECT_TRUE(shown("K  Kickoff"));
    EXPECT_TRUE(shown("R  Receive"));
    EXPECT_FALSE(shown("I will receive."));
    EXPECT_EQ(POSSESSION, c.kicker);
    EXPECT_EQ(BALLPOSITION, c.spot);
    EXPECT_EQ(FACTOR, c.factor);
    EXPECT_EQ(OPTIONS, TEAM2);
  }
}

TEST_F(QuarterEnd, FourthQuarterEndsTheGameEvenWhenTied) {
  QUARTER = 4;
  // SCORE is read from index 1: four quarters, then the total at index 5, which is 10 for both
  // sides here.
  TMOFFSET[TEAM1].SCORE = {7, 0, 3, 0, 10};
  TMOFFSET[TEAM2].SCORE = {0, 10, 0, 0, 10};
  give_ball(TEAM2, 44);
  DOWN = 2;
  pf::window(1, 1, 80, 25);
  pf::gotoxy(7, 2);
  pf::write("4");
  END_OF_QUARTER();  // no key is asked for
  EXPECT_TRUE(GAME_OVER);
  // QUARTER still moves on to 5 and the clock is refilled, so GAME_OVER is what marks the end.
  EXPECT_EQ(QUARTER, 5);
  EXPECT_EQ(chr(7, 2), '4');  // the scoreboard keeps the last quarter
  EXPECT_EQ(clock_cells(), "15: 0");
  EXPECT_FALSE(shown("End of Quarter"));
  EXPECT_FALSE(shown("Halftime"));
  EXPECT_EQ(POSSESSION, TEAM2);
  EXPECT_EQ(DOWN, 2);
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[5], TMOFFSET[TEAM2].SCORE[5]);
}

TEST_F(FlowTest, GetOptionsDiscardsWaitingKeysAndTakesOnlyKOrR) {
  const struct {
    std::string waiting;  // keys already waiting when the prompt starts
    std::string typed;
    POSSESSION_TYPE kicker;
    uint8_t ch;
  } cases[] = {
      {"R", "a1K", TEAM2, 'K'},
      {"K", "zr", TEAM1, 'R'},
      {"", "\x1bk", TEAM2, 'K'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    pf::clrscr();
    // These keys are due at once, before the prompt starts. In the first case a waiting 'R' that
    // was not discarded would make TEAM1 the kicker instead of TEAM2.
    keys(c.waiting, host->now_ms());
    answers(c.typed);
    // Starts from the side that is not expected, so a prompt that left POSSESSION alone would
    // fail.
    POSSESSION = c.kicker == TEAM1 ? TEAM2 : TEAM1;
    GET_OPTIONS();
    EXPECT_EQ(host->keys_left(), 0u);
    EXPECT_EQ(POSSESSION, c.kicker);
    // CH holds the accepted key in upper case, even when 'k' or 'r' was typed.
    EXPECT_EQ(CH, c.ch);
    EXPECT_EQ(row(1).substr(0, 30), "Select your option by letter. ");
    EXPECT_EQ(row(2), std::string(80, ' '));
    EXPECT_EQ(row(3).substr(0, 11), "K  Kickoff ");
    EXPECT_EQ(row(4).substr(0, 11), "R  Receive ");
    EXPECT_EQ(row(5), std::string(80, ' '));
  }
}

}  // namespace
