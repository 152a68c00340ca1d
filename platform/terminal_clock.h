// The host's clocks for the terminal program.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace pf::term {

// Monotonic nanoseconds: the time base of waits and of the audio wave.
int64_t monotonic_ns();
// The local time of day, to hundredths of a second, and the local date.
TimeOfDay local_time_of_day();
Date local_date();

}  // namespace pf::term
