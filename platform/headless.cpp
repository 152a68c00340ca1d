#include "platform/headless.h"

#include "platform/console.h"

namespace pf {

namespace {
constexpr uint64_t DAY_HUNDREDTHS = 24ull * 60 * 60 * 100;
// How far a blocking read lets the clock run while a key source has nothing.
constexpr uint64_t SOURCE_STEP_MS = 10;

// Out of line, so that the key tests and waits that may throw stay small.
[[noreturn, gnu::noinline, gnu::cold]] void exhausted(const char* what) {
  throw ScriptExhausted(what);
}
}  // namespace

HeadlessBackend::HeadlessBackend(TimeOfDay start, Date date)
    : start_(start), date_(date), presented_(PAGE_BYTES, 0) {}

void HeadlessBackend::push_key(int key, uint64_t at_ms) {
  script_.push_back({key, at_ms});
  // Fresh keys end the idle count; it starts again when the last of them is taken.
  exhausted_since_ = NOT_EXHAUSTED;
}

void HeadlessBackend::push_keys(const std::string& text, uint64_t at_ms) {
  for (char ch : text) push_key(static_cast<uint8_t>(ch), at_ms);
}

void HeadlessBackend::set_key_source(std::function<std::optional<int>(uint64_t)> source) {
  source_ = std::move(source);
  source_quiet_until_ = 0;
}

void HeadlessBackend::set_poll_limit_ms(uint64_t ms) { poll_limit_ms_ = ms; }

size_t HeadlessBackend::keys_left() const { return script_.size() - next_; }

void HeadlessBackend::present(const uint8_t* page, int columns) {
  presented_.assign(page, page + PAGE_BYTES);
  presented_columns_ = columns;
}

void HeadlessBackend::show_cursor(bool visible, int column, int row) {
  cursor_visible_ = visible;
  cursor_column_ = column;
  cursor_row_ = row;
}

void HeadlessBackend::polled_too_long() {
  exhausted("the game kept polling for a key after the script ended");
}

int HeadlessBackend::take_key() {
  if (next_ < script_.size()) {
    const Key& k = script_[next_++];
    // A key not yet due pulls the clock forward: one set for 500 and taken at 200 leaves now_ at
    // 500.
    if (k.at_ms > now_) now_ = k.at_ms;
    if (next_ == script_.size()) exhausted_since_ = now_;
    return k.key;
  }
  if (source_) {
    const uint64_t since = now_;
    for (;;) {
      // A key that key_waiting already fetched is still in sourced_ and goes out first, so none is
      // lost.
      if (!sourced_ && now_ >= source_quiet_until_) sourced_ = source_(now_);
      if (sourced_) {
        int key = *sourced_;
        sourced_.reset();
        exhausted_since_ = now_;
        return key;
      }
      // Measured from the start of this call: with the default 600000 it throws at 600010.
      if (now_ - since > poll_limit_ms_)
        exhausted("the game waited for a key the key source never gave");
      now_ += SOURCE_STEP_MS;
    }
  }
  exhausted("the game waited for a key after the script ended");
}

TimeOfDay HeadlessBackend::time_of_day() {
  uint64_t start =
      ((static_cast<uint64_t>(start_.hour) * 60 + start_.minute) * 60 + start_.second) * 100 +
      start_.hundredth;
  // Wraps at midnight: 23:59:59.50 plus 700 ms is 8640020 hundredths, giving 00:00:00.20. The date
  // stays as set.
  uint64_t t = (start + now_ / 10) % DAY_HUNDREDTHS;
  TimeOfDay out;
  out.hundredth = static_cast<int>(t % 100);
  t /= 100;
  out.second = static_cast<int>(t % 60);
  t /= 60;
  out.minute = static_cast<int>(t % 60);
  out.hour = static_cast<int>(t / 60);
  return out;
}

void HeadlessBackend::tone(int hz) { tones_.push_back({now_, hz}); }
void HeadlessBackend::stop_tone() { tones_.push_back({now_, 0}); }

std::string page_row(int n, int row) {
  const uint8_t* p = page(n) + (row - 1) * SCREEN_COLUMNS * 2;
  std::string s(SCREEN_COLUMNS, ' ');
  for (int c = 0; c < SCREEN_COLUMNS; ++c) s[static_cast<size_t>(c)] = static_cast<char>(p[c * 2]);
  return s;
}

uint8_t page_attr(int n, int column, int row) {
  return page(n)[((row - 1) * SCREEN_COLUMNS + column - 1) * 2 + 1];
}

uint8_t page_char(int n, int column, int row) {
  return page(n)[((row - 1) * SCREEN_COLUMNS + column - 1) * 2];
}

}  // namespace pf
