// One play cycle: the calls, the resolution, the result and the bookkeeping.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// One play: calls, resolution, display, end-of-play bookkeeping.
void RESOLVE_ONE_PLAY();
