#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/console_look.h"
#include "platform/host_clock.h"
#include "platform/prompt.h"
#include "platform/quit.h"
#include "platform/screen_size.h"
#include "platform/web/menu_lines.h"
#include "platform/web/page.h"

namespace pf {

namespace {

constexpr int PAGE_BYTES = 4096;
// Keys arrive and the canvas is painted only while the browser has control;
// a key test gives it control at most this often, as a hand-over costs more
// than the test itself.
constexpr double YIELD_EVERY_MS = 4;
// A browser timer fires a few ms late at best: the end of a shorter wait is
// kept by watching the clock instead (the gaps between whistle blasts).
constexpr double TIMER_SLACK_MS = 4;
// For a longer wait that watching matters only to what is heard: while the
// speaker sounds and for this long after its last change. In a silence the
// timer's lateness is harmless, and watching would cost a poll for a key
// ("Press any key", every 10 ms) a busy wait of 4 ms in every 10.
constexpr double EXACT_AFTER_TONE_MS = 250;
// Longest single hand-over while waiting for a key, so a missed wake-up can
// hold the game for no longer.
constexpr double LONGEST_WAIT_MS = 1000;
// A clock step this late starts the schedule again rather than catch up.
constexpr int64_t STEP_CATCH_UP_NS = 100 * NS_PER_MS;

// A prompt's kind as the page's key bar names it.
std::string_view kind_name(Prompt::Kind kind) {
  switch (kind) {
    case Prompt::NONE:
      return "NONE";
    case Prompt::ANY_KEY:
      return "ANY_KEY";
    case Prompt::LETTERS:
      return "LETTERS";
    case Prompt::NUMBER:
      return "NUMBER";
    case Prompt::OFFENSE_CALL:
      return "OFFENSE_CALL";
    case Prompt::DEFENSE_CALL:
      return "DEFENSE_CALL";
    case Prompt::DEFENSE_CHANGE:
      return "DEFENSE_CHANGE";
    case Prompt::DEFENSIVE_SET:
      return "DEFENSIVE_SET";
    case Prompt::PASS_COVERAGE:
      return "PASS_COVERAGE";
    case Prompt::PASS_RUSH:
      return "PASS_RUSH";
  }
  return "NONE";
}

// The page's clock in nanoseconds, for the step schedule.
int64_t page_ns() { return static_cast<int64_t>(page::now_ms() * 1e6); }

// The backend of the game that runs, for a tap on the console.
const WebBackend* running = nullptr;

}  // namespace

WebBackend::WebBackend()
    : start_ms_(page::now_ms()),
      last_yield_ms_(page::real_ms()),
      steps_(STEP_CATCH_UP_NS),
      page_(PAGE_BYTES, 0),
      rgba_(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT * 4) {
  // The test hook reads the page back as the terminal shows it.
  static uint32_t chars[256];
  for (int code = 0; code < 256; ++code) chars[code] = code_page_char(static_cast<uint8_t>(code));
  page::set_code_page(chars);
  page::show_page(page_.data(), columns_);
  running = this;
}

WebBackend::~WebBackend() {
  if (running == this) running = nullptr;
}

void WebBackend::present(const uint8_t* page, int columns) {
  std::memcpy(page_.data(), page, PAGE_BYTES);
  if (columns != columns_) {
    columns_ = columns;
    page::show_page(page_.data(), columns_);
  }
  tell_prompt_if_changed();
}

void WebBackend::tell_prompt_if_changed() {
  if (prompts_set() == prompts_told_) return;
  prompts_told_ = prompts_set();
  const Prompt& now = prompt();
  page::show_prompt(kind_name(now.kind), now.keys, now.any_key, now.what);
}

void WebBackend::show_cursor(bool visible, int column, int row) {
  cursor_ = {visible, column, row};
}

void WebBackend::draw_if_changed() {
  const uint64_t now = now_ms();
  const bool blink = blink_shown_at(now), cursor_on = cursor_shown_at(now);
  const ScreenChanges& changed =
      tracker_.compare({page_.data(), columns_, cursor_, blink, cursor_on});
  if (changed.none()) return;
  if (changed.all) {
    render_frame(page_.data(), columns_, blink, cursor_, cursor_on, rgba_.data());
    page::draw_frame(rgba_.data(), 0, 0, FRAME_WIDTH, FRAME_HEIGHT);
  } else {
    // Only the cells that changed are drawn again and handed to the canvas.
    // The mode is the one shown (a change of mode redraws all).
    const int columns = tracker_.shown_columns(),
              cell_width = CELL_WIDTH * (SCREEN_COLUMNS / columns);
    int left = FRAME_WIDTH, top = FRAME_HEIGHT, right = 0, bottom = 0;
    for (const int cell : changed.cells) {
      render_cell(page_.data(), columns, cell, blink, cursor_, cursor_on, rgba_.data());
      const int x = cell % columns * cell_width, y = cell / columns * CELL_HEIGHT;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + cell_width);
      bottom = std::max(bottom, y + CELL_HEIGHT);
    }
    page::draw_frame(rgba_.data(), left, top, right - left, bottom - top);
  }
  tracker_.shown();
}

void WebBackend::render_as_drawn(uint8_t* out) const {
  render_frame(tracker_.shown_page().data(), tracker_.shown_columns(), tracker_.shown_blink_on(),
               tracker_.shown_cursor(), tracker_.shown_cursor_on(), out);
}

std::string WebBackend::menu_keys_at(int row, int column) const {
  // The page's script runs only while the game yields, which tells the page
  // every prompt first: the prompt now is the one the key bar shows.
  const std::vector<MenuItem> items = find_menu_items(page_rows(page_.data(), columns_), prompt());
  const MenuItem* item = menu_item_at(items, row, column);
  return item ? item->keys : std::string();
}

double WebBackend::until_next_phase() {
  const uint64_t now = now_ms();
  double next = LONGEST_WAIT_MS;
  if (has_blinking_cell(page_.data(), columns_))
    next = std::min<double>(next, ms_to_blink_edge(now));
  if (cursor_.visible) next = std::min<double>(next, ms_to_cursor_edge(now));
  return next;
}

void WebBackend::read_out_if_changed() {
  if (columns_ == read_columns_ && page_ == read_page_) return;
  read_page_ = page_;
  read_columns_ = columns_;
  ScreenReading now = read_screen(page_.data(), columns_);
  if (now == reading_) return;
  reading_ = std::move(now);
  page::read_out(reading_.score, reading_.clock, reading_.message, reading_.body);
}

void WebBackend::yield(double ms) {
  draw_if_changed();
  read_out_if_changed();
  tell_prompt_if_changed();
  page::wait(ms);
  last_yield_ms_ = page::real_ms();
  // The player opened a log meanwhile: this sitting ends here, a game kept
  // in its log as far as it went.
  if (page::stop_wanted()) throw QuitRequested(0);
}

bool WebBackend::key_waiting() {
  if (steps_.holding_keys()) return false;
  if (page::key_queued()) return true;
  if (page::real_ms() - last_yield_ms_ >= YIELD_EVERY_MS) {
    yield(0);
    return page::key_queued();
  }
  return false;
}

int WebBackend::take_key() {
  steps_.other_wait();
  for (;;) {
    draw_if_changed();
    const int key = page::take_queued_key();
    if (key >= 0) return key;
    // Wakes for the next key, or when the blink or the cursor must be redrawn.
    yield(until_next_phase() + 1);
  }
}

void WebBackend::sleep_ms(int ms) {
  steps_.other_wait();
  sleep_until(page::now_ms() + ms);
}

void WebBackend::sleep_step(int wait_ms, int step_ms, int steps_to_change) {
  // As in the terminal: the steps kept on a schedule, so that the play
  // clock's seconds last a real second whatever a timer's lateness, and
  // slept through up to the next change on the screen unless a key comes.
  if (steps_.step_passed()) return;
  const bool keyed = page::key_queued();
  const int64_t end = steps_.sleep_end(page_ns(), wait_ms, step_ms, keyed ? 1 : steps_to_change);
  sleep_until(static_cast<double>(end) / 1e6, true);
  steps_.woke(page_ns(), !keyed && page::key_queued());
}

void WebBackend::start_steps() { steps_.start(page_ns()); }

void WebBackend::sleep_until(double end, bool until_key) {
  const bool keyed = page::key_queued();
  for (;;) {
    if (until_key && !keyed && page::key_queued()) return;
    // The game's time stands still while the page is hidden: it waits for
    // the page to show again (which ends the hand-over at once).
    if (page::hidden()) {
      yield(LONGEST_WAIT_MS);
      continue;
    }
    const double left = end - page::now_ms();
    if (left <= 0) return;
    if (until_key) {
      // A run of clock steps may end a timer's lateness late: the schedule
      // keeps the clock's pace, and watching the clock would cost a busy wait.
      yield(std::min(left, until_next_phase() + 1));
      continue;
    }
    const bool heard = sounding_ || page::now_ms() - tone_changed_ms_ < EXACT_AFTER_TONE_MS;
    if (!heard && left > TIMER_SLACK_MS) {
      yield(std::min(left, until_next_phase() + 1));
      continue;
    }
    if (left <= TIMER_SLACK_MS) {
      // Too short for a timer: the browser is given control only if it is due.
      if (page::real_ms() - last_yield_ms_ >= YIELD_EVERY_MS) yield(0);
      continue;
    }
    yield(std::min(left - TIMER_SLACK_MS, until_next_phase() + 1));
  }
}

uint64_t WebBackend::now_ms() { return static_cast<uint64_t>(page::now_ms() - start_ms_); }

TimeOfDay WebBackend::time_of_day() { return local_time_of_day(); }
Date WebBackend::today() { return local_date(); }

void WebBackend::tone(int hz) {
  sounding_ = hz > 0;
  tone_changed_ms_ = page::now_ms();
  page::tone(hz);
}

void WebBackend::stop_tone() { tone(0); }

// The Record is in the browser's storage as soon as it is closed, and the
// game's log after every record, so a reload loses neither a finished game
// nor the keys of one that goes on.
void WebBackend::file_written() { page::sync_files(); }

void WebBackend::show_status(std::string_view text) { page::show_status(std::string(text)); }

}  // namespace pf

// For a tap on the console: the index-th of the keys a tap on the menu item
// at row and column (1-based) sends for the prompt shown (a team's number
// and Enter), in order, or -1 past the last one (or where there is no item).
extern "C" EMSCRIPTEN_KEEPALIVE int gridvane_menu_keys_at(int row, int column, int index) {
  if (!pf::running) return -1;
  const std::string keys = pf::running->menu_keys_at(row, column);
  if (index < 0 || index >= static_cast<int>(keys.size())) return -1;
  return static_cast<uint8_t>(keys[static_cast<size_t>(index)]);
}
