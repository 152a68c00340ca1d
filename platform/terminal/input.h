// Keys from the terminal: waits that end on input or a signal, every read
// decoded into console keys and queued, Ctrl-C, Ctrl-Z and a vanished
// terminal noted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/terminal/keys.h"

struct _win_st;  // a curses window

namespace pf::term {

class Input {
 public:
  // Curses must be running. Keys are read through a window of their own that
  // curses never draws (reading from the screen's window would redraw it).
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Waits up to timeout_ms for input or a signal.
  void wait(int timeout_ms);
  // Reads everything the terminal has now into the queue.
  void pump();

  bool has_key() const { return !keys_.empty(); }
  int pop();
  size_t size() const { return keys_.size(); }
  // Drops the keys queued after the first n.
  void truncate(size_t n);

  bool interrupted() const { return interrupted_; }  // Ctrl-C was typed
  bool gone() const { return gone_; }                // the terminal went away
  // True once after Ctrl-Z was typed: the game is to be stopped.
  bool take_suspend();
  // True once after curses reported a new window size.
  bool take_resize();
  // True once after a signal broke into a wait (such as a stop and continue,
  // after which the terminal shows what curses repainted, not the game).
  bool take_signalled();

 private:
  ::_win_st* keys_window_;
  std::deque<int> keys_;
  std::vector<Read> burst_;
  std::vector<int> decoded_;
  bool ready_ = false;      // the last wait saw input
  int64_t looked_ns_ = -1;  // when the terminal was last found without input; -1 never
  int empty_reads_ = 0;
  bool interrupted_ = false;
  bool suspend_ = false;
  bool gone_ = false;
  bool resized_ = false;
  bool signalled_ = false;
};

}  // namespace pf::term
