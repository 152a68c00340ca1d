#include "platform/backend.h"

#include "platform/files.h"
#include "platform/headless.h"

namespace pf {

Backend* detail::installed_backend = nullptr;

Backend& detail::fallback_backend() {
  static HeadlessBackend fallback;
  return fallback;
}

int Backend::read_file(const std::string& name, std::string* bytes) {
  return read_disk_file(name, bytes);
}

std::vector<std::string> Backend::list_files(std::string_view pattern) {
  return list_disk_files(pattern);
}

// Null is allowed: backend() then returns the fallback, built on first use.
void set_backend(Backend* b) { detail::installed_backend = b; }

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
