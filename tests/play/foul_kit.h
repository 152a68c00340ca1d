// Helpers shared by the turnover and foul tests: the kicking kit's backend and
// draws, a generator seeded for a known series of draws, and two teams set up
// as team selection leaves them.
#pragma once
#include <initializer_list>
#include <utility>

#include "tests/play/kick_kit.h"

// Seeds the generator so that the next draws random(n) give the values listed,
// in order.
inline void seed_for_draws(std::initializer_list<std::pair<int, int>> draws) {
  for (uint32_t seed = 0;; ++seed) {
    uint32_t s = seed;
    bool all = true;
    for (const auto& [n, value] : draws) {
      if (draw_from(s, n) != value) {
        all = false;
        break;
      }
    }
    if (all) {
      pf::RANDSEED = seed;
      return;
    }
  }
}

class PlayTest : public KickTest {
 protected:
  void SetUp() override {
    KickTest::SetUp();
    TMOFFSET[TEAM1].TEAMNAME = "Ravens";
    TMOFFSET[TEAM2].TEAMNAME = "Falcons";
  }
};
