// Seeds the generator so that the next draws come out as a test needs them.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/random.h"

// One draw of RANDOM(n) whose result must lie in lo..hi.
struct Draw {
  int n;
  int lo;
  int hi;
};
inline Draw is(int n, int value) { return {n, value, value}; }
inline Draw in(int n, int lo, int hi) { return {n, lo, hi}; }
inline Draw any(int n) { return {n, 0, n - 1}; }

// Searches seeds from 0 upwards for the first one whose draws, in order,
// satisfy every condition, and leaves the generator on it.
inline void seed_draws(std::initializer_list<Draw> draws) {
  for (uint32_t seed = 0;; ++seed) {
    pf::RANDSEED = seed;
    bool ok = true;
    for (const Draw& d : draws) {
      const int v = pf::RANDOM(d.n);
      if (v < d.lo || v > d.hi) {
        ok = false;
        break;
      }
    }
    if (ok) {
      pf::RANDSEED = seed;
      return;
    }
  }
}
