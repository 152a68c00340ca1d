// Keys for whole headless games: a player mashing the keyboard, reproducible
// from a seed. Shared by the soak and the whole-game digest.
#pragma once
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/backend.h"

// A failed check inside a game; stops that game.
class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Virtual time after which a game that still asks for keys counts as hung.
constexpr uint64_t MAX_VIRTUAL_MS = 12ull * 3600 * 1000;

// Keys as a player mashing the keyboard might give them: digits, letters in
// both cases, Enter, Esc, Backspace, blanks, signs, extended keys and any
// other byte, with pauses from nothing to longer than the play clock, and now
// and then a whole typed number with Enter for the team prompts.
class RandomKeys {
 public:
  explicit RandomKeys(uint64_t seed) : rng_(seed) {}

  std::optional<int> operator()(uint64_t now) {
    if (now > MAX_VIRTUAL_MS)
      throw SoakFailure("still asking for keys after " + std::to_string(now / 1000) +
                        " virtual seconds: the game does not end");
    if (now < next_at_) return std::nullopt;
    // At least one millisecond between keys, so that discarding waiting keys ends.
    next_at_ = now + pause();
    if (queued_.empty()) queue_next();
    const int key = queued_.front();
    queued_.pop_front();
    return key;
  }

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

  uint64_t pause() {
    const int r = below(1000);
    if (r < 600) return 1 + below(300);
    if (r < 900) return 300 + below(2000);
    if (r < 985) return 2000 + below(10000);
    return 20000 + below(20000);  // longer than the play clock: delay of game
  }

  void queue_next() {
    static constexpr int SCANS[] = {59,  60, 61, 62, 63, 64, 65, 66, 67, 68, 133,
                                    134, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
    const int r = below(1000);
    if (r < 230) {
      queued_.push_back('0' + below(10));
    } else if (r < 330) {
      queued_.push_back('A' + below(26));
    } else if (r < 480) {
      queued_.push_back('a' + below(26));
    } else if (r < 560) {
      queued_.push_back(13);
    } else if (r < 600) {
      queued_.push_back(27);
    } else if (r < 640) {
      queued_.push_back(below(2) ? '+' : '-');
    } else if (r < 670) {
      queued_.push_back(8);
    } else if (r < 700) {
      queued_.push_back(' ');
    } else if (r < 760) {
      queued_.push_back(pf::EXTENDED + SCANS[below(std::size(SCANS))]);
    } else if (r < 775) {
      queued_.push_back(pf::EXTENDED + below(256));
    } else if (r < 850) {
      queued_.push_back(1 + below(255));
    } else {
      // A typed number: blanks, a sign, digits (often a team number, sometimes
      // too large, negative or with junk after it), Enter.
      if (below(4) == 0) queued_.push_back(' ');
      if (below(10) == 0) queued_.push_back('-');
      const int value = below(3) == 0 ? below(130) : below(30);
      for (char ch : std::to_string(value)) queued_.push_back(ch);
      if (below(10) == 0) queued_.push_back('x');
      queued_.push_back(13);
    }
  }

  std::mt19937_64 rng_;
  uint64_t next_at_ = 0;
  std::deque<int> queued_;
};

// The time of day a game seeded with seed starts at: the game seeds its own
// generator from it.
inline pf::TimeOfDay start_time_for(uint64_t seed) {
  std::mt19937_64 mix(seed ^ 0x5eed5eedull);
  const int hour = static_cast<int>(mix() % 24);
  const int minute = static_cast<int>(mix() % 60);
  const int second = static_cast<int>(mix() % 60);
  return {hour, minute, second, static_cast<int>(mix() % 100)};
}
