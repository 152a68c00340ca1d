#include "platform/terminal/input.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/signals.h"
#include "platform/host_clock.h"

namespace pf::term {

namespace {

// Keys held for the game at most; more are dropped, as a full keyboard
// buffer drops them.
constexpr size_t MAX_KEYS = 64;
// Reads taken in one go at most, so that a flood cannot hold the game.
constexpr size_t MAX_BURST = 4096;
// Waits that saw input where there was none before the terminal counts as
// gone (end of file reads as input that never comes).
constexpr int EMPTY_READS_FOR_EOF = 3;
// A look at the terminal that found nothing holds this long for callers that
// ask again without waiting; it keeps a play clock's polling to one system
// call a wait.
constexpr int64_t LOOK_HOLDS_NS = 1'000'000;

}  // namespace

Input::Input() : keys_window_(newpad(1, 1)) {
  if (keys_window_ == nullptr) keys_window_ = stdscr;
  keypad(keys_window_, TRUE);
  nodelay(keys_window_, TRUE);
}

Input::~Input() {
  if (keys_window_ != stdscr) delwin(keys_window_);
}

void Input::wait(int timeout_ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {host::wake_fd(), POLLIN, 0}};
  const nfds_t count = host::wake_fd() >= 0 ? 2 : 1;
  const int ready = poll(fds, count, timeout_ms);
  if (ready < 0 && errno == EINTR) signalled_ = true;
  if (ready <= 0) {
    // Timed out: nothing had come in by now.
    looked_ns_ = monotonic_ns();
    return;
  }
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) gone_ = true;
  if (fds[0].revents & POLLIN) ready_ = true;
  if (count == 2 && fds[1].revents) host::drain_wake();
}

void Input::pump() {
  if (!ready_ && looked_ns_ >= 0 && monotonic_ns() - looked_ns_ < LOOK_HOLDS_NS) return;
  burst_.clear();
  wint_t ch;
  int kind;
  while (burst_.size() < MAX_BURST && (kind = wget_wch(keys_window_, &ch)) != ERR) {
    if (kind == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        resized_ = true;
        continue;
      }
      const char* name = keyname(static_cast<int>(ch));
      burst_.push_back({false, 0, name ? decode_named_key(name) : host::NO_KEY});
    } else {
      burst_.push_back({true, static_cast<char32_t>(ch), 0});
    }
  }
  if (ready_ && burst_.empty() && !resized_) {
    int pending = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &pending) != 0 ||
        (pending == 0 && ++empty_reads_ >= EMPTY_READS_FOR_EOF))
      gone_ = true;
  } else if (!burst_.empty()) {
    empty_reads_ = 0;
  }
  ready_ = false;
  looked_ns_ = monotonic_ns();
  decoded_.clear();
  decode_burst(burst_, &decoded_);
  for (int key : decoded_) {
    if (key == host::INTERRUPT)
      interrupted_ = true;
    else if (key == host::SUSPEND)
      suspend_ = true;
    else if (keys_.size() < MAX_KEYS)
      keys_.push_back(key);
  }
}

int Input::pop() {
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void Input::truncate(size_t n) {
  if (keys_.size() > n) keys_.resize(n);
}

bool Input::take_signalled() {
  const bool was = signalled_;
  signalled_ = false;
  return was;
}

bool Input::take_suspend() {
  const bool was = suspend_;
  suspend_ = false;
  return was;
}

bool Input::take_resize() {
  const bool was = resized_;
  resized_ = false;
  return was;
}

}  // namespace pf::term
