// The play clock's steps on a host that runs in real time. The game steps its
// clock every 20 ms and looks for a key after each step, but nothing on the
// screen changes between the clock's seconds: the host sleeps through a run
// of steps at once, up to the next change, and wakes early only for a key.
// The steps that passed meanwhile are handed back at once afterwards, with
// the key held until the step it came in, so the game counts the same steps
// and sees each key after the same step as a host that woke for every step.
#pragma once
#include <cstdint>

namespace pf {

class StepSchedule {
 public:
  // A step this late starts the schedule again rather than catch up.
  explicit StepSchedule(int64_t catch_up_ns) : catch_up_ns_(catch_up_ns) {}

  // The clock's first figure is on the screen now: its first step falls due
  // one wait from now, however long the drawing before that step takes.
  void start(int64_t now_ns) { started_ns_ = now_ns; }

  // True when this step passed during an earlier sleep: the host returns at once.
  bool step_passed() {
    if (passed_ == 0) return false;
    --passed_;
    return true;
  }
  // True while a key that came must wait for the steps that passed before it.
  bool holding_keys() const { return passed_ > 0; }
  // Any other wait ends what is left of a run of steps.
  void other_wait() { passed_ = 0; }

  // When the host's sleep for a step that has not passed ends: when the last
  // of steps (this one included) before the next change falls due. A host
  // that holds a key the game has not taken yet sleeps this one step only,
  // as the game looks for that key right after it.
  int64_t sleep_end(int64_t now_ns, int wait_ms, int step_ms, int steps);
  // The sleep ended at now_ns: early because a key came (key), or at its end.
  void woke(int64_t now_ns, bool key);

 private:
  int64_t catch_up_ns_;
  int64_t started_ns_ = 0;   // when the clock started, until its first step; 0 none
  int64_t last_due_ns_ = 0;  // when the last step handed over fell due; 0 none
  int64_t first_due_ns_ = 0, step_ns_ = 0;
  int steps_ = 1;   // steps the current sleep covers
  int passed_ = 0;  // steps that passed and are still to be handed over
};

}  // namespace pf
