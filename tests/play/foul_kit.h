// The fixture shared by the turnover and foul tests: the kicking kit's
// backend and draws, and two teams set up as team selection leaves them.
#pragma once
#include "tests/play/kick_kit.h"

class PlayTest : public KickTest {
 protected:
  void SetUp() override {
    KickTest::SetUp();
    TMOFFSET[TEAM1].TEAMNAME = "Ravens";
    TMOFFSET[TEAM2].TEAMNAME = "Falcons";
  }
};
