// The date and the time of day, to hundredths of a second.
#pragma once
#include "platform/backend.h"

namespace pf {

TimeOfDay time_of_day();
Date today();

}  // namespace pf
