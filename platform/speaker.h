// The single-tone speaker and the millisecond delay.
#pragma once

namespace pf {

// Starts (or retunes) a tone of hz; 18 Hz or less is ignored.
void sound(int hz);
void nosound();
// Waits ms milliseconds; the screen is presented first.
void delay(int ms);

}  // namespace pf
