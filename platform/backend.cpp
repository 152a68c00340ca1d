#include "platform/backend.h"

#include "platform/headless.h"

namespace pf {

namespace {
Backend* installed = nullptr;
}  // namespace

void set_backend(Backend* b) { installed = b; }

Backend& backend() {
  // Without an installed host the services still work, on a silent virtual one.
  static HeadlessBackend fallback;
  return installed ? *installed : fallback;
}

}  // namespace pf

#include "platform/console_state.h"
#include "platform/random.h"

namespace pf {

void reset_platform_state() {
  detail::reset_console();
  detail::reset_keyboard();
  RANDSEED = 0;
}

}  // namespace pf
