// Helpers shared by the turnover and foul tests: a headless backend that keeps
// every screen it presented, a generator seeded for a known series of draws,
// and two teams set up as team selection leaves them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "tests/testkit.h"

// Keeps the text of every presented screen, so that a message that was shown
// and then cleared can still be checked.
class ScreenLog : public pf::HeadlessBackend {
 public:
  void present(const uint8_t* page, int columns) override {
    pf::HeadlessBackend::present(page, columns);
    std::string text;
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 80; ++c) text += static_cast<char>(page[(r * 80 + c) * 2]);
      text += '\n';
    }
    if (frames.empty() || frames.back() != text) frames.push_back(text);
  }
  // True when some presented screen, or page 0 now, held text within one row.
  bool shown(std::string_view text) const {
    for (const auto& f : frames)
      if (f.find(text) != std::string::npos) return true;
    for (int r = 1; r <= 25; ++r)
      if (pf::page_row(0, r).find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> frames;
};

// Seeds the generator so that the next draws random(n) give the values listed,
// in order.
inline void seed_for_draws(std::initializer_list<std::pair<int, int>> draws) {
  for (uint32_t seed = 0;; ++seed) {
    pf::RANDSEED = seed;
    bool all = true;
    for (const auto& [n, value] : draws) {
      if (pf::RANDOM(n) != value) {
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

class PlayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto backend = std::make_unique<ScreenLog>();
    screen = backend.get();
    host = std::move(backend);
    pf::set_backend(host.get());
    TEAM_RECORD_TYPE& t1 = TMOFFSET[TEAM1];
    t1.TEAMNAME = "Ravens";
    t1.TBSPOT = 30;
    t1.KICKSPOT = 45;
    t1.MULTIPLIER = -1;
    t1.TEAMCOLOR = 12;
    t1.BALLMARKER = 16;
    TEAM_RECORD_TYPE& t2 = TMOFFSET[TEAM2];
    t2.TEAMNAME = "Falcons";
    t2.TBSPOT = 90;
    t2.KICKSPOT = 75;
    t2.MULTIPLIER = 1;
    t2.TEAMCOLOR = 9;
    t2.BALLMARKER = 17;
    QUARTER = 1;
    MINUTES = 10;
  }
  // The side gets the ball at the spot, first and ten.
  void give_ball(POSSESSION_TYPE side, int16_t spot) {
    POSSESSION = side;
    DEFENDER = side == TEAM1 ? TEAM2 : TEAM1;
    FACTOR = TMOFFSET[side].MULTIPLIER;
    BALLPOSITION = spot;
    DOWN = 1;
    LTG = static_cast<int16_t>(spot - 10 * FACTOR);
    YTG = 10;
  }
  int16_t stat(POSSESSION_TYPE side, int line) const { return TMOFFSET[side].STATS[line]; }

  ScreenLog* screen = nullptr;
};
