// The backend that plays a game log back: it answers every question the game
// asks of its host (a key, the time, a file, a listing) from the log, in the
// order the game asked it first, and hands each key over at the key test at
// which the game first saw it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/log/game_log.h"

namespace pf::gamelog {

// The game asked for something the log does not hold there: the log is of
// another version of the game, or of other files.
class LogMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The game asked for more after the log's last record (an unfinished game).
class LogEnded : public std::runtime_error {
 public:
  LogEnded() : std::runtime_error("the log ends before the game does") {}
};
// The viewer stopped a replay (Q, Esc, or a key once it has ended).
class ReplayStopped : public std::runtime_error {
 public:
  ReplayStopped() : std::runtime_error("the replay was stopped") {}
};

class Replay : public Backend {
 public:
  enum class Mode {
    VERIFY,  // as fast as it can, onto a headless host; LogEnded where the log ends
    WATCH,   // at the game's speed on a live host, with the viewer's keys
    RESUME,  // unseen and at once up to the log's end, then live (see go_live)
  };
  Replay(const Log& log, Backend& out, Mode mode);

  // RESUME: called once, at the game's first question after the log's last
  // record, with the key tests made so far; the game goes on, on the backend
  // it returns (the live host, recorded).
  void set_go_live(std::function<Backend&(uint64_t tests)> go_live) {
    go_live_ = std::move(go_live);
  }
  // The key tests the game has made.
  uint64_t tests() const { return tests_; }
  // Every record was given back (a finished log's game ended there), but
  // for a last key the game saw and left unread.
  bool played_through();
  // What the game wrote, kept aside (the Record block).
  const std::string& written() const { return written_; }

  void present(const uint8_t* page, int columns) override;
  void show_cursor(bool visible, int column, int row) override;
  bool key_waiting() override;
  int take_key() override;
  void sleep_ms(int ms) override;
  void sleep_step(int wait_ms, int step_ms, int steps_to_change) override;
  void start_steps() override;
  uint64_t now_ms() override;
  TimeOfDay time_of_day() override;
  Date today() override;
  void tone(int hz) override;
  void stop_tone() override;
  void file_written() override;
  int read_file(const std::string& name, std::string* bytes) override;
  std::vector<std::string> list_files(std::string_view pattern) override;
  bool writes_files() override;
  void written_aside(const std::string& name, std::string_view bytes) override;
  void game_named(std::string_view first, std::string_view second) override;
  void show_status(std::string_view text) override;

 private:
  // The next key, and the next answer of any other kind; null past the last.
  const Record* next_key();
  const Record* next_other();
  // The next answer other than a key, which must be of kind: the game asked for `what`.
  const Record& take(Kind kind, const char* what);
  // True once the game goes on live (RESUME, after the log's end).
  bool live() const { return live_ != nullptr; }
  // At the game's first question past the log's end: live, the end of a
  // replay, or LogEnded. True when the question goes to the live host.
  bool past_end();
  bool at_last_key();
  // WATCH: game time passes; the viewer's clock follows at the chosen speed.
  void pace(int ms);
  // Sleeps until the viewer's clock reaches the game's, minding the viewer's keys.
  void sleep_real();
  void handle_viewer_keys();
  void viewer_key(int key);
  void hold_at_end(const char* status);
  void show_speed();
  void flush_screen();

  const Log& log_;
  Backend& out_;
  Mode mode_;
  std::function<Backend&(uint64_t)> go_live_;
  Backend* live_ = nullptr;
  size_t next_key_ = 0, next_other_ = 0;
  uint64_t tests_ = 0;
  uint64_t last_key_test_ = 0;
  bool seen_ = false;  // the key now due was reported waiting
  std::string written_;
  uint64_t virtual_ms_ = 0;

  // The screen and the sound as the game left them, for a host that shows
  // them later (WATCH between sleeps, RESUME when it goes live).
  const uint8_t* page_ = nullptr;
  int columns_ = 80;
  bool page_due_ = false;
  std::optional<std::array<int, 3>> cursor_;
  int tone_hz_ = 0;
  bool steps_started_ = false;

  // WATCH: the viewer's speed (1, 2, 4, 8, 16), pause and jump to the end.
  int speed_ = 1;
  bool paused_ = false;
  bool jumping_ = false;
  double base_real_ = -1, base_virtual_ = 0;
};

}  // namespace pf::gamelog
