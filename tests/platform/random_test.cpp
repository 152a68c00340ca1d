/*
 * Checks the random generator against worked numbers. A draw first advances the global RANDSEED by
 * one step and then takes its result from the new seed's high half, so results depend on the order
 * of calls. Tests either set the seed themselves or count on the fixture to start it at 0.
 */
#include "platform/random.h"

#include "tests/testkit.h"

namespace {

class RandomTest : public GameTest {};

// seed := seed * 134775813 + 1 (mod 2^32); RANDOM(n) = (seed div 65536) mod n.
// From seed 1 the seeds run 134775814, 3698175007, 870078620, 1172187917,
// 2884733762, whose high halves are 2056, 56429, 13276, 17886, 44017.
TEST_F(RandomTest, KnownSequenceFromSeedOne) {
  struct Case {
    int n;
    int value;
    uint32_t seed_after;
  } draws[] = {
      {100, 56, 134775814u}, {100, 29, 3698175007u},      {6, 4, 870078620u},
      {6, 0, 1172187917u},   {30000, 14017, 2884733762u},
  };
  pf::RANDSEED = 1;
  for (const Case& d : draws) {
    EXPECT_EQ(pf::RANDOM(d.n), d.value) << d.n;
    EXPECT_EQ(pf::RANDSEED, d.seed_after);
  }
}

TEST_F(RandomTest, StartsFromSeedZero) {
  EXPECT_EQ(pf::RANDSEED, 0u);
  EXPECT_EQ(pf::RANDOM(10), 0);  // seed 1, high half 0
  EXPECT_EQ(pf::RANDOM(10), 6);  // 2056 mod 10
  EXPECT_EQ(pf::RANDOM(10), 9);  // 56429 mod 10
}

TEST_F(RandomTest, ZeroOrNegativeRangeGivesZeroAndStillAdvances) {
  for (int n : {0, -5}) {
    pf::RANDSEED = 1;
    EXPECT_EQ(pf::RANDOM(n), 0) << n;
    EXPECT_EQ(pf::RANDSEED, 134775814u) << n;
    // 56429 mod 100 is 29, the second draw from seed 1, so the draw that gave zero used up one
    // full step.
    EXPECT_EQ(pf::RANDOM(100), 29) << "the next draw follows on";
  }
}

TEST_F(RandomTest, SeedWrapsModulo2To32) {
  pf::RANDSEED = 0xFFFFFFFFu;
  pf::RANDOM(2);
  // Modulo 2^32 the start seed is -1, so the step gives -134775813 + 1 = -134775812, which wraps
  // to 4160191484.
  EXPECT_EQ(pf::RANDSEED, static_cast<uint32_t>(0xFFFFFFFFull * 134775813ull + 1));
}

TEST_F(RandomTest, RandomizeFromTheTimeOfDay) {
  // 13:45:30.25 -> 30 * 2^24 + 25 * 2^16 + 13 * 2^8 + 45.
  pf::HeadlessBackend at_time({13, 45, 30, 25});
  pf::set_backend(&at_time);
  pf::RANDOMIZE();
  EXPECT_EQ(pf::RANDSEED, 504958253u);
  // The virtual clock moves the seed with it: 1234 ms later is 13:45:31.48.
  at_time.sleep_ms(1234);
  pf::RANDOMIZE();
  EXPECT_EQ(pf::RANDSEED, 31u * 16777216 + 48u * 65536 + 13u * 256 + 45u);
  pf::set_backend(host.get());
}

TEST_F(RandomTest, SeedForNextSetsUpTheWantedDraw) {
  // 0 and 9 are the two ends of what RANDOM(10) can return.
  for (int value : {0, 3, 9}) {
    seed_for_next(10, value);
    EXPECT_EQ(pf::RANDOM(10), value);
  }
}

}  // namespace
