// How the terminal program tells a game polling for a key from one at work.
#pragma once
#include <cstdint>

namespace pf::term {

// Tells a game waiting for a key by polling (look for a key, sleep a moment,
// look again) from one waiting for anything else. A loop of looks with
// nothing between them but one short sleep, no drawing, no clock read and
// no clock step, can only end on a key, so the host may block on input
// there instead of waking for every look. Tunes poll between notes too, but
// their notes (55 ms and up) are longer than any sleep counted here.
class KeyPollWatch {
 public:
  // Longest sleep between two looks that counts as polling.
  static constexpr int MAX_POLL_SLEEP_MS = 50;
  // Looks in a row before the host blocks: a few, so that a look now and
  // then between other work never blocks.
  static constexpr int LOOKS_TO_BLOCK = 5;

  // The game looked and found no key; true when it is polling.
  bool found_none() {
    const bool polling = looks_ > 0 && sleeps_ == 1 && slept_ms_ <= MAX_POLL_SLEEP_MS;
    looks_ = polling ? looks_ + 1 : 1;
    sleeps_ = 0;
    return looks_ >= LOOKS_TO_BLOCK;
  }
  // The game slept ms (a plain wait, not a clock step).
  void slept(int ms) {
    ++sleeps_;
    slept_ms_ = ms;
  }
  // The game did something else: drew, read a clock, stepped a clock, took a key.
  void other() { looks_ = sleeps_ = 0; }

 private:
  int looks_ = 0;   // looks in a row found without a key
  int sleeps_ = 0;  // sleeps since the last look
  int slept_ms_ = 0;
};

}  // namespace pf::term
