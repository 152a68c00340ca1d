#include "platform/terminal/terminal.h"

#include "platform/host/signals.h"
#include "platform/host_clock.h"
#include "platform/quit.h"

namespace pf {

namespace {

// Longest single wait, so that nothing missed can hold the game for long.
constexpr int LONGEST_WAIT_MS = 1000;
// A clock step this late starts the schedule again rather than catch up.
constexpr int64_t STEP_CATCH_UP_NS = 100 * NS_PER_MS;

}  // namespace

TerminalBackend::TerminalBackend() : steps_(STEP_CATCH_UP_NS) {
  // A faster clock plays no sound: its notes would be cut to nothing.
  plays_tones_ = clock_.scale() == 1;
}

void TerminalBackend::check_quit() const {
  if (const int sig = host::quit_signal()) throw QuitRequested(exit_status_for_signal(sig));
  if (input_.interrupted()) throw QuitRequested(EXIT_INTERRUPTED);
  if (input_.gone()) throw QuitRequested(EXIT_TERMINAL_CLOSED);
}

void TerminalBackend::service() {
  const bool signalled = input_.take_signalled();
  // After a stop the game's terminal modes are set again before the redraw.
  const bool resumed = host::take_continue();
  if (resumed) session_.resume();
  if (host::take_resize())
    screen_.resize();
  else if (resumed || signalled)
    screen_.redraw();
  input_.pump();
  // A typed Ctrl-Z and a stop sent from outside alike give the terminal back first.
  if (input_.take_suspend() || host::take_stop_request()) {
    session_.suspend();
    screen_.redraw();
  }
  if (input_.take_resize()) screen_.resize();
  check_quit();
  if (!screen_.big_enough()) hold_while_too_small();
  audio_.idle(monotonic_ns());
}

void TerminalBackend::hold_while_too_small() {
  // No time passes for the game meanwhile: it waits inside this call.
  audio_.pause(true);
  const size_t kept = input_.size();
  while (!screen_.big_enough()) {
    screen_.show_too_small();
    input_.wait(LONGEST_WAIT_MS);
    if (host::take_resize()) screen_.resize();
    input_.pump();
    if (input_.take_suspend() || host::take_stop_request()) {
      session_.suspend();
      screen_.redraw();
    }
    if (input_.take_resize()) screen_.resize();
    // Keys typed at the message are not for the game.
    input_.truncate(kept);
    check_quit();
  }
  audio_.pause(false);
  screen_.redraw();
}

void TerminalBackend::present(const uint8_t* page, int columns) {
  service();
  if (screen_.draw(page, columns)) polls_.other();
}

void TerminalBackend::show_cursor(bool visible, int column, int row) {
  polls_.other();
  screen_.set_cursor(visible, column, row);
}

bool TerminalBackend::key_waiting() {
  in_clock_ = false;
  if (steps_.holding_keys()) return false;
  service();
  if (input_.has_key()) return true;
  if (!polls_.found_none()) return false;
  // Polling for a key with no clock running: wait for it here, quietly.
  do {
    input_.wait(LONGEST_WAIT_MS);
    service();
  } while (!input_.has_key());
  polls_.other();
  return true;
}

int TerminalBackend::take_key() {
  polls_.other();
  steps_.other_wait();
  in_clock_ = false;
  for (;;) {
    service();
    if (input_.has_key()) return input_.pop();
    input_.wait(LONGEST_WAIT_MS);
  }
}

void TerminalBackend::sleep_ms(int ms) {
  // On the sound's schedule: a tune's notes and a whistle's blasts keep their
  // written lengths however late each sleep woke.
  steps_.other_wait();
  if (clock_.scale() == 1)
    sleep_until(audio_.wait_end_ns(ms));
  else
    sleep_until(clock_.now_ns() + ms * NS_PER_MS);
}

void TerminalBackend::sleep_step(int wait_ms, int step_ms, int steps_to_change) {
  // The play clock's timings assume that the work between its waits makes up
  // the rest of a step; here that work takes next to nothing, so the steps
  // are kept on a schedule instead, and its seconds last a real second.
  polls_.other();
  if (!steps_.step_passed()) {
    const int steps = input_.has_key() ? 1 : steps_to_change;
    const int64_t end = steps_.sleep_end(clock_.now_ns(), wait_ms, step_ms, steps);
    // A key cuts the sleep short, so that what it does shows at once; the
    // next step is still due on the schedule, so the clock keeps its pace and
    // the game counts its steps and sees its keys in the same order as ever.
    const size_t keys = input_.size();
    sleep_until(end, true);
    steps_.woke(clock_.now_ns(), input_.size() > keys);
  }
  in_clock_ = true;
}

void TerminalBackend::start_steps() { steps_.start(clock_.now_ns()); }

void TerminalBackend::sleep_until(int64_t end, bool step) {
  const size_t keys = input_.size();
  // A wait the clock makes right after a step (a game second shown on the
  // scoreboard) ends on any key the game has not seen yet: the steps after it
  // keep the schedule, so the clock's pace is the same, and the key shows at
  // once. A step ends only on a new key, or one left queued would hurry them.
  const bool after_step = in_clock_ && !step;
  in_clock_ = false;
  if (step) {
    polls_.other();
  } else {
    const int64_t ms = (end - clock_.now_ns() + NS_PER_MS / 2) / NS_PER_MS;
    polls_.slept(static_cast<int>(ms < 0 ? 0 : ms));
  }
  for (;;) {
    service();
    if (step ? input_.size() > keys : after_step && input_.has_key()) return;
    const int64_t left = end - clock_.now_ns();
    if (left <= 0) return;
    const int64_t wait_ms = clock_.real_ms(left);
    input_.wait(static_cast<int>(wait_ms < LONGEST_WAIT_MS ? wait_ms : LONGEST_WAIT_MS));
  }
}

uint64_t TerminalBackend::now_ms() {
  polls_.other();  // a loop that reads the clock may end on time
  return clock_.elapsed_ms();
}

TimeOfDay TerminalBackend::time_of_day() {
  polls_.other();
  return local_time_of_day();
}
Date TerminalBackend::today() { return local_date(); }

void TerminalBackend::tone(int hz) {
  if (plays_tones_) audio_.tone(hz);
}
void TerminalBackend::stop_tone() { audio_.tone(0); }

void TerminalBackend::show_status(std::string_view text) { session_.show_title(text); }

}  // namespace pf
