#include "platform/terminal/session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/host/signals.h"
#include "platform/quit.h"
#include "platform/terminal/terminfo.h"
#include "platform/terminal/title.h"

namespace pf::term {

namespace {

// Esc arrives on its own after this many milliseconds without a following
// byte: quick for the time-out key, long enough for a key's sequence.
constexpr int ESC_DELAY_MS = 25;

// What a crash needs to put the terminal right, set up beforehand because a
// signal handler may only write bytes and set terminal modes.
volatile sig_atomic_t active = 0;
SCREEN* screen = nullptr;
termios shell_modes{};
bool have_shell_modes = false;
char reset_bytes[256];
size_t reset_length = 0;
// The terminal's title: whether it has one, and what the program shows in it
// (empty: the terminal's own). The bytes that put it back are kept ready
// for a crash.
bool has_a_title = false;
std::string shown_title;
char title_bytes[32];
size_t title_length = 0;
int real_stderr = -1;
std::FILE* captured = nullptr;

// The bytes that undo what curses set on the terminal:
// attributes off, cursor shown, keypad mode off, the normal screen back.
void note_reset_bytes() {
  reset_length = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* s = terminal_string(cap);
    if (s == nullptr) continue;
    const size_t n = std::strlen(s);
    if (reset_length + n > sizeof reset_bytes) break;
    std::memcpy(reset_bytes + reset_length, s, n);
    reset_length += n;
  }
}

// Sends library output to an unnamed temporary file (or nowhere) while the
// game owns the screen.
void capture_stderr() {
  real_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  captured = std::tmpfile();
  const int to = captured ? fileno(captured) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (to >= 0) dup2(to, STDERR_FILENO);
  if (!captured && to >= 0) ::close(to);
}

void copy_captured(int to) {
  if (!captured) return;
  const int fd = fileno(captured);
  char buffer[512];
  ssize_t n;
  if (lseek(fd, 0, SEEK_SET) == 0)
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
      write_all(to, buffer, static_cast<size_t>(n));
}

void release_stderr() {
  if (real_stderr < 0) return;
  dup2(real_stderr, STDERR_FILENO);
  ::close(real_stderr);
  real_stderr = -1;
  if (captured) std::fclose(captured);
  captured = nullptr;
}

// After a crash: modes, reset bytes, and the captured output, which most
// likely says what went wrong. Only async-signal-safe calls.
void crash_restore() {
  if (!active) return;
  active = 0;
  if (have_shell_modes) tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes);
  write_all(STDOUT_FILENO, title_bytes, title_length);
  write_all(STDOUT_FILENO, reset_bytes, reset_length);
  write_all(STDOUT_FILENO, "\r\n", 2);
  if (real_stderr >= 0) copy_captured(real_stderr);
}

// The terminal's own title again, the one shown kept for a resume.
void put_title_back() { write_all(STDOUT_FILENO, title_bytes, title_length); }

void send(const std::string& bytes) { write_all(STDOUT_FILENO, bytes.data(), bytes.size()); }

void give_back() {
  if (!active) return;
  active = 0;
  host::set_crash_restore(nullptr);
  put_title_back();
  title_length = 0;
  shown_title.clear();
  endwin();
  delscreen(screen);
  screen = nullptr;
  if (have_shell_modes) tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_modes);
  release_stderr();
  host::restore_signal_handlers();
}

// The game places every cell: a terminal that cannot move its cursor (such
// as "dumb", an editor's shell buffer) or prints on paper cannot show it.
bool can_show_the_game() { return terminal_string("cup") && !terminal_flag("hc"); }

// Undoes what was set before curses took the terminal, and says why not.
[[noreturn]] void refuse_terminal() {
  release_stderr();
  host::restore_signal_handlers();
  const char* type = std::getenv("TERM");
  throw TerminalUnusable(std::string("cannot use this terminal (TERM=") + (type ? type : "") + ")");
}

// Curses draws CP437 glyphs as Unicode: the user's locale when it is UTF-8,
// otherwise C.UTF-8 (terminals today are UTF-8 whatever the locale says).
void choose_locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

void write_all(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // the terminal is gone: the input side notices
    bytes += w;
    n -= static_cast<size_t>(w);
  }
}

Session::Session() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnusable("must be run in a terminal");
  choose_locale();
  have_shell_modes = tcgetattr(STDIN_FILENO, &shell_modes) == 0;
  host::install_signal_handlers();
  // Before curses starts, so that a stop from outside comes to the game,
  // which gives the terminal back as it does for a typed Ctrl-Z.
  host::catch_stop_requests();
  capture_stderr();
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) refuse_terminal();
  set_term(screen);
  if (!can_show_the_game()) {
    // Nothing has been drawn yet: the terminal is left as it was.
    endwin();
    delscreen(screen);
    screen = nullptr;
    refuse_terminal();
  }
  // Ctrl-C and every other key arrive as input; nothing is echoed.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(ESC_DELAY_MS);
  note_reset_bytes();
  const char* type = std::getenv("TERM");
  has_a_title = has_title(type ? type : "", terminal_string("tsl"));
  active = 1;
  host::set_crash_restore(crash_restore);
  static bool registered = false;
  if (!registered) std::atexit(give_back);  // a library calling exit()
  registered = true;
}

Session::~Session() { give_back(); }

void Session::resume() {
  if (!active) return;
  // Leaving curses and coming back sets every mode the game runs in again:
  // raw keys without echo, keypad mode, the alternate screen, the cursor.
  endwin();
  refresh();
  // Curses counts keypad mode as off after leaving; it is sent again.
  keypad(stdscr, TRUE);
}

void Session::suspend() {
  if (!active) return;
  // The screen's own bytes leave attributes on and the cursor hidden; curses
  // then leaves the alternate screen and sets the shell's modes.
  for (const char* cap : {"sgr0", "cnorm"})
    if (const char* s = terminal_string(cap)) write_all(STDOUT_FILENO, s, std::strlen(s));
  put_title_back();
  endwin();
  host::stop_job();
  // The continue is handled here; the caller draws the screen afresh.
  host::take_continue();
  resume();
  if (title_length > 0) send(title_set(shown_title));
}

void Session::show_title(std::string_view wanted) {
  if (!active || !has_a_title || wanted == shown_title) return;
  if (wanted.empty()) {
    put_title_back();
    title_length = 0;
  } else {
    send(title_length > 0 ? title_change(wanted) : title_set(wanted));
    // Never half written when a crash reads it.
    const std::string restore = title_restore();
    title_length = 0;
    if (restore.size() <= sizeof title_bytes) {
      std::memcpy(title_bytes, restore.data(), restore.size());
      title_length = restore.size();
    }
  }
  shown_title = wanted;
}

}  // namespace pf::term
