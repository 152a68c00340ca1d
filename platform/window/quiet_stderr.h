// Keeps what libraries print about devices they cannot find (the audio
// libraries talk on stderr at every attempt) from the player's terminal
// while the window is up, and lets through every other line: anything a
// library says that is not known chatter, and anything that says it is fatal.
#pragma once
#include <string_view>
#include <thread>

namespace pf::win {

// True for a line of known library chatter, which is not passed on.
bool is_library_chatter(std::string_view line);

class QuietStderr {
 public:
  QuietStderr();
  // Passes on what is still to come and puts stderr back.
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // Where the player's stderr is meanwhile, for a message that must be seen
  // at once (the program is about to end).
  int player_stderr() const;

 private:
  void pass_on();
  int saved_ = -1;       // the player's stderr
  int from_libs_ = -1;   // what is written to stderr meanwhile
  int stop_write_ = -1;  // closed to stop pass_on
  int stop_read_ = -1;
  std::thread passer_;
};

}  // namespace pf::win
