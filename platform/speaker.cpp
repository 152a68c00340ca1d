#include "platform/speaker.h"

#include "platform/backend.h"
#include "platform/console_state.h"

namespace pf {

void sound(int hz) {
  // The timer chip cannot divide down to 18 Hz or less.
  if (hz <= 18) return;
  backend().tone(hz);
}

void nosound() { backend().stop_tone(); }

void delay(int ms) {
  detail::present_screen();
  if (ms > 0) backend().sleep_ms(ms);
}

}  // namespace pf
