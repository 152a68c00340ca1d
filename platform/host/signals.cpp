#include "platform/host/signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace pf::host {

namespace {

// Every signal whose default action ends the program without a fault of its
// own: the game ends at its next wait, the terminal or window given back,
// with the signal's status.
constexpr int QUIT_SIGNALS[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};
// Faults (and their like, sent by hand): the terminal is put right in the
// handler (set_crash_restore) and the program dies of the signal, with its
// core dump.
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

volatile sig_atomic_t quit_with = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t stop_asked = 0;
int wake_pipe[2] = {-1, -1};
void (*volatile crash_restore)() = nullptr;

struct Saved {
  int signal;
  struct sigaction action;
};
Saved saved[NSIG];
int saved_count = 0;

void wake() {
  const int err = errno;
  if (wake_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_pipe[1], &byte, 1);
  }
  errno = err;
}

// A pipe that breaks under one of the program's own writes (the audio's
// socket, say), or a file that grows past its size limit, raises the signal
// in the program itself: then the write just fails and its caller copes, as
// when the signal is ignored. Sent from outside, it ends the game.
bool raised_by_own_write(int sig, const siginfo_t* info) {
  return (sig == SIGPIPE || sig == SIGXFSZ) && info != nullptr && info->si_code == SI_USER &&
         info->si_pid == getpid();
}

void on_quit(int sig, siginfo_t* info, void*) {
  if (raised_by_own_write(sig, info)) return;
  if (quit_with == 0) quit_with = sig;
  wake();
}

void on_resize(int, siginfo_t*, void*) {
  resized = 1;
  wake();
}

void on_continue(int, siginfo_t*, void*) {
  continued = 1;
  wake();
}

void on_stop(int, siginfo_t*, void*) {
  stop_asked = 1;
  wake();
}

void on_crash(int sig, siginfo_t*, void*) {
  if (void (*restore)() = crash_restore) {
    crash_restore = nullptr;
    restore();
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void handle(int sig, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags | SA_SIGINFO;
  if (saved_count == NSIG) return;
  Saved& s = saved[saved_count++];
  s.signal = sig;
  sigaction(sig, &action, &s.action);
}

// Only a signal that would end the program is taken over: one the game was
// started with ignored (nohup, a parent that ignores SIGPIPE) stays ignored,
// and one with a handler of its own (a profiler's) keeps it.
bool would_end_the_program(int sig) {
  struct sigaction now {};
  return sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
         now.sa_handler == SIG_DFL;
}

// SIGTSTP's action now, or false when it cannot be read.
bool stop_action(struct sigaction* action) { return sigaction(SIGTSTP, nullptr, action) == 0; }

bool is_plain(const struct sigaction& action, void (*handler)(int)) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == handler;
}

}  // namespace

void install_signal_handlers() {
  if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0)
    for (int fd : wake_pipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  saved_count = 0;
  quit_with = 0;
  resized = 0;
  continued = 0;
  // No SA_RESTART: a wait in progress returns at once.
  for (int sig : QUIT_SIGNALS)
    if (would_end_the_program(sig)) handle(sig, on_quit, 0);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    if (would_end_the_program(sig)) handle(sig, on_quit, 0);
  handle(SIGWINCH, on_resize, 0);
  handle(SIGCONT, on_continue, 0);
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

void catch_stop_requests() {
  struct sigaction was {};
  if (!stop_action(&was) || !is_plain(was, SIG_DFL)) return;
  stop_asked = 0;
  handle(SIGTSTP, on_stop, 0);
}

bool take_stop_request() {
  if (!stop_asked) return false;
  stop_asked = 0;
  return true;
}

bool take_continue() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void stop_job() {
  struct sigaction was {};
  if (!stop_action(&was) || is_plain(was, SIG_IGN)) return;
  // The default action stops the whole program at once, in the middle of
  // this call; a handler of curses' own would do its own giving back.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t tstp, mask;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, &mask);
  // The whole job, as the terminal sends it: a shell script that started the
  // game stops with it, so that its shell sees the job stopped.
  kill(0, SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGTSTP, &was, nullptr);
}

int wake_fd() { return wake_pipe[0]; }

void drain_wake() {
  char buffer[64];
  if (wake_pipe[0] >= 0)
    while (::read(wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

void set_crash_restore(void (*restore)()) { crash_restore = restore; }

}  // namespace pf::host
