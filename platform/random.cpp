/*
 * Draws from one global seed, so equal seeds and equal calls give equal sequences.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace pf {

uint32_t RANDSEED = 0;

int16_t RANDOM(int n) {
  RANDSEED = RANDSEED * 134775813u + 1u;
  // The seed has already advanced, so this draw counts too.
  if (n <= 0) return 0;
  return static_cast<int16_t>((RANDSEED >> 16) % static_cast<uint32_t>(n));
}

void RANDOMIZE() {
  TimeOfDay t = time_of_day();
  RANDSEED = (static_cast<uint32_t>(t.second) << 24) + (static_cast<uint32_t>(t.hundredth) << 16) +
             (static_cast<uint32_t>(t.hour) << 8) + static_cast<uint32_t>(t.minute);
}

}  // namespace pf
