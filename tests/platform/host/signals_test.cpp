// The native program's signal handlers, with signals sent from another
// process as a player's kill or a terminal's hang-up would send them.
#include "platform/host/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

// Sends sig to this process from a child of its own and waits until it has
// been taken in.
void send_from_outside(int sig) {
  const pid_t child = fork();
  if (child == 0) {
    kill(getppid(), sig);
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  pid_t ended;
  // The signal arriving cuts the wait short (the handlers do not restart calls).
  while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  ASSERT_EQ(ended, child);
}

bool woken() {
  pollfd fd{pf::host::wake_fd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1;
}

class Signals : public ::testing::Test {
 protected:
  void SetUp() override { pf::host::install_signal_handlers(); }
  void TearDown() override {
    pf::host::restore_signal_handlers();
    pf::host::drain_wake();
  }
};

// Every signal whose default would end the program ends the game instead,
// at its next wait, with the signal noted for the exit status.
TEST_F(Signals, EverySignalThatWouldEndTheProgramAsksTheGameToEnd) {
  for (const int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                        SIGVTALRM, SIGPROF, SIGIO, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(strsignal(sig));
    pf::host::restore_signal_handlers();
    pf::host::install_signal_handlers();
    pf::host::drain_wake();
    send_from_outside(sig);
    EXPECT_EQ(pf::host::quit_signal(), sig);
    EXPECT_TRUE(woken());
  }
}

// A pipe broken under the program's own write, or a file grown past its
// limit, only makes that write fail: the game goes on.
TEST_F(Signals, OwnWritesThatFailDoNotEndTheGame) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  errno = 0;
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);

  const std::string name =
      (std::filesystem::temp_directory_path() / ("gridvane-limit-" + std::to_string(getpid())))
          .string();
  FILE* file = std::fopen(name.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &small);
  const ssize_t first = write(fileno(file), "0123456789", 10);
  const ssize_t second = write(fileno(file), "0123456789", 10);
  const int err = errno;
  setrlimit(RLIMIT_FSIZE, &before);
  std::fclose(file);
  std::filesystem::remove(name);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(err, EFBIG);

  EXPECT_EQ(pf::host::quit_signal(), 0);
}

volatile sig_atomic_t own_handler_ran = 0;

// A signal the program was started with ignored (nohup) stays ignored, and one
// that already has a handler (a profiler's) keeps it; both are as they were
// once the handlers are taken away.
TEST_F(Signals, ASignalIgnoredOrHandledAlreadyIsLeftAlone) {
  pf::host::restore_signal_handlers();
  signal(SIGHUP, SIG_IGN);
  signal(SIGPROF, [](int) { own_handler_ran = 1; });
  pf::host::install_signal_handlers();
  send_from_outside(SIGHUP);
  send_from_outside(SIGPROF);
  EXPECT_EQ(pf::host::quit_signal(), 0);
  EXPECT_EQ(own_handler_ran, 1);
  pf::host::restore_signal_handlers();
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  signal(SIGHUP, SIG_DFL);
  signal(SIGPROF, SIG_DFL);
  pf::host::install_signal_handlers();
}

// Being continued is noted once, for the terminal's modes to be set again;
// it does not end the game.
TEST_F(Signals, ContinueIsNotedOnce) {
  EXPECT_FALSE(pf::host::take_continue());
  send_from_outside(SIGCONT);
  EXPECT_TRUE(woken());
  EXPECT_TRUE(pf::host::take_continue());
  EXPECT_FALSE(pf::host::take_continue());
  EXPECT_EQ(pf::host::quit_signal(), 0);
}

// A stop sent from outside is noted for the game to give the terminal back
// first, and not taken where the program stands; a shell that ignores
// SIGTSTP (no job control) keeps it ignored, and restoring puts the default back.
TEST_F(Signals, AStopFromOutsideIsNotedOnceAndNotTaken) {
  pf::host::catch_stop_requests();
  EXPECT_FALSE(pf::host::take_stop_request());
  send_from_outside(SIGTSTP);  // with its default action this test would stop here
  EXPECT_TRUE(woken());
  EXPECT_TRUE(pf::host::take_stop_request());
  EXPECT_FALSE(pf::host::take_stop_request());
  EXPECT_EQ(pf::host::quit_signal(), 0);
  pf::host::restore_signal_handlers();
  struct sigaction now {};
  sigaction(SIGTSTP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);

  signal(SIGTSTP, SIG_IGN);
  pf::host::install_signal_handlers();
  pf::host::catch_stop_requests();
  send_from_outside(SIGTSTP);
  EXPECT_FALSE(pf::host::take_stop_request());
  signal(SIGTSTP, SIG_DFL);
}

volatile sig_atomic_t tstp_handler_ran = 0;

// Ctrl-Z stops the job, whatever handler SIGTSTP has (curses installs one),
// and the program goes on once continued, with that handler back; with
// SIGTSTP ignored nothing stops. Each case runs in a child that is a job of
// its own, so that the stop reaches nothing else.
TEST_F(Signals, StoppingTheJobWaitsForTheContinue) {
  struct Case {
    const char* what;
    void (*action)(int);
    bool stops;
  };
  const Case cases[] = {
      {"the default action", SIG_DFL, true},
      {"a handler of the program's own", [](int) { tstp_handler_ran = 1; }, true},
      {"SIGTSTP ignored", SIG_IGN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setpgid(0, 0) != 0) _exit(2);
      signal(SIGTSTP, c.action);
      pf::host::stop_job();
      struct sigaction now {};
      sigaction(SIGTSTP, nullptr, &now);
      // 0: went on with its own handler back and unused by the stop.
      _exit(now.sa_handler == c.action && tstp_handler_ran == 0 ? 0 : 3);
    }
    int status = 0;
    pid_t got;
    while ((got = waitpid(child, &status, WUNTRACED)) < 0 && errno == EINTR) {
    }
    ASSERT_EQ(got, child);
    if (c.stops) {
      ASSERT_TRUE(WIFSTOPPED(status)) << "not stopped: status " << status;
      EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
      kill(child, SIGCONT);
      while ((got = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
      }
      ASSERT_EQ(got, child);
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// Taking the handlers away leaves every signal as it was before the game:
// the default, or a handler already there (a sanitizer's for SIGSEGV).
TEST_F(Signals, RestoringPutsThePreviousActionsBack) {
  pf::host::restore_signal_handlers();
  const int kinds[] = {SIGUSR1, SIGPIPE, SIGRTMIN, SIGWINCH, SIGCONT, SIGSEGV};
  struct sigaction before[std::size(kinds)];
  for (size_t i = 0; i < std::size(kinds); ++i) sigaction(kinds[i], nullptr, &before[i]);
  pf::host::install_signal_handlers();
  for (size_t i = 0; i < std::size(kinds); ++i) {
    struct sigaction during {};
    sigaction(kinds[i], nullptr, &during);
    EXPECT_TRUE(during.sa_flags & SA_SIGINFO) << strsignal(kinds[i]) << " not taken over";
  }
  pf::host::restore_signal_handlers();
  for (size_t i = 0; i < std::size(kinds); ++i) {
    struct sigaction now {};
    sigaction(kinds[i], nullptr, &now);
    EXPECT_EQ(now.sa_handler, before[i].sa_handler) << strsignal(kinds[i]);
    EXPECT_EQ(now.sa_flags, before[i].sa_flags) << strsignal(kinds[i]);
  }
  pf::host::install_signal_handlers();
}

}  // namespace
