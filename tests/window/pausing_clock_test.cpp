#include <gtest/gtest.h>

#include <cstdint>

#include "platform/window/window.h"

namespace {

constexpr int64_t MS = pf::NS_PER_MS;

// A clock whose source the test moves on by hand.
struct Clock {
  int64_t source_ns = 5000 * MS;
  pf::win::PausingClock clock{[this] { return source_ns; }};
};

TEST(PausingClock, RunsWithItsSource) {
  Clock c;
  EXPECT_EQ(c.clock.elapsed_ms(), 0u);
  c.source_ns += 1500 * MS;
  EXPECT_EQ(c.clock.elapsed_ms(), 1500u);
  EXPECT_EQ(c.clock.now_ns(), c.source_ns);
}

TEST(PausingClock, StandsStillWhileStoppedAndGoesOnFromThere) {
  Clock c;
  c.source_ns += 2000 * MS;
  c.clock.stop();
  EXPECT_TRUE(c.clock.stopped());
  const int64_t at_stop = c.clock.now_ns();
  c.source_ns += 60'000 * MS;  // a minute minimised
  EXPECT_EQ(c.clock.now_ns(), at_stop);
  EXPECT_EQ(c.clock.elapsed_ms(), 2000u);
  // A second stop changes nothing.
  c.clock.stop();
  c.clock.go_on();
  EXPECT_FALSE(c.clock.stopped());
  EXPECT_EQ(c.clock.now_ns(), at_stop);
  c.source_ns += 250 * MS;
  EXPECT_EQ(c.clock.elapsed_ms(), 2250u);
  // A second go_on changes nothing either.
  c.clock.go_on();
  EXPECT_EQ(c.clock.elapsed_ms(), 2250u);
}

TEST(PausingClock, CarriesMomentsOfItsSourceOver) {
  Clock c;
  c.clock.stop();
  c.source_ns += 3000 * MS;
  c.clock.go_on();
  // A wait that ends 100 ms from now in the source's time ends 100 ms from
  // now in the game's time too.
  const int64_t end = c.clock.game_ns(c.source_ns + 100 * MS);
  EXPECT_EQ(end - c.clock.now_ns(), 100 * MS);
  EXPECT_EQ(c.clock.source_ns(end), c.source_ns + 100 * MS);
}

}  // namespace
