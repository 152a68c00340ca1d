// The single-tone speaker and the millisecond delay.
#pragma once
#include "platform/backend.h"

namespace pf {

// Starts (or retunes) a tone of hz; 18 Hz or less is ignored. Inline: a
// warble retunes the tone a thousand times in a row.
inline void sound(int hz) {
  Backend& host = backend();
  // The timer chip cannot divide down to 18 Hz or less.
  if (hz > 18 && host.plays_tones()) host.tone(hz);
}
void nosound();
// Waits ms milliseconds; the screen is presented first.
void delay(int ms);
// One step of a clock: waits wait_ms, the screen presented first; a host
// that takes real time for the game's work keeps such steps step_ms apart.
// steps_to_change: this step and the ones after it before the clock changes
// what is on the screen again, which lets a host sleep through them at once.
void delay_step(int wait_ms, int step_ms, int steps_to_change = 1);
// The clock shown now starts: its steps are timed from this moment, not from
// the first of them.
void start_clock_steps();

}  // namespace pf
