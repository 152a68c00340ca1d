// The schedule that keeps the play clock's steps a real 20 ms apart.
#include "platform/host_clock.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t MS = 1'000'000;
constexpr int64_t CATCH_UP = 100 * MS;
constexpr int64_t T0 = 5'000 * MS;  // some moment after the host started

TEST(StepDue, FirstStepWaitsItsWaitAndLaterStepsKeepTheSchedule) {
  const int64_t first = pf::step_due(0, T0, 18, 20, CATCH_UP);
  EXPECT_EQ(first, T0 + 18 * MS);
  // Half a millisecond of work after the first step: the next is due 20 ms
  // after the first was, not 18 ms after the work.
  EXPECT_EQ(pf::step_due(first, first + MS / 2, 18, 20, CATCH_UP), first + 20 * MS);
}

TEST(StepDue, OverrunIsMadeUpWhileSmallAndStartsAgainWhenLarge) {
  struct Case {
    int64_t late;  // how long after the step fell due the game asks
    int64_t due;   // when the step is then due
  } cases[] = {
      {0, T0 + 20 * MS},         // on time
      {50 * MS, T0 + 20 * MS},   // a 50 ms pause: due at once, to catch up
      {CATCH_UP, T0 + 20 * MS},  // the most that is still caught up
      {CATCH_UP + MS, T0 + 20 * MS + CATCH_UP + MS + 18 * MS},  // starts again
  };
  for (const Case& c : cases) {
    const int64_t now = T0 + 20 * MS + c.late;
    EXPECT_EQ(pf::step_due(T0, now, 18, 20, CATCH_UP), c.due) << c.late / MS << " ms late";
  }
}

TEST(StepDue, FiftyStepsOfSmallWorkLastOneSecond) {
  int64_t now = T0, due = 0, first = 0;
  for (int step = 0; step < 51; ++step) {
    due = pf::step_due(due, now, 18, 20, CATCH_UP);
    if (step == 0) first = due;
    now = due + 300'000;  // 0.3 ms of work after each wait
  }
  EXPECT_EQ(due - first, 1000 * MS);
}

}  // namespace
