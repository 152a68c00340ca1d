/*
 * Reads the host's clocks through two POSIX sources: a monotonic count for measuring intervals,
 * and real time broken into local fields by one helper that serves both the time and the date.
 */
#include "platform/host_clock.h"

#include <time.h>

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

}  // namespace pf
