#include "platform/window/quiet_stderr.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

namespace pf::win {

namespace {

// Line beginnings of what the audio and display libraries print when a
// device or driver is missing: ALSA without a card, JACK without a server,
// Wayland's library without its runtime folder (SDL tries it when X fails),
// Mesa and Xlib probing what the machine lacks.
constexpr std::string_view CHATTER[] = {
    "ALSA lib ",
    "Cannot connect to server",
    "jack server is not running",
    "JackShm",
    "error: XDG_RUNTIME_DIR is invalid or not set",
    "Xlib:  extension ",
    "MESA-LOADER: ",
    "libEGL warning: ",
};

// A line this long without its end is passed judgement on as it stands.
constexpr size_t LONGEST_LINE = 4096;

bool says_fatal(std::string_view line) {
  constexpr std::string_view FATAL = "fatal";
  for (size_t at = 0; at + FATAL.size() <= line.size(); ++at) {
    size_t i = 0;
    while (i < FATAL.size() && std::tolower(static_cast<unsigned char>(line[at + i])) == FATAL[i])
      ++i;
    if (i == FATAL.size()) return true;
  }
  return false;
}

void write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

bool is_library_chatter(std::string_view line) {
  if (says_fatal(line)) return false;
  for (const std::string_view start : CHATTER)
    if (line.substr(0, start.size()) == start) return true;
  return false;
}

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  int libs[2], stop[2];
  if (pipe2(libs, O_CLOEXEC) != 0) return;
  if (pipe2(stop, O_CLOEXEC) != 0) {
    ::close(libs[0]);
    ::close(libs[1]);
    return;
  }
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0) dup2(libs[1], STDERR_FILENO);
  ::close(libs[1]);
  from_libs_ = libs[0];
  stop_read_ = stop[0];
  stop_write_ = stop[1];
  // The game's signals are for its own thread to take.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  passer_ = std::thread(&QuietStderr::pass_on, this);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

QuietStderr::~QuietStderr() {
  std::fflush(stderr);
  if (saved_ >= 0) dup2(saved_, STDERR_FILENO);
  // Whatever kept a copy of the old stderr (a helper a library started) may
  // keep it open: the passer stops on being told, having passed on what is there.
  if (stop_write_ >= 0) ::close(stop_write_);
  if (passer_.joinable()) passer_.join();
  for (const int fd : {from_libs_, stop_read_, saved_})
    if (fd >= 0) ::close(fd);
}

int QuietStderr::player_stderr() const { return saved_ >= 0 ? saved_ : STDERR_FILENO; }

void QuietStderr::pass_on() {
  std::string line;
  const auto judge = [&] {
    if (!line.empty() && !is_library_chatter(line))
      write_all(player_stderr(), line.data(), line.size());
    line.clear();
  };
  bool stopping = false;
  for (;;) {
    if (!stopping) {
      pollfd fds[2] = {{from_libs_, POLLIN, 0}, {stop_read_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (fds[1].revents) {
        // Told to stop: what is in the pipe now is all there is to pass on.
        stopping = true;
        fcntl(from_libs_, F_SETFL, fcntl(from_libs_, F_GETFL) | O_NONBLOCK);
      }
    }
    char buffer[1024];
    const ssize_t n = ::read(from_libs_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      line.push_back(buffer[i]);
      if (buffer[i] == '\n' || line.size() >= LONGEST_LINE) judge();
    }
  }
  judge();
}

}  // namespace pf::win
