// The computer coach's starting tallies of the player's habits, and the
// second-guess table shared by its offense and defense.
#pragma once
#include "data/variable.h"

extern const CALLS_TYPE OCALLS_AT_START;
extern const CALLS_TYPE DCALLS_AT_START;
extern const RANGE_ARRAY<int16_t, ZONE, MANTOMAN> COVERAGECALLS_AT_START;
extern const RANGE_ARRAY<int16_t, STANDARD, SAFETYBLITZ> BLITZCALLS_AT_START;
extern const RANGE_ARRAY<int16_t, TIGHT, SPREAD> SETCALLS_AT_START;
// Row x lists the 21 areas a second guess of x is drawn from.
extern const RANGE_ARRAY<RANGE_ARRAY<AREATYPE, 1, 21>, C, L> NEWPLAY;
