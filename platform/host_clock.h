// The host's clocks, for every backend that runs in real time: monotonic time
// for waits and sound, local time and date, and the play clock's step schedule.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace pf {

constexpr int64_t NS_PER_MS = 1'000'000;

// Monotonic nanoseconds: the time base of waits and of the audio wave.
int64_t monotonic_ns();
// The local time of day, to hundredths of a second, and the local date.
TimeOfDay local_time_of_day();
Date local_date();

// How many times faster than the real clock the terminal and the window run
// the game: GRIDVANE_TIME_SCALE=N, a whole number from 1 to 1000 (unset, or
// anything else, is 1). For tests that play whole games in tmux or under
// Xvfb (a real-time game of about ten minutes in well under one at 20):
// every wait, the play clock's steps and a replay's pace go N times as fast.
// The game still counts every step and logs each key at the step it came
// in, so a log made so plays back as any other. These hosts play no sound
// under it (a tune N times as fast is no tune). Read once, at the first call.
int time_scale();
// The scale that text sets: 1 for none (null), for a blank and for
// anything but a whole number from 1 to 1000.
int parse_time_scale(const char* text);

// A real-time host's own clock: monotonic time from its start, scale times
// as fast. At scale 1 it reads what monotonic_ns reads.
class HostClock {
 public:
  explicit HostClock(int scale = time_scale());
  int scale() const { return scale_; }
  // Host nanoseconds (monotonic_ns at the start, then scale ns a real one).
  int64_t now_ns() const;
  // Host milliseconds since the start.
  uint64_t elapsed_ms() const { return static_cast<uint64_t>((now_ns() - start_ns_) / NS_PER_MS); }
  // Real milliseconds to wait for host_ns of host time to pass, rounded up:
  // 0 for none, at least 1 for any.
  int64_t real_ms(int64_t host_ns) const;

 private:
  int scale_;
  int64_t start_ns_;
};

// When a clock step that waits wait_ms and counts step_ms falls due: step_ms
// after the last one was due (at once, should the game's work have overrun),
// or wait_ms from now for the first step and for one more than catch_up_ns
// late, which starts the schedule again. last_due_ns 0: no step yet.
inline int64_t step_due(int64_t last_due_ns, int64_t now_ns, int wait_ms, int step_ms,
                        int64_t catch_up_ns) {
  const int64_t due = last_due_ns + step_ms * NS_PER_MS;
  if (last_due_ns == 0 || due < now_ns - catch_up_ns) return now_ns + wait_ms * NS_PER_MS;
  return due;
}

}  // namespace pf
