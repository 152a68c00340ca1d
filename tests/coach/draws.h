// Seeds the generator so that the next draws come out as a test needs them.
#pragma once
#include "platform/random.h"
#include "tests/testkit.h"

// Short names for the draws the coach's tests list.
inline Draw is(int n, int value) { return draw_is(n, value); }
inline Draw in(int n, int lo, int hi) { return draw_in(n, lo, hi); }
inline Draw any(int n) { return {n, 0, n - 1}; }
