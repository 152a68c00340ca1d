// Taking the terminal over and giving it back: a UTF-8 locale, curses in raw
// mode, library output kept off the game screen, and the terminal put back as
// it was on every way out (the end of the game, an error, a signal, a crash).
#pragma once
#include <cstddef>
#include <string_view>

namespace pf::term {

// Writes all n bytes to fd, again after a signal, until the terminal is gone.
// Safe in a signal handler.
void write_all(int fd, const char* bytes, size_t n);

class Session {
 public:
  // Throws TerminalUnusable, with the terminal untouched, when there is no
  // terminal to take (input or output redirected, an unknown terminal type,
  // one that cannot place its cursor).
  Session();
  // Gives the terminal back; what libraries wrote to stderr meanwhile is
  // dropped.
  ~Session();
  // After the program was stopped and continued: the game's terminal modes
  // again, whatever the shell set meanwhile. The screen must then be drawn
  // afresh.
  void resume();
  // Ctrl-Z: the terminal given back as the shell had it, the job stopped
  // until it is continued (fg), then the game's modes again. The screen must
  // then be drawn afresh.
  void suspend();
  // Shows text in the terminal's title, where it has one (nothing is sent
  // to one that has none); empty puts the terminal's own title back, as
  // every way out of the program does once a title was shown.
  void show_title(std::string_view text);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

}  // namespace pf::term
