#include "platform/step_schedule.h"

#include <algorithm>

#include "platform/host_clock.h"

namespace pf {

int64_t StepSchedule::sleep_end(int64_t now_ns, int wait_ms, int step_ms, int steps) {
  if (started_ns_ != 0) {
    first_due_ns_ = started_ns_ + wait_ms * NS_PER_MS;
    if (first_due_ns_ < now_ns - catch_up_ns_) first_due_ns_ = now_ns + wait_ms * NS_PER_MS;
    started_ns_ = 0;
  } else {
    first_due_ns_ = step_due(last_due_ns_, now_ns, wait_ms, step_ms, catch_up_ns_);
  }
  step_ns_ = step_ms * NS_PER_MS;
  steps_ = std::max(steps, 1);
  passed_ = 0;
  return first_due_ns_ + (steps_ - 1) * step_ns_;
}

void StepSchedule::woke(int64_t now_ns, bool key) {
  // A key that came after step m-1 fell due ends step m, and is seen after it.
  int m = steps_ - 1;
  if (key && now_ns <= first_due_ns_) {
    m = 0;
  } else if (key && step_ns_ > 0) {
    const int64_t late = now_ns - first_due_ns_;
    m = static_cast<int>(std::min<int64_t>((late + step_ns_ - 1) / step_ns_, steps_ - 1));
  }
  passed_ = m;
  last_due_ns_ = first_due_ns_ + m * step_ns_;
}

}  // namespace pf
