// The backend that keeps a game's log: it wraps the host the game plays on,
// passes every call through, and writes each answer that came from outside
// the game (keys, clock readings, file reads, listings) as it gives it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/log/game_log.h"

namespace pf::gamelog {

class Recorder : public Backend {
 public:
  // A new game, logged into folder: the records wait in memory until the
  // clubs are named, and the log is made then, under their names.
  Recorder(Backend& inner, std::string folder, Header header);
  // A resumed game, appended to the log at path: its first whole_bytes hold
  // log, whose game has made `tests` key tests so far.
  Recorder(Backend& inner, std::string path, const ReadResult& read, uint64_t tests);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The game has ended: the end mark, and the log is synced and closed.
  void finish();
  // The player quit: a game that has written its Record was at its last
  // screen, and ends as if a key had been pressed there.
  void finish_after_quit();
  // The log's path; empty until the clubs are named.
  const std::string& path() const { return path_; }

  void present(const uint8_t* page, int columns) override { inner_.present(page, columns); }
  void show_cursor(bool visible, int column, int row) override {
    inner_.show_cursor(visible, column, row);
  }
  bool key_waiting() override;
  int take_key() override;
  void sleep_ms(int ms) override { inner_.sleep_ms(ms); }
  void sleep_step(int wait_ms, int step_ms, int steps_to_change) override;
  void start_steps() override { inner_.start_steps(); }
  uint64_t now_ms() override { return inner_.now_ms(); }
  TimeOfDay time_of_day() override;
  Date today() override;
  void tone(int hz) override { inner_.tone(hz); }
  void stop_tone() override { inner_.stop_tone(); }
  void file_written() override {
    game_wrote_ = true;
    inner_.file_written();
  }
  int read_file(const std::string& name, std::string* bytes) override;
  std::vector<std::string> list_files(std::string_view pattern) override;
  bool writes_files() override { return inner_.writes_files(); }
  void written_aside(const std::string& name, std::string_view bytes) override {
    inner_.written_aside(name, bytes);
  }
  void game_named(std::string_view first, std::string_view second) override;
  void show_status(std::string_view text) override { inner_.show_status(text); }

 private:
  void add(const Record& record);
  // Hands what is pending to the system; a log that cannot be written is
  // given up, and the game goes on without it.
  void flush();

  Backend& inner_;
  Writer writer_;
  std::string folder_, path_;
  Header header_;
  std::string pending_;
  int fd_ = -1;
  bool given_up_ = false;
  bool game_wrote_ = false;
  // Key tests so far (key_waiting, take_key and clock steps), and the one at
  // which the key now waiting was first seen.
  uint64_t tests_ = 0;
  uint64_t seen_at_ = 0;
};

}  // namespace pf::gamelog
