// The host behind the console: where pages are shown, keys come from, time
// passes and tones sound. One backend is installed at start; the game never
// talks to it directly, only through the console, keyboard, speaker and clock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// A key as the host delivers it: a plain byte 1..255, or EXTENDED + scan code
// for a key that the console reports as 0 followed by its scan code.
constexpr int EXTENDED = 256;

struct TimeOfDay {
  int hour, minute, second, hundredth;
};
struct Date {
  int year, month, day;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the visible page (4096 bytes of character/attribute cells, 80 or 40
  // columns a row). Called whenever the game waits, not after every write.
  virtual void present(const uint8_t* page, int columns) = 0;
  // Shows or hides the text cursor at a screen cell (1-based column and row).
  virtual void show_cursor(bool visible, int column, int row) = 0;
  virtual bool key_waiting() = 0;
  // Blocks until a key arrives and returns it.
  virtual int take_key() = 0;
  virtual void sleep_ms(int ms) = 0;
  // One step of a clock that waits wait_ms a step and counts step_ms a step.
  // A host whose own work takes time keeps the steps step_ms apart; on virtual
  // time, where work takes none, it is a plain wait. steps_to_change counts
  // this step and the ones after it before the clock next changes the screen:
  // a host may sleep through them at once, waking early only for a key.
  virtual void sleep_step(int wait_ms, int /*step_ms*/, int /*steps_to_change*/) {
    sleep_ms(wait_ms);
  }
  // The clock whose steps follow is on the screen from now.
  virtual void start_steps() {}
  // Monotonic milliseconds since the backend started.
  virtual uint64_t now_ms() = 0;
  virtual TimeOfDay time_of_day() = 0;
  virtual Date today() = 0;
  // Starts (or retunes) the speaker at hz; stop silences it.
  virtual void tone(int hz) = 0;
  virtual void stop_tone() = 0;
  // Told when a file the game wrote is closed, for a host that keeps its
  // files elsewhere too (the browser's storage).
  virtual void file_written() {}
  // The game's files go through the host, so that a game log can keep what
  // the game read and give it back. read_file gives the whole file and 0, or
  // the error number of the failure (ENOENT, EISDIR, ...); list_files the
  // names of regular files matching a wildcard, in byte order.
  virtual int read_file(const std::string& name, std::string* bytes);
  virtual std::vector<std::string> list_files(std::string_view pattern);
  // False for a host that plays a game again: what the game writes then is
  // handed to written_aside and no file changes.
  virtual bool writes_files() { return true; }
  virtual void written_aside(const std::string& /*name*/, std::string_view /*bytes*/) {}
  // Told which clubs play (the player's, then the computer's) once they are
  // chosen, for a host that keeps the game under their names.
  virtual void game_named(std::string_view /*first*/, std::string_view /*second*/) {}
  // A line about the program's own state beside the game (a replay's speed),
  // for the host to show outside the game's screen: a title, a bar.
  virtual void show_status(std::string_view /*text*/) {}
  // False for a host that ignores tones: the speaker then makes no call for
  // them (a warble retunes the tone a thousand times in a row).
  bool plays_tones() const { return plays_tones_; }
  // False for a host that ignores pages: the console then makes no call at
  // each of the game's waits.
  bool shows_pages() const { return shows_pages_; }

 protected:
  bool plays_tones_ = true;
  bool shows_pages_ = true;
};

// Installs the backend every service uses; the caller keeps ownership.
void set_backend(Backend* backend);

namespace detail {
// The installed backend, or null for none.
extern Backend* installed_backend;
// Without an installed host the services still work, on a silent virtual one.
Backend& fallback_backend();
}  // namespace detail

// Inline, as a pointer read: the services call it for every tone, wait and
// key test, thousands of times a game.
inline Backend& backend() {
  Backend* b = detail::installed_backend;
  return b ? *b : detail::fallback_backend();
}

// Installs a backend for as long as it lives, then puts back the one before.
class BackendInstalled {
 public:
  explicit BackendInstalled(Backend* backend) : before_(detail::installed_backend) {
    set_backend(backend);
  }
  ~BackendInstalled() { set_backend(before_); }
  BackendInstalled(const BackendInstalled&) = delete;
  BackendInstalled& operator=(const BackendInstalled&) = delete;

 private:
  Backend* before_;
};

// Tells the host the clubs of the game: the player's, then the computer's.
inline void name_game(std::string_view player_club, std::string_view computer_club) {
  backend().game_named(player_club, computer_club);
}

}  // namespace pf

namespace pf {
// Puts the console, keyboard and random generator back to their start-up
// state (both pages blank, full-screen window, attribute 0x07, 80 columns,
// seed 0, no half-read extended key). Tests call it first.
void reset_platform_state();
}  // namespace pf
