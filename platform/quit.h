// The way out of a running game: the terminal backend throws this from its
// next wait or key read when the player pressed Ctrl-C, a signal asked the
// program to end, or the terminal went away. The stack unwinds to main(),
// closing open files on the way, and main() exits with status().
#pragma once
#include <stdexcept>

namespace pf {

// Not derived from std::exception, so that no handler for ordinary errors
// can swallow it on the way to main().
class QuitRequested {
 public:
  explicit QuitRequested(int status) : status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// The program cannot start on this terminal (not a terminal, or a type
// curses does not know): a set-up problem for the player, not a fault.
class TerminalUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exit statuses, as a shell reports a program ended by a signal: Ctrl-C as
// SIGINT, a terminal that went away as SIGHUP, any other signal 128 + its number.
constexpr int EXIT_INTERRUPTED = 130;
constexpr int EXIT_TERMINAL_CLOSED = 129;
constexpr int exit_status_for_signal(int signal) { return 128 + signal; }

}  // namespace pf
