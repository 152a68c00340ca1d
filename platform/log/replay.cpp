#include "platform/log/replay.h"

#include <algorithm>

#include "platform/backend.h"

namespace pf::gamelog {

namespace {

// A key the game read without testing for it first waited on the viewer's
// own pace in the game; the replay shows that screen this long (game ms).
constexpr int READING_PAUSE_MS = 1000;
// A sleep shorter than this is left to add up with the next ones.
constexpr double SHORTEST_SLEEP_MS = 10;
// Further behind than this, the replay goes on from now rather than rush.
constexpr double MOST_BEHIND_MS = 250;
// The viewer's keys are looked at this often during a sleep.
constexpr int SLEEP_SLICE_MS = 25;
constexpr int FASTEST = 16;

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::KEY:
      return "a key";
    case Kind::TIME:
      return "the time";
    case Kind::DATE:
      return "the date";
    case Kind::LISTING:
      return "a file listing";
    case Kind::FILE:
      return "a file";
    case Kind::NAMES:
      return "the clubs";
    default:
      return "a record";
  }
}

}  // namespace

Replay::Replay(const Log& log, Backend& out, Mode mode) : log_(log), out_(out), mode_(mode) {
  plays_tones_ = mode != Mode::VERIFY || out.plays_tones();
  shows_pages_ = mode != Mode::VERIFY || out.shows_pages();
  if (mode_ == Mode::WATCH) show_speed();
}

// Keys are answered in the order the game read them, at the key test each was
// first seen at; every other answer in the order the game asked for it.
const Record* Replay::next_key() {
  while (next_key_ < log_.records.size() && log_.records[next_key_].kind != Kind::KEY) ++next_key_;
  return next_key_ < log_.records.size() ? &log_.records[next_key_] : nullptr;
}

const Record* Replay::next_other() {
  while (next_other_ < log_.records.size() && log_.records[next_other_].kind == Kind::KEY)
    ++next_other_;
  return next_other_ < log_.records.size() ? &log_.records[next_other_] : nullptr;
}

const Record& Replay::take(Kind kind, const char* what) {
  const Record* r = next_other();
  if (!r || r->kind != kind)
    throw LogMismatch(std::string("the game no longer fits the log: it asked for ") + what +
                      " where the log holds " + (r ? kind_name(r->kind) : "nothing more"));
  ++next_other_;
  return *r;
}

bool Replay::past_end() {
  if (live()) return true;
  if (next_key() || next_other()) return false;
  switch (mode_) {
    case Mode::VERIFY:
      throw LogEnded();
    case Mode::WATCH:
      hold_at_end("Replay: the log ends here. Q leaves");
      throw ReplayStopped();
    case Mode::RESUME:
      break;
  }
  live_ = &go_live_(tests_);
  // The live host has shown nothing of the game yet: its screen, cursor,
  // sound and clock as the game left them.
  if (page_) live_->present(page_, columns_);
  if (cursor_) live_->show_cursor((*cursor_)[0] != 0, (*cursor_)[1], (*cursor_)[2]);
  if (tone_hz_ > 0) live_->tone(tone_hz_);
  if (steps_started_) live_->start_steps();
  return true;
}

bool Replay::played_through() {
  if (next_other()) return false;
  const Record* key = next_key();
  if (!key) return true;
  // A last key the game saw and never read.
  return key->key == 0 && seen_ && next_key_ + 1 == log_.records.size();
}

bool Replay::at_last_key() {
  if (!log_.finished || !next_key()) return false;
  for (size_t i = next_key_ + 1; i < log_.records.size(); ++i)
    if (log_.records[i].kind == Kind::KEY) return false;
  return true;
}

bool Replay::key_waiting() {
  if (past_end()) return live_->key_waiting();
  ++tests_;
  const Record* key = next_key();
  const bool due = key && key->test <= tests_;
  // Past its last key, a log whose game still waits for one no longer fits it.
  if (!key && tests_ > last_key_test_ + MOST_TESTS_BETWEEN_KEYS)
    throw LogMismatch("the game no longer fits the log: it waits for a key the log does not hold");
  if (mode_ == Mode::WATCH && due && at_last_key()) {
    hold_at_end("Replay: the end. Q leaves");
    throw ReplayStopped();
  }
  seen_ = seen_ || due;
  return due;
}

int Replay::take_key() {
  if (past_end()) return live_->take_key();
  ++tests_;
  if (mode_ == Mode::WATCH) {
    if (at_last_key()) {
      hold_at_end("Replay: the end. Q leaves");
      throw ReplayStopped();
    }
    if (!seen_) pace(READING_PAUSE_MS);
  }
  const Record* key = next_key();
  if (!key || key->test > tests_ || key->key == 0)
    throw LogMismatch("the game no longer fits the log: it read a key where the log has none");
  ++next_key_;
  seen_ = false;
  last_key_test_ = tests_;
  return key->key;
}

void Replay::sleep_ms(int ms) {
  if (live()) return live_->sleep_ms(ms);
  pace(ms);
}

void Replay::sleep_step(int wait_ms, int step_ms, int steps_to_change) {
  if (live()) return live_->sleep_step(wait_ms, step_ms, steps_to_change);
  ++tests_;
  pace(wait_ms);
}

void Replay::start_steps() {
  if (live()) return live_->start_steps();
  steps_started_ = true;
}

uint64_t Replay::now_ms() { return live() ? live_->now_ms() : virtual_ms_; }

TimeOfDay Replay::time_of_day() {
  if (past_end()) return live_->time_of_day();
  return take(Kind::TIME, "the time").time;
}

Date Replay::today() {
  if (past_end()) return live_->today();
  return take(Kind::DATE, "the date").date;
}

int Replay::read_file(const std::string& name, std::string* bytes) {
  if (past_end()) return live_->read_file(name, bytes);
  const Record& r = take(Kind::FILE, "a file");
  if (r.name != name)
    throw LogMismatch("the game no longer fits the log: it read \"" + name +
                      "\" where the log holds \"" + r.name + "\"");
  *bytes = r.bytes;
  return r.error;
}

std::vector<std::string> Replay::list_files(std::string_view pattern) {
  if (past_end()) return live_->list_files(pattern);
  const Record& r = take(Kind::LISTING, "a file listing");
  if (r.name != pattern)
    throw LogMismatch("the game no longer fits the log: it searched for other files");
  return r.names;
}

void Replay::game_named(std::string_view first, std::string_view second) {
  if (past_end()) return live_->game_named(first, second);
  take(Kind::NAMES, "the clubs");
}

bool Replay::writes_files() { return live() && live_->writes_files(); }

void Replay::written_aside(const std::string& name, std::string_view bytes) {
  if (live()) return live_->written_aside(name, bytes);
  if (name == "Record") written_.append(bytes);
}

void Replay::file_written() {
  if (live()) live_->file_written();
}

void Replay::present(const uint8_t* page, int columns) {
  if (live()) return live_->present(page, columns);
  page_ = page;
  columns_ = columns;
  if (mode_ == Mode::VERIFY) out_.present(page, columns);
  page_due_ = true;
}

void Replay::show_cursor(bool visible, int column, int row) {
  if (live()) return live_->show_cursor(visible, column, row);
  cursor_ = std::array<int, 3>{visible ? 1 : 0, column, row};
  if (mode_ == Mode::VERIFY) out_.show_cursor(visible, column, row);
}

void Replay::tone(int hz) {
  if (live()) return live_->tone(hz);
  tone_hz_ = hz;
  if (mode_ == Mode::VERIFY || (mode_ == Mode::WATCH && speed_ == 1 && !jumping_)) out_.tone(hz);
}

void Replay::stop_tone() {
  if (live()) return live_->stop_tone();
  tone_hz_ = 0;
  if (mode_ != Mode::RESUME) out_.stop_tone();
}

void Replay::show_status(std::string_view text) {
  if (live()) live_->show_status(text);
}

// --- The viewer's side of a replay (WATCH) ---

void Replay::flush_screen() {
  if (!page_due_ || !page_) return;
  page_due_ = false;
  out_.present(page_, columns_);
  if (cursor_) out_.show_cursor((*cursor_)[0] != 0, (*cursor_)[1], (*cursor_)[2]);
}

void Replay::show_speed() {
  std::string text = "Gridvane replay ";
  if (paused_) {
    text += "paused: Space goes on";
  } else if (jumping_) {
    text += "jumping to the end";
  } else {
    text += std::to_string(speed_) + "x";
    if (speed_ > 1) text += ", sound off";
  }
  out_.show_status(text);
}

void Replay::pace(int ms) {
  // Verifying and catching up take no time: the log holds every answer.
  if (mode_ != Mode::WATCH || ms <= 0) {
    virtual_ms_ += static_cast<uint64_t>(std::max(ms, 0));
    return;
  }
  virtual_ms_ += static_cast<uint64_t>(ms);
  if (jumping_) return;
  const double now = static_cast<double>(out_.now_ms());
  if (base_real_ < 0) {
    base_real_ = now;
    base_virtual_ = static_cast<double>(virtual_ms_);
  }
  const double due = base_real_ + (static_cast<double>(virtual_ms_) - base_virtual_) / speed_;
  if (due - now >= SHORTEST_SLEEP_MS) {
    sleep_real();
  } else if (now - due > MOST_BEHIND_MS) {
    base_real_ = now;
    base_virtual_ = static_cast<double>(virtual_ms_);
  }
}

void Replay::sleep_real() {
  flush_screen();
  for (;;) {
    handle_viewer_keys();
    if (jumping_) return;
    const double now = static_cast<double>(out_.now_ms());
    if (paused_) {
      out_.sleep_ms(SLEEP_SLICE_MS);
      // Time stands still while paused: the replay goes on from where it stood.
      base_real_ += static_cast<double>(out_.now_ms()) - now;
      continue;
    }
    const double due = base_real_ + (static_cast<double>(virtual_ms_) - base_virtual_) / speed_;
    if (due - now <= 0) return;
    out_.sleep_ms(static_cast<int>(std::min<double>(SLEEP_SLICE_MS, due - now + 0.999)));
  }
}

void Replay::handle_viewer_keys() {
  while (out_.key_waiting()) viewer_key(out_.take_key());
}

void Replay::viewer_key(int key) {
  const double now = static_cast<double>(out_.now_ms());
  const auto rebase = [&] {
    base_real_ = now;
    base_virtual_ = static_cast<double>(virtual_ms_);
  };
  switch (key) {
    case ' ':
      paused_ = !paused_;
      rebase();
      break;
    case '+':
    case '=':
      if (speed_ < FASTEST) speed_ *= 2;
      if (speed_ > 1) out_.stop_tone();
      rebase();
      break;
    case '-':
      if (speed_ > 1) speed_ /= 2;
      rebase();
      break;
    case 'e':
    case 'E':
      jumping_ = true;
      paused_ = false;
      out_.stop_tone();
      break;
    case 'q':
    case 'Q':
    case 27:
      out_.stop_tone();
      throw ReplayStopped();
    default:
      return;
  }
  show_speed();
}

void Replay::hold_at_end(const char* status) {
  jumping_ = false;
  paused_ = false;
  page_due_ = true;
  flush_screen();
  out_.stop_tone();
  out_.show_status(status);
  for (;;) {
    while (out_.key_waiting()) {
      const int key = out_.take_key();
      if (key == 'q' || key == 'Q' || key == 27 || key == ' ' || key == 13) return;
    }
    out_.sleep_ms(SLEEP_SLICE_MS);
  }
}

}  // namespace pf::gamelog
