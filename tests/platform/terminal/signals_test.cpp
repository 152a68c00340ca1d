// The signal handlers of the terminal program, with signals sent from another
// process as a player's kill or a terminal's hang-up would send them.
#include "platform/terminal/signals.h"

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
  pollfd fd{pf::term::wake_fd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1;
}

class Signals : public ::testing::Test {
 protected:
  void SetUp() override { pf::term::install_signal_handlers(); }
  void TearDown() override {
    pf::term::restore_signal_handlers();
    pf::term::drain_wake();
  }
};

// Every signal whose default would end the program ends the game instead,
// at its next wait, with the signal noted for the exit status.
TEST_F(Signals, EverySignalThatWouldEndTheProgramAsksTheGameToEnd) {
  for (const int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                        SIGVTALRM, SIGPROF, SIGIO, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(strsignal(sig));
    pf::term::restore_signal_handlers();
    pf::term::install_signal_handlers();
    pf::term::drain_wake();
    send_from_outside(sig);
    EXPECT_EQ(pf::term::quit_signal(), sig);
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

  EXPECT_EQ(pf::term::quit_signal(), 0);
}

// A signal the program was started with ignored (nohup) stays ignored, and
// is ignored again once the handlers are taken away.
TEST_F(Signals, ASignalIgnoredAtTheStartStaysIgnored) {
  pf::term::restore_signal_handlers();
  signal(SIGHUP, SIG_IGN);
  pf::term::install_signal_handlers();
  send_from_outside(SIGHUP);
  EXPECT_EQ(pf::term::quit_signal(), 0);
  pf::term::restore_signal_handlers();
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  signal(SIGHUP, SIG_DFL);
  pf::term::install_signal_handlers();
}

// Being continued is noted once, for the terminal's modes to be set again;
// it does not end the game.
TEST_F(Signals, ContinueIsNotedOnce) {
  EXPECT_FALSE(pf::term::take_continue());
  send_from_outside(SIGCONT);
  EXPECT_TRUE(woken());
  EXPECT_TRUE(pf::term::take_continue());
  EXPECT_FALSE(pf::term::take_continue());
  EXPECT_EQ(pf::term::quit_signal(), 0);
}

TEST_F(Signals, RestoringPutsThePreviousActionsBack) {
  pf::term::restore_signal_handlers();
  // A handler of the test's own in place before, for a signal of each kind.
  const int kinds[] = {SIGUSR1, SIGPIPE, SIGCONT, SIGRTMIN, SIGSEGV};
  struct sigaction own {
  }, old[std::size(kinds)];
  own.sa_handler = [](int) {};
  sigemptyset(&own.sa_mask);
  for (size_t i = 0; i < std::size(kinds); ++i) sigaction(kinds[i], &own, &old[i]);
  pf::term::install_signal_handlers();
  pf::term::restore_signal_handlers();
  for (size_t i = 0; i < std::size(kinds); ++i) {
    struct sigaction now {};
    sigaction(kinds[i], &old[i], &now);
    EXPECT_EQ(now.sa_handler, own.sa_handler) << strsignal(kinds[i]);
  }
  pf::term::install_signal_handlers();
}

}  // namespace
