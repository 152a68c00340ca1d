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
