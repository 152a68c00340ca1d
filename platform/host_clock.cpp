#include "platform/host_clock.h"

#include <time.h>

#include <cstdlib>

namespace pf {

namespace {

struct tm local_now(long* nanoseconds) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm parts {};
  localtime_r(&now.tv_sec, &parts);
  if (nanoseconds) *nanoseconds = now.tv_nsec;
  return parts;
}

}  // namespace

int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The seconds are widened before the multiplication, so a narrower time_t cannot overflow.
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

TimeOfDay local_time_of_day() {
  long ns = 0;
  const struct tm t = local_now(&ns);
  // A leap second reads as 59, as the console's clock never shows 60.
  return {t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec, static_cast<int>(ns / 10'000'000)};
}

Date local_date() {
  const struct tm t = local_now(nullptr);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

int parse_time_scale(const char* text) {
  constexpr long MOST = 1000;
  if (text == nullptr || *text < '0' || *text > '9') return 1;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end != '\0' || n < 1 || n > MOST) return 1;
  return static_cast<int>(n);
}

int time_scale() {
  static const int scale = parse_time_scale(std::getenv("GRIDVANE_TIME_SCALE"));
  return scale;
}

HostClock::HostClock(int scale) : scale_(scale < 1 ? 1 : scale), start_ns_(monotonic_ns()) {}

int64_t HostClock::now_ns() const { return start_ns_ + (monotonic_ns() - start_ns_) * scale_; }

int64_t HostClock::real_ms(int64_t host_ns) const {
  if (host_ns <= 0) return 0;
  const int64_t per_ms = NS_PER_MS * scale_;
  return (host_ns + per_ms - 1) / per_ms;
}

}  // namespace pf
