#include "game/time_outs.h"

#include "platform/console.h"
#include "screen/scoreboard.h"
#include "tests/game/game_kit.h"

namespace {

class TimeOuts : public FlowTest {
 protected:
  const std::string blank_row = std::string(80, ' ');
};

TEST_F(TimeOuts, ComputerTimeOutIsChargedAndTheOffenseMenuRedrawn) {
  CTO() = '3';
  PTO() = '2';
  CLOCKSTOPPED = false;
  answers("x");
  COMPUTER_TIME_OUT();
  EXPECT_EQ(host->keys_left(), 1u);  // the pause waited and left the key
  EXPECT_TRUE(shown("Time Out charged to 86 Ironclads.  Press any key to continue."));
  EXPECT_EQ(CTO(), '2');
  EXPECT_EQ(PTO(), '2');
  EXPECT_TRUE(CLOCKSTOPPED);
  // The player has the ball: his play menu is back, the message line with it.
  EXPECT_EQ(row(6).substr(0, 25), "Select a play by letter. ");
  EXPECT_EQ(row(18).substr(0, 10), "0  Dive   ");
  EXPECT_EQ(row(24).substr(66, 13), "Z  Place Kick");
}

TEST_F(TimeOuts, ComputerTimeOutRedrawsTheDefenseScreenOnceAnAlignmentIsChosen) {
  give_ball(TEAM1, 60);
  DPLAY = 3;
  answers("x");
  COMPUTER_TIME_OUT();
  EXPECT_EQ(CTO(), '2');
  EXPECT_EQ(row(6).substr(0, 24), "<Esc> for time out, - fo");
  EXPECT_TRUE(screen_holds("Pick defense shift by number."));
}

// The computer calls its time outs on offense before the player has picked
// an alignment: there is no defense screen to draw yet.
TEST_F(TimeOuts, ComputerTimeOutBeforeTheDefenseIsCalledRedrawsNothing) {
  give_ball(TEAM1, 60);
  DPLAY = 0;
  answers("x");
  COMPUTER_TIME_OUT();
  EXPECT_EQ(CTO(), '2');
  EXPECT_TRUE(CLOCKSTOPPED);
  EXPECT_TRUE(shown("Time Out charged to 86 Ironclads."));
  EXPECT_EQ(row(6), blank_row);
  EXPECT_FALSE(screen_holds("Pick defense shift by number."));
}

// With none left (or a cell that holds no digit above "0") nothing happens
// and nothing is shown; no key is waited for.
TEST_F(TimeOuts, ComputerWithoutTimeOutsLeftGetsNone) {
  for (uint8_t cell :
       {uint8_t('0'), uint8_t(' '), uint8_t('/'), uint8_t('Z'), uint8_t(':'), uint8_t(0xFF)}) {
    SCOPED_TRACE(cell);
    CTO() = cell;
    CLOCKSTOPPED = false;
    const std::vector<uint8_t> before(pf::page(0), pf::page(0) + pf::PAGE_BYTES);
    const uint64_t now = host->now_ms();
    COMPUTER_TIME_OUT();
    EXPECT_EQ(CTO(), cell);
    EXPECT_FALSE(CLOCKSTOPPED);
    EXPECT_EQ(host->now_ms(), now);
    EXPECT_EQ(std::vector<uint8_t>(pf::page(0), pf::page(0) + pf::PAGE_BYTES), before);
  }
}

TEST_F(TimeOuts, PlayerTimeOutCountsDownToZero) {
  give_ball(TEAM1, 60);
  DPLAY = 5;
  for (uint8_t left : {uint8_t('2'), uint8_t('1'), uint8_t('0')}) {
    SCOPED_TRACE(left);
    screen->frames.clear();
    CLOCKSTOPPED = false;
    answers("x");
    TIMEOUT();
    EXPECT_EQ(PTO(), left);
    EXPECT_EQ(CTO(), '3');
    EXPECT_TRUE(CLOCKSTOPPED);
    EXPECT_TRUE(shown("Time Out charged to Player.  Press any key to continue."));
    EXPECT_FALSE(shown("Delay of Game."));
    EXPECT_EQ(PENALTY, 0);
    EXPECT_EQ(BALLPOSITION, 60);
    EXPECT_EQ(row(6).substr(0, 24), "<Esc> for time out, - fo");
  }
}

// Escape with no time out left costs five yards for delay of game instead;
// a cell that holds no digit above "0" (a letter put into the scoreboard
// file, a blank) holds none.
TEST_F(TimeOuts, PlayerWithoutTimeOutsIsPenalisedForDelayOfGame) {
  for (uint8_t cell : {uint8_t('0'), uint8_t('Z'), uint8_t(' '), uint8_t(':')}) {
    SCOPED_TRACE(cell);
    PTO() = cell;
    give_ball(TEAM2, 60);
    TMOFFSET[TEAM2].STATS[10] = 0;
    PENALTY = 0;
    PLAYCLOCK = 3;
    VALIDPLAY = true;
    screen->frames.clear();
    answers("x", 2000);
    TIMEOUT();
    EXPECT_EQ(PTO(), cell);
    EXPECT_FALSE(shown("Time Out charged"));
    EXPECT_TRUE(shown("Delay of Game."));
    EXPECT_EQ(PENALTY, 5);
    EXPECT_EQ(BALLPOSITION, 65);
    EXPECT_EQ(PLAYCLOCK, 25);
    EXPECT_FALSE(VALIDPLAY);
    EXPECT_TRUE(CLOCKSTOPPED);
    EXPECT_EQ(TMOFFSET[TEAM2].STATS[10], 1);
  }
}

// Every digit above "0" is time outs left, "9" as much as "3".
TEST_F(TimeOuts, EveryDigitAboveZeroHoldsTimeOuts) {
  for (uint8_t cell : {uint8_t('1'), uint8_t('9')}) {
    SCOPED_TRACE(cell);
    CTO() = PTO() = cell;
    give_ball(TEAM1, 60);
    DPLAY = 5;
    answers("xy");
    COMPUTER_TIME_OUT();
    TIMEOUT();
    EXPECT_EQ(CTO(), cell - 1);
    EXPECT_EQ(PTO(), cell - 1);
    EXPECT_EQ(PENALTY, 0);
  }
}

}  // namespace
