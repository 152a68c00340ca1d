// Both calls after the snap and the one-line result of a play.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The field with both formations, then both calls, then the pause.
void SELECTIONS();
// Whistle, the yards line for scrimmage plays, then a field redraw.
void DISPLAY_RESULTS();
