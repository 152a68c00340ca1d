// GRIDVANE_TIME_SCALE: the real-time hosts' clock run faster for tests.
#include <gtest/gtest.h>

#include "platform/host_clock.h"

namespace {

TEST(TimeScale, AWholeNumberFromOneToAThousandElseOne) {
  struct Case {
    const char* text;
    int scale;
  } cases[] = {
      {nullptr, 1}, {"", 1},    {"1", 1},    {"20", 20}, {"1000", 1000},
      {"1001", 1},  {"0", 1},   {"-5", 1},   {"+5", 1},  {" 5", 1},
      {"5 ", 1},    {"2.5", 1}, {"fast", 1}, {"20x", 1}, {"99999999999999999999", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::parse_time_scale(c.text), c.scale) << (c.text ? c.text : "(unset)");
}

TEST(TimeScale, RealWaitsAreTheHostsDividedAndRoundedUp) {
  constexpr int64_t MS = pf::NS_PER_MS;
  struct Case {
    int scale;
    int64_t host_ns;
    int64_t real_ms;
  } cases[] = {
      {1, 0, 0},
      {1, -MS, 0},
      {1, 1, 1},
      {1, 20 * MS, 20},
      {1, 20 * MS + 1, 21},
      {20, 20 * MS, 1},
      {20, 1, 1},
      {20, 1000 * MS, 50},
      {20, 1001 * MS, 51},
      {1000, 25'000 * MS, 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::HostClock(c.scale).real_ms(c.host_ns), c.real_ms)
        << "scale " << c.scale << ", " << c.host_ns << " ns";
}

TEST(TimeScale, TheHostsClockStartsAtTheRealOneAndRunsScaleTimesAsFast) {
  for (const int scale : {1, 20}) {
    const int64_t before = pf::monotonic_ns();
    const pf::HostClock clock(scale);
    const int64_t first = clock.now_ns();
    EXPECT_GE(first, before) << scale;
    // Any real time that passes is counted scale times over.
    int64_t real_start = pf::monotonic_ns(), host_start = clock.now_ns();
    while (pf::monotonic_ns() - real_start < 2 * pf::NS_PER_MS) {
    }
    const int64_t host_end = clock.now_ns();
    const int64_t real_end = pf::monotonic_ns();
    EXPECT_GE(host_end - host_start, (real_end - real_start - pf::NS_PER_MS) * scale) << scale;
    EXPECT_LE(host_end - host_start, (real_end - real_start + pf::NS_PER_MS) * scale) << scale;
  }
}

}  // namespace
