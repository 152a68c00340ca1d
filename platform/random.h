// The game's random generator: a 32-bit linear congruential seed.
#pragma once
#include <cstdint>

namespace pf {

// The seed; seed := seed * 134775813 + 1 (mod 2^32) at every draw.
extern uint32_t RANDSEED;
// Advances the seed and returns (seed div 65536) mod n; 0 when n is 0 or less.
int16_t RANDOM(int n);
// Seeds from the clock: seconds*2^24 + hundredths*2^16 + hours*2^8 + minutes.
void RANDOMIZE();

}  // namespace pf
