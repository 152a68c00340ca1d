#include "platform/speaker.h"

#include "platform/backend.h"
#include "platform/console_state.h"

namespace pf {

void nosound() {
  Backend& host = backend();
  if (host.plays_tones()) host.stop_tone();
}

void delay(int ms) {
  detail::present_screen();
  // Zero or less still presents the screen.
  if (ms > 0) backend().sleep_ms(ms);
}

void delay_step(int wait_ms, int step_ms, int steps_to_change) {
  detail::present_screen();
  backend().sleep_step(wait_ms, step_ms, steps_to_change);
}

void start_clock_steps() { backend().start_steps(); }

}  // namespace pf
