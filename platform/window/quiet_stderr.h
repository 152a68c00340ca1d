// Keeps what libraries print (the audio and display libraries talk on stderr
// about devices they cannot find) from the player's terminal while the window
// is up: the game says what went wrong itself, once it has ended.
#pragma once

namespace pf::win {

class QuietStderr {
 public:
  QuietStderr();
  // Puts stderr back.
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace pf::win
