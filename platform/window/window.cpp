#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/host_clock.h"
#include "platform/quit.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/signals.h"

namespace pf {

namespace {

// Longest single wait, so that the audio device is closed in time after a
// silence even while nothing happens.
constexpr int LONGEST_WAIT_MS = 1000;
// A clock step this late starts the schedule again rather than catch up.
constexpr int64_t STEP_CATCH_UP_NS = 100 * NS_PER_MS;
constexpr int ROWS = 25;
constexpr size_t MOST_CELLS_REDRAWN = 400;

}  // namespace

WindowBackend::WindowBackend()
    : page_(ROWS * 80 * 2, 0),
      frame_(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT * 4),
      start_ns_(monotonic_ns()),
      steps_(STEP_CATCH_UP_NS) {
  // The display first: without one nothing else starts, so nothing but the
  // game's own message is printed.
  display_ = std::make_unique<win::Display>(quiet_.player_stderr());
  // Ctrl-C in the terminal the game was started from, or a signal to end,
  // ends the game at its next wait, as on the terminal.
  term::install_signal_handlers();
  audio_ = std::make_unique<SdlAudio>();
}

WindowBackend::~WindowBackend() {
  // The audio device closes first, and with it SDL's audio thread, so that
  // nothing of SDL's is left running as the window goes.
  audio_->close();
  display_.reset();
  audio_.reset();
  SDL_Quit();
  term::restore_signal_handlers();
}

void WindowBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // A new size or an uncovered window needs the picture again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        shown_ = false;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) {
        if (!event.key.repeat) display_->toggle_full_screen();
        break;
      }
      translator_.key_down(k.sym, k.mod, &keys_);
      break;
    }
    case SDL_TEXTINPUT:
      translator_.text(event.text.text, &keys_);
      break;
    default:
      break;
  }
  // Ctrl-C ends the game; keys typed before it still count.
  const auto interrupt =
      std::find(keys_.begin() + static_cast<long>(next_key_), keys_.end(), term::INTERRUPT);
  if (interrupt != keys_.end()) {
    keys_.erase(interrupt, keys_.end());
    quit_ = true;
  }
}

void WindowBackend::service() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (const int sig = term::quit_signal()) throw QuitRequested(exit_status_for_signal(sig));
  if (quit_) throw QuitRequested(EXIT_INTERRUPTED);
  draw_if_changed();
  audio_->idle(monotonic_ns());
}

void WindowBackend::mark_stale(int cell) {
  if (cell >= 0 && cell < ROWS * columns_) stale_.push_back(cell);
  // Past a few hundred cells the whole frame is as quick.
  if (stale_.size() > MOST_CELLS_REDRAWN) all_stale_ = true;
}

int WindowBackend::cursor_cell() const {
  if (!cursor_.visible || cursor_.column < 1 || cursor_.column > columns_) return -1;
  return (cursor_.row - 1) * columns_ + cursor_.column - 1;
}

void WindowBackend::draw_if_changed() {
  const uint64_t now = now_ms();
  const bool blink_on = blink_shown_at(now), cursor_on = cursor_shown_at(now);
  if (blinking_cells_ && blink_on != drawn_blink_)
    for (int cell = 0; cell < ROWS * columns_ && !all_stale_; ++cell)
      if (page_[static_cast<size_t>(cell) * 2 + 1] & 0x80) mark_stale(cell);
  if (cursor_.visible && cursor_on != drawn_cursor_) mark_stale(cursor_cell());
  // The changed cells' rectangle is all the window needs again, unless it
  // lost its picture.
  win::FrameRect changed{FRAME_WIDTH, FRAME_HEIGHT, 0, 0};
  if (all_stale_) {
    render_frame(page_.data(), columns_, blink_on, cursor_, cursor_on, frame_.data());
  } else if (!stale_.empty()) {
    const int cell_width = FRAME_WIDTH / columns_;
    int x1 = 0, y1 = 0;
    for (const int cell : stale_) {
      render_cell(page_.data(), columns_, cell, blink_on, cursor_, cursor_on, frame_.data());
      const int x = cell % columns_ * cell_width, y = cell / columns_ * CELL_HEIGHT;
      changed.x = std::min(changed.x, x);
      changed.y = std::min(changed.y, y);
      x1 = std::max(x1, x + cell_width);
      y1 = std::max(y1, y + CELL_HEIGHT);
    }
    changed.width = x1 - changed.x;
    changed.height = y1 - changed.y;
  } else if (shown_) {
    return;
  }
  display_->show(frame_.data(), all_stale_ || !shown_ ? nullptr : &changed);
  stale_.clear();
  all_stale_ = false;
  shown_ = true;
  drawn_blink_ = blink_on;
  drawn_cursor_ = cursor_on;
}

void WindowBackend::wait(int ms) {
  const uint64_t now = now_ms();
  if (cursor_.visible)
    ms = std::min(ms, ms_to_cursor_edge(now));
  else if (blinking_cells_)
    ms = std::min(ms, ms_to_blink_edge(now));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, std::max(ms, 1))) handle(event);
}

void WindowBackend::present(const uint8_t* page, int columns) {
  if (columns != 40) columns = 80;
  const int cells = ROWS * columns;
  if (columns != columns_) {
    columns_ = columns;
    page_.assign(page, page + cells * 2);
    all_stale_ = true;
  } else {
    for (int cell = 0; cell < cells && !all_stale_; ++cell) {
      const size_t at = static_cast<size_t>(cell) * 2;
      if (page[at] != page_[at] || page[at + 1] != page_[at + 1]) mark_stale(cell);
    }
    std::memcpy(page_.data(), page, static_cast<size_t>(cells) * 2);
  }
  blinking_cells_ = false;
  for (int cell = 0; cell < cells; ++cell)
    blinking_cells_ |= (page_[static_cast<size_t>(cell) * 2 + 1] & 0x80) != 0;
  service();
}

void WindowBackend::show_cursor(bool visible, int column, int row) {
  if (visible == cursor_.visible && column == cursor_.column && row == cursor_.row) return;
  mark_stale(cursor_cell());
  cursor_ = {visible, column, row};
  mark_stale(cursor_cell());
}

bool WindowBackend::key_waiting() {
  if (steps_.holding_keys()) return false;
  service();
  return next_key_ < keys_.size();
}

int WindowBackend::take_key() {
  steps_.other_wait();
  for (;;) {
    service();
    if (next_key_ < keys_.size()) {
      const int key = keys_[next_key_++];
      if (next_key_ == keys_.size()) keys_.clear(), next_key_ = 0;
      return key;
    }
    wait(LONGEST_WAIT_MS);
  }
}

void WindowBackend::sleep_ms(int ms) {
  // On the sound's schedule, as on the terminal: a tune's notes and a
  // whistle's blasts keep their written lengths however late each sleep woke.
  steps_.other_wait();
  sleep_until(audio_->wait_end_ns(ms));
}

void WindowBackend::sleep_step(int wait_ms, int step_ms, int steps_to_change) {
  // As on the terminal: the play clock's steps are kept on a schedule, so
  // that its seconds last a real second, and slept through up to the next
  // change on the screen unless a key comes first.
  if (steps_.step_passed()) return;
  const int steps = next_key_ < keys_.size() ? 1 : steps_to_change;
  const int64_t end = steps_.sleep_end(monotonic_ns(), wait_ms, step_ms, steps);
  const size_t keys = keys_.size();
  sleep_until(end, true);
  steps_.woke(monotonic_ns(), keys_.size() > keys);
}

void WindowBackend::start_steps() { steps_.start(monotonic_ns()); }

void WindowBackend::sleep_until(int64_t end, bool until_key) {
  const size_t keys = keys_.size();
  for (;;) {
    service();
    if (until_key && keys_.size() > keys) return;
    const int64_t left = end - monotonic_ns();
    if (left <= 0) return;
    const int64_t ms = (left + NS_PER_MS - 1) / NS_PER_MS;
    wait(static_cast<int>(std::min<int64_t>(ms, LONGEST_WAIT_MS)));
  }
}

uint64_t WindowBackend::now_ms() {
  return static_cast<uint64_t>((monotonic_ns() - start_ns_) / NS_PER_MS);
}

TimeOfDay WindowBackend::time_of_day() { return local_time_of_day(); }
Date WindowBackend::today() { return local_date(); }

void WindowBackend::tone(int hz) { audio_->tone(hz); }
void WindowBackend::stop_tone() { audio_->tone(0); }

}  // namespace pf
