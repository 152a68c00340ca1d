// Helpers shared by the kicking, return, scoring, turnover and foul tests: a
// headless backend that keeps every screen it presented and can be told what
// the clock reads when the game reseeds from it, generator seeds and clock
// readings for known draws, key sources that answer prompts, and two teams set
// up as team selection leaves them.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "tests/screen_log.h"
#include "tests/testkit.h"

// A screen log that can be told what the clock reads: the readings queued
// here are what the next reseeds from the clock see, one reading each.
class KickScreenLog : public ScreenLog {
 public:
  using ScreenLog::ScreenLog;
  pf::TimeOfDay time_of_day() override {
    ++clock_reads;
    if (oracle) {
      if (auto t = oracle()) return *t;
    }
    if (!readings.empty()) {
      const pf::TimeOfDay t = readings.front();
      readings.pop_front();
      return t;
    }
    return pf::HeadlessBackend::time_of_day();
  }
  std::deque<pf::TimeOfDay> readings;
  // Asked first at every clock reading; nothing falls back to the queue.
  std::function<std::optional<pf::TimeOfDay>()> oracle;
  int clock_reads = 0;
};

// The draw RANDOM(n) would give from seed, advancing seed.
inline int draw_from(uint32_t& seed, int n) {
  seed = seed * 134775813u + 1u;
  return n <= 0 ? 0 : static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
}

// The seed a reseed from the clock makes of a reading.
inline uint32_t seed_of(const pf::TimeOfDay& t) {
  return (static_cast<uint32_t>(t.second) << 24) + (static_cast<uint32_t>(t.hundredth) << 16) +
         (static_cast<uint32_t>(t.hour) << 8) + static_cast<uint32_t>(t.minute);
}

// The first clock reading whose seed satisfies the test.
inline std::optional<pf::TimeOfDay> clock_where(const std::function<bool(uint32_t)>& fits) {
  for (int hour = 0; hour < 24; ++hour)
    for (int minute = 0; minute < 60; ++minute)
      for (int second = 0; second < 60; ++second)
        for (int hundredth = 0; hundredth < 100; ++hundredth) {
          const pf::TimeOfDay t{hour, minute, second, hundredth};
          if (fits(seed_of(t))) return t;
        }
  return std::nullopt;
}

// A clock reading after which the next draws satisfy every condition.
inline pf::TimeOfDay clock_for_draws(const std::vector<Draw>& draws) {
  return clock_where([&](uint32_t seed) { return draws_fit(seed, draws); }).value();
}

// The generator step seed := seed * 134775813 + 1 undone.
inline uint32_t seed_before(uint32_t seed, int steps) {
  constexpr uint32_t a = 134775813u;
  uint32_t inv = a;  // Newton's iteration for the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) inv *= 2u - a * inv;
  for (int i = 0; i < steps; ++i) seed = (seed - 1u) * inv;
  return seed;
}

class KickTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_backend(pf::TimeOfDay{12, 0, 0, 0});
    set_up_sides("Comets", "Rangers");
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.KR = 10;
      team.PUNT = 8;
      team.FG = 50;
    }
    QUARTER = 1;
    MINUTES = 10;
  }

  // A fresh headless backend whose clock starts at the given time of day.
  void use_backend(pf::TimeOfDay start) { screen = use_host<KickScreenLog>(start); }

  // Every prompt and pause is answered from these keys, taken in turn, one
  // key per moment of virtual time: a prompt skips the keys it does not take,
  // so each prompt needs one key of its own in the list. A prompt that none
  // of them satisfies fails the test instead of hanging it.
  void answer_with(const std::string& cycle) {
    auto next = std::make_shared<size_t>(0);
    auto last = std::make_shared<uint64_t>(UINT64_MAX);
    host->set_key_source([cycle, next, last](uint64_t now) -> std::optional<int> {
      if (*last == now) return std::nullopt;
      *last = now;
      if (*next > 5000) throw std::runtime_error("a prompt kept refusing the keys given");
      return static_cast<uint8_t>(cycle[(*next)++ % cycle.size()]);
    });
  }

  // Keys by what the screen shows: at each moment the first prompt text found
  // on page 0 gives its key; with none on screen no key is pressed. "Press any
  // key to continue." is always answered with a blank, before any other. A
  // prompt that is never satisfied fails the test instead of hanging it.
  void answer_prompts(std::vector<std::pair<std::string, char>> prompts) {
    prompts.insert(prompts.begin(), {"Press any key to continue.", ' '});
    auto last = std::make_shared<uint64_t>(UINT64_MAX);
    auto given = std::make_shared<int>(0);
    host->set_key_source([prompts, last, given](uint64_t now) -> std::optional<int> {
      if (*last == now) return std::nullopt;
      *last = now;
      if (++*given > 5000) throw std::runtime_error("a prompt kept refusing the keys given");
      for (const auto& [text, key] : prompts)
        for (int r = 1; r <= 25; ++r)
          if (pf::page_row(0, r).find(text) != std::string::npos) return static_cast<uint8_t>(key);
      return std::nullopt;
    });
  }

  // The next reseeds from the clock see these readings, in turn.
  void queue_clock(std::initializer_list<pf::TimeOfDay> readings) {
    for (const auto& t : readings) screen->readings.push_back(t);
  }

  int clock_seconds() const { return MINUTES * 60 + SECONDS; }
  int16_t stat(POSSESSION_TYPE side, int line) const { return TMOFFSET[side].STATS[line]; }
  bool shown(std::string_view text) const { return screen->shown(text); }

  KickScreenLog* screen = nullptr;
};
