#include "platform/terminal/terminal.h"

#include "platform/quit.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/signals.h"

namespace pf {

namespace {

using term::NS_PER_MS;
// Longest single wait, so that nothing missed can hold the game for long.
constexpr int LONGEST_WAIT_MS = 1000;
// A clock step this late starts the schedule again rather than catch up.
constexpr int64_t STEP_CATCH_UP_NS = 100 * NS_PER_MS;

}  // namespace

TerminalBackend::TerminalBackend() : start_ns_(term::monotonic_ns()) {}

void TerminalBackend::check_quit() const {
  if (const int sig = term::quit_signal()) throw QuitRequested(exit_status_for_signal(sig));
  if (input_.interrupted()) throw QuitRequested(EXIT_INTERRUPTED);
  if (input_.gone()) throw QuitRequested(EXIT_TERMINAL_CLOSED);
}

void TerminalBackend::service() {
  if (term::take_resize()) screen_.resize();
  if (term::take_continue()) {
    session_.resume();
    screen_.redraw();
  }
  input_.pump();
  if (input_.take_resize()) screen_.resize();
  check_quit();
  if (!screen_.big_enough()) hold_while_too_small();
  audio_.idle(term::monotonic_ns());
}

void TerminalBackend::hold_while_too_small() {
  // No time passes for the game meanwhile: it waits inside this call.
  audio_.pause(true);
  const size_t kept = input_.size();
  while (!screen_.big_enough()) {
    screen_.show_too_small();
    input_.wait(LONGEST_WAIT_MS);
    if (term::take_resize()) screen_.resize();
    input_.pump();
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
  screen_.draw(page, columns);
}

void TerminalBackend::show_cursor(bool visible, int column, int row) {
  screen_.set_cursor(visible, column, row);
}

bool TerminalBackend::key_waiting() {
  service();
  return input_.has_key();
}

int TerminalBackend::take_key() {
  for (;;) {
    service();
    if (input_.has_key()) return input_.pop();
    input_.wait(LONGEST_WAIT_MS);
  }
}

void TerminalBackend::sleep_ms(int ms) {
  // On the sound's schedule: a tune's notes and a whistle's blasts keep their
  // written lengths however late each sleep woke.
  sleep_until(audio_.wait_end_ns(ms));
}

void TerminalBackend::sleep_step(int wait_ms, int step_ms) {
  // The play clock's timings assume that the work between its waits makes up
  // the rest of a step; here that work takes next to nothing, so the steps
  // are kept on a schedule instead, and its seconds last a real second.
  next_step_ns_ =
      term::step_due(next_step_ns_, term::monotonic_ns(), wait_ms, step_ms, STEP_CATCH_UP_NS);
  sleep_until(next_step_ns_);
}

void TerminalBackend::sleep_until(int64_t end) {
  for (;;) {
    service();
    const int64_t left = end - term::monotonic_ns();
    if (left <= 0) return;
    const int64_t wait_ms = (left + NS_PER_MS - 1) / NS_PER_MS;
    input_.wait(static_cast<int>(wait_ms < LONGEST_WAIT_MS ? wait_ms : LONGEST_WAIT_MS));
  }
}

uint64_t TerminalBackend::now_ms() {
  return static_cast<uint64_t>((term::monotonic_ns() - start_ns_) / NS_PER_MS);
}

TimeOfDay TerminalBackend::time_of_day() { return term::local_time_of_day(); }
Date TerminalBackend::today() { return term::local_date(); }

void TerminalBackend::tone(int hz) { audio_.tone(hz); }
void TerminalBackend::stop_tone() { audio_.tone(0); }

}  // namespace pf
