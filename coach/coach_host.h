// The headless host of a game whose player is the scripted coach (the
// simulator's games, the season's other games): no tone log and no copy of
// every presented page, a hook that looks at the game state whenever the game
// waits, a flag telling the key source whether the game is blocked on a read
// or only polling, and a bound on virtual time so that a game that never ends
// stops with an error.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/headless.h"

namespace autoplay {

// Thrown when a game has run far longer in virtual time than four quarters can.
class GameTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CoachHost : public pf::HeadlessBackend {
 public:
  // Pages and tones are ignored, so the console and the speaker need not
  // pass them on.
  explicit CoachHost(pf::TimeOfDay start) : HeadlessBackend(start) {
    plays_tones_ = false;
    shows_pages_ = false;
  }

  // Called at every wait of the game: delays, key tests and key reads.
  std::function<void()> on_wait;
  // Virtual time after which the game counts as hung.
  uint64_t limit_ms = 8ull * 3600 * 1000;

  // True while the game is blocked in a key read (not a key test).
  bool blocking() const { return blocking_; }

  void present(const uint8_t*, int) override {}
  void tone(int) override {}
  void stop_tone() override {}

  // Key tests are not watched: every loop that tests for keys also waits.
  bool key_waiting() override {
    check_time();
    return HeadlessBackend::key_waiting();
  }

  int take_key() override {
    watch();
    blocking_ = true;
    struct Unblock {
      bool& flag;
      ~Unblock() { flag = false; }
    } unblock{blocking_};
    return HeadlessBackend::take_key();
  }

  // Final, so that a clock step comes here without a second virtual call.
  void sleep_ms(int ms) final {
    watch();
    HeadlessBackend::sleep_ms(ms);
  }
  void sleep_step(int wait_ms, int /*step_ms*/, int /*steps*/) override { sleep_ms(wait_ms); }

 private:
  void watch() {
    if (on_wait) on_wait();
    check_time();
  }
  void check_time() {
    if (HeadlessBackend::now_ms() > limit_ms) too_long();
  }
  // Out of line, so that the checks made at every wait stay small.
  [[noreturn, gnu::noinline, gnu::cold]] void too_long() {
    throw GameTooLong("the game ran " + std::to_string(now_ms() / 60000) +
                      " virtual minutes without ending");
  }
  bool blocking_ = false;
};

}  // namespace autoplay
