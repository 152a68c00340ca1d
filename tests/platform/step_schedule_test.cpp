// The play clock's steps slept through a second at a time: the game must
// count the same steps and see each key after the same step as on a host
// that woke for every step.
#include "platform/step_schedule.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t MS = 1'000'000;
constexpr int64_t CATCH_UP = 100 * MS;
constexpr int64_t T0 = 5'000 * MS;  // when the clock is shown
constexpr int64_t NO_KEY = INT64_MAX;

// When step k falls due on a host that wakes for every step (from T0).
int64_t due(int k) { return T0 + 18 * MS + k * 20 * MS; }

struct ClockRun {
  int key_step = -1;  // the step after which the game saw the key
  int sleeps = 0;     // sleeps before then: the host's wake-ups
  int64_t seen_at = 0;
};

// The game's clock loop: a step, then a look for a key, on a host that uses
// the schedule; a key comes at key_at. The drawing after the clock is shown
// takes draw_ns before the first step.
ClockRun play(int64_t key_at, int64_t draw_ns = 0, int most_steps = 200) {
  pf::StepSchedule steps(CATCH_UP);
  steps.start(T0);
  int64_t now = T0 + draw_ns;
  int counter = 0;
  ClockRun run;
  for (int k = 0; k < most_steps; ++k) {
    if (!steps.step_passed()) {
      const int64_t end = steps.sleep_end(now, 18, 20, (1000 - counter) / 20);
      ++run.sleeps;
      const bool key = key_at > now && key_at <= end;
      now = key ? key_at : std::max(now, end);
      steps.woke(now, key);
    }
    counter = counter + 20 >= 1000 ? 0 : counter + 20;
    if (!steps.holding_keys() && now >= key_at) {
      run.key_step = k;
      run.seen_at = now;
      return run;
    }
  }
  return run;
}

TEST(StepSchedule, EachKeyIsSeenAfterTheStepItCameIn) {
  struct Case {
    int64_t key_at;
    int step;  // as on a host that wakes for every step
  } cases[] = {
      {T0 + MS, 0},      {due(0), 0},       {due(0) + 1, 1},   {due(10) - MS, 10},
      {due(10), 10},     {due(10) + 1, 11}, {due(48) + 1, 49}, {due(49), 49},
      {due(49) + 1, 50}, {due(75) + 7, 76}, {due(99), 99},     {due(130) - 3 * MS, 130},
  };
  for (const Case& c : cases) {
    const ClockRun run = play(c.key_at);
    EXPECT_EQ(run.key_step, c.step) << (c.key_at - T0) / MS << " ms after the clock was shown";
    // What the key does shows at once, not at the end of the step.
    EXPECT_EQ(run.seen_at, c.key_at);
  }
}

TEST(StepSchedule, ASecondWithoutKeysIsOneSleepEndingOnTheSchedule) {
  const ClockRun run = play(NO_KEY, 0, 150);
  EXPECT_EQ(run.key_step, -1);
  EXPECT_EQ(run.sleeps, 3);  // steps 0-49, 50-99 and 100-149
}

TEST(StepSchedule, TheFirstSecondCountsFromWhenTheClockWasShown) {
  // 75 ms of drawing after "25" is shown: the first steps are made up at
  // once, and the first second still ends 1 s after the clock was shown.
  pf::StepSchedule steps(CATCH_UP);
  steps.start(T0);
  EXPECT_EQ(steps.sleep_end(T0 + 75 * MS, 18, 20, 50), due(49));
  // A clock shown long ago (a time out's message waited for a key) starts
  // its schedule afresh from the first step.
  pf::StepSchedule stale(CATCH_UP);
  stale.start(T0);
  const int64_t later = T0 + 5000 * MS;
  EXPECT_EQ(stale.sleep_end(later, 18, 20, 50), later + 18 * MS + 49 * 20 * MS);
}

TEST(StepSchedule, AnotherWaitEndsTheStepsStillOwed) {
  pf::StepSchedule steps(CATCH_UP);
  steps.start(T0);
  steps.sleep_end(T0, 18, 20, 50);
  steps.woke(due(20) + 1, true);  // a key after step 20: steps 1 to 21 owed
  EXPECT_TRUE(steps.holding_keys());
  steps.other_wait();
  EXPECT_FALSE(steps.holding_keys());
  EXPECT_FALSE(steps.step_passed());
}

}  // namespace
