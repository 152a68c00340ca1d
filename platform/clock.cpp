/*
 * Asks the current backend afresh on each call, caching nothing.
 */
#include "platform/clock.h"

namespace pf {

TimeOfDay time_of_day() { return backend().time_of_day(); }
Date today() { return backend().today(); }

}  // namespace pf
