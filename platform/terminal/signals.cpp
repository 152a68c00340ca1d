#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace pf::term {

namespace {

constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int HANDLED = std::size(QUIT_SIGNALS) + 1 + std::size(CRASH_SIGNALS);

volatile sig_atomic_t quit_with = 0;
volatile sig_atomic_t resized = 0;
int wake_pipe[2] = {-1, -1};
void (*volatile crash_restore)() = nullptr;

struct Saved {
  int signal;
  struct sigaction action;
};
Saved saved[HANDLED];
int saved_count = 0;

void wake() {
  const int err = errno;
  if (wake_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_pipe[1], &byte, 1);
  }
  errno = err;
}

void on_quit(int sig) {
  if (quit_with == 0) quit_with = sig;
  wake();
}

void on_resize(int) {
  resized = 1;
  wake();
}

void on_crash(int sig) {
  if (void (*restore)() = crash_restore) {
    crash_restore = nullptr;
    restore();
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void handle(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  Saved& s = saved[saved_count++];
  s.signal = sig;
  sigaction(sig, &action, &s.action);
}

}  // namespace

void install_signal_handlers() {
  if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0)
    for (int fd : wake_pipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  saved_count = 0;
  // No SA_RESTART: a wait in progress returns at once.
  for (int sig : QUIT_SIGNALS) handle(sig, on_quit, 0);
  handle(SIGWINCH, on_resize, 0);
  for (int sig : CRASH_SIGNALS) handle(sig, on_crash, SA_RESETHAND);
}

void restore_signal_handlers() {
  while (saved_count > 0) {
    const Saved& s = saved[--saved_count];
    sigaction(s.signal, &s.action, nullptr);
  }
  crash_restore = nullptr;
}

int quit_signal() { return quit_with; }

bool take_resize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

int wake_fd() { return wake_pipe[0]; }

void drain_wake() {
  char buffer[64];
  if (wake_pipe[0] >= 0)
    while (::read(wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

void set_crash_restore(void (*restore)()) { crash_restore = restore; }

}  // namespace pf::term
