// The backend for tests and tools: a virtual clock that waits advance at
// once, keys from a script, readable pages and a log of every tone change.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"

namespace pf {

// Thrown when the game waits for a key that the script does not hold.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ToneEvent {
  uint64_t at_ms;  // virtual time of the change
  int hz;          // 0 for a stop
};

class HeadlessBackend : public Backend {
 public:
  // The virtual clock starts at this time of day and date.
  explicit HeadlessBackend(TimeOfDay start = {12, 0, 0, 0}, Date date = {2026, 12, 22});

  // Appends a key, available from virtual time at_ms (0: at once).
  void push_key(int key, uint64_t at_ms = 0);
  // Appends each byte of text as a key.
  void push_keys(const std::string& text, uint64_t at_ms = 0);
  // Called when the script is empty and the game looks for a key; returns the
  // next key or nothing. Lets tools feed keys without a fixed script.
  void set_key_source(std::function<std::optional<int>(uint64_t now_ms)> source);
  // Tells that the key source has nothing before virtual time ms, so that it
  // is not asked again until then (a new source clears it).
  void key_source_quiet_until(uint64_t ms) { source_quiet_until_ = ms; }
  // How long (virtual ms) the game may poll for keys after the script ran out
  // before ScriptExhausted is thrown; a blocking read throws at once.
  void set_poll_limit_ms(uint64_t ms);
  size_t keys_left() const;

  // The last presented page and its mode.
  const std::vector<uint8_t>& presented() const { return presented_; }
  int presented_columns() const { return presented_columns_; }
  const std::vector<ToneEvent>& tones() const { return tones_; }
  // The text cursor as last set by the console.
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  void clear_tones() { tones_.clear(); }

  void present(const uint8_t* page, int columns) override;
  void show_cursor(bool visible, int column, int row) override;
  // Inline, with sleep_ms: the game tests for keys and waits in tight loops.
  bool key_waiting() override {
    int key;
    if (next_ready(&key)) return true;
    note_idle();
    return false;
  }
  int take_key() override;
  void sleep_ms(int ms) override {
    if (ms > 0) now_ += static_cast<uint64_t>(ms);
    note_idle();
  }
  uint64_t now_ms() override { return now_; }
  TimeOfDay time_of_day() override;
  Date today() override { return date_; }
  void tone(int hz) override;
  void stop_tone() override;

 private:
  struct Key {
    int key;
    uint64_t at_ms;
  };
  static constexpr uint64_t NOT_EXHAUSTED = UINT64_MAX;
  // Asks the key source (if any) for a key once the script is used up.
  bool next_ready(int* key) {
    if (next_ < script_.size()) {
      if (script_[next_].at_ms > now_) return false;
      *key = script_[next_].key;
      return true;
    }
    if (!sourced_ && source_ && now_ >= source_quiet_until_) sourced_ = source_(now_);
    if (sourced_) {
      *key = *sourced_;
      return true;
    }
    return false;
  }
  // Counts virtual time spent looking for keys after the script ran out.
  void note_idle() {
    if (next_ < script_.size() || sourced_) return;
    if (exhausted_since_ == NOT_EXHAUSTED) {
      exhausted_since_ = now_;
    } else if (now_ - exhausted_since_ > poll_limit_ms_) {
      polled_too_long();
    }
  }
  [[noreturn]] static void polled_too_long();
  std::vector<Key> script_;
  size_t next_ = 0;
  std::function<std::optional<int>(uint64_t)> source_;
  std::optional<int> sourced_;
  uint64_t source_quiet_until_ = 0;
  uint64_t poll_limit_ms_ = 600000;
  uint64_t exhausted_since_ = NOT_EXHAUSTED;
  uint64_t now_ = 0;
  TimeOfDay start_;
  Date date_;
  std::vector<uint8_t> presented_;
  int presented_columns_ = SCREEN_COLUMNS;
  std::vector<ToneEvent> tones_;
  bool cursor_visible_ = false;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
};

// Text of screen row r (1-based) of page n, 80 characters, CP437 bytes as is.
std::string page_row(int n, int row);
// Attribute of cell (column, row) on page n.
uint8_t page_attr(int n, int column, int row);
uint8_t page_char(int n, int column, int row);

}  // namespace pf
