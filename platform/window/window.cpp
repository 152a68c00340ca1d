#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/host/key_table.h"
#include "platform/host/signals.h"
#include "platform/host_clock.h"
#include "platform/quit.h"
#include "platform/screen_size.h"

namespace pf {

namespace {

// Longest single wait, so that the audio device is closed in time after a
// silence even while nothing happens.
constexpr int LONGEST_WAIT_MS = 1000;
// A clock step this late starts the schedule again rather than catch up.
constexpr int64_t STEP_CATCH_UP_NS = 100 * NS_PER_MS;
constexpr int ROWS = SCREEN_ROWS;

}  // namespace

WindowBackend::WindowBackend()
    : page_(ROWS * SCREEN_COLUMNS * 2, 0),
      frame_(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT * 4),
      start_ns_(monotonic_ns()),
      steps_(STEP_CATCH_UP_NS) {
  // The display first: without one nothing else starts, so nothing but the
  // game's own message is printed.
  display_ = std::make_unique<win::Display>(quiet_.player_stderr());
  // A faster clock plays no sound: its notes would be cut to nothing.
  plays_tones_ = clock_.scale() == 1;
  // Ctrl-C in the terminal the game was started from, or a signal to end,
  // ends the game at its next wait, as on the terminal.
  host::install_signal_handlers();
  audio_ = std::make_unique<SdlAudio>();
}

WindowBackend::~WindowBackend() {
  // The audio device closes first, and with it SDL's audio thread, so that
  // nothing of SDL's is left running as the window goes.
  audio_->close();
  display_.reset();
  audio_.reset();
  SDL_Quit();
  host::restore_signal_handlers();
}

void WindowBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // No time passes for the game while the window is minimised.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !game_clock_.stopped()) {
        game_clock_.stop();
        audio_->pause(true);
      }
      if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
           event.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
          game_clock_.stopped()) {
        game_clock_.go_on();
        audio_->pause(false);
      }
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
      std::find(keys_.begin() + static_cast<long>(next_key_), keys_.end(), host::INTERRUPT);
  if (interrupt != keys_.end()) {
    keys_.erase(interrupt, keys_.end());
    quit_ = true;
  }
}

void WindowBackend::service() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (const int sig = host::quit_signal()) throw QuitRequested(exit_status_for_signal(sig));
  if (quit_) throw QuitRequested(EXIT_INTERRUPTED);
  draw_if_changed();
  audio_->idle(monotonic_ns());
}

void WindowBackend::draw_if_changed() {
  const uint64_t now = real_ms();
  const bool blink_on = blink_shown_at(now), cursor_on = cursor_shown_at(now);
  const ScreenChanges& changed =
      tracker_.compare({page_.data(), columns_, cursor_, blink_on, cursor_on});
  if (changed.none() && shown_) return;
  // The changed cells' rectangle is all the window needs again, unless it
  // lost its picture.
  win::FrameRect rect{FRAME_WIDTH, FRAME_HEIGHT, 0, 0};
  if (changed.all) {
    render_frame(page_.data(), columns_, blink_on, cursor_, cursor_on, frame_.data());
  } else if (!changed.cells.empty()) {
    const int cell_width = FRAME_WIDTH / columns_;
    int x1 = 0, y1 = 0;
    for (const int cell : changed.cells) {
      render_cell(page_.data(), columns_, cell, blink_on, cursor_, cursor_on, frame_.data());
      const int x = cell % columns_ * cell_width, y = cell / columns_ * CELL_HEIGHT;
      rect.x = std::min(rect.x, x);
      rect.y = std::min(rect.y, y);
      x1 = std::max(x1, x + cell_width);
      y1 = std::max(y1, y + CELL_HEIGHT);
    }
    rect.width = x1 - rect.x;
    rect.height = y1 - rect.y;
  }
  display_->show(frame_.data(), changed.all || !shown_ ? nullptr : &rect);
  tracker_.shown();
  shown_ = true;
}

void WindowBackend::wait(int ms) {
  const uint64_t now = real_ms();
  ms = static_cast<int>(clock_.real_ms(ms * NS_PER_MS));
  if (cursor_.visible)
    ms = std::min(ms, ms_to_cursor_edge(now));
  else if (blinking_cells_)
    ms = std::min(ms, ms_to_blink_edge(now));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, std::max(ms, 1))) handle(event);
}

void WindowBackend::present(const uint8_t* page, int columns) {
  columns_ = columns == NARROW_COLUMNS ? NARROW_COLUMNS : SCREEN_COLUMNS;
  page_.assign(page, page + ROWS * columns_ * 2);
  blinking_cells_ = has_blinking_cell(page_.data(), columns_);
  service();
}

void WindowBackend::show_cursor(bool visible, int column, int row) {
  cursor_ = {visible, column, row};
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
  if (clock_.scale() == 1)
    sleep_until(game_clock_.game_ns(audio_->wait_end_ns(ms)));
  else
    sleep_until(game_clock_.now_ns() + ms * NS_PER_MS);
}

void WindowBackend::sleep_step(int wait_ms, int step_ms, int steps_to_change) {
  // As on the terminal: the play clock's steps are kept on a schedule, so
  // that its seconds last a real second, and slept through up to the next
  // change on the screen unless a key comes first.
  if (steps_.step_passed()) return;
  const int steps = next_key_ < keys_.size() ? 1 : steps_to_change;
  const int64_t end = steps_.sleep_end(game_clock_.now_ns(), wait_ms, step_ms, steps);
  const size_t keys = keys_.size();
  sleep_until(end, true);
  steps_.woke(game_clock_.now_ns(), keys_.size() > keys);
}

void WindowBackend::start_steps() { steps_.start(game_clock_.now_ns()); }

void WindowBackend::sleep_until(int64_t end, bool until_key) {
  const size_t keys = keys_.size();
  for (;;) {
    service();
    if (until_key && keys_.size() > keys) return;
    const int64_t left = end - game_clock_.now_ns();
    if (left <= 0) return;
    // wait() takes host time: a host millisecond may be a fraction of a real one.
    const int64_t ms = (left + NS_PER_MS - 1) / NS_PER_MS;
    wait(static_cast<int>(std::min<int64_t>(ms, LONGEST_WAIT_MS)));
  }
}

uint64_t WindowBackend::now_ms() { return game_clock_.elapsed_ms(); }

uint64_t WindowBackend::real_ms() const {
  return static_cast<uint64_t>((monotonic_ns() - start_ns_) / NS_PER_MS);
}

TimeOfDay WindowBackend::time_of_day() { return local_time_of_day(); }
Date WindowBackend::today() { return local_date(); }

void WindowBackend::tone(int hz) {
  if (plays_tones_) audio_->tone(hz);
}
void WindowBackend::stop_tone() { audio_->tone(0); }

void WindowBackend::show_status(std::string_view text) {
  // The state after the program's name, which the status may start with
  // already. Plain ASCII: SDL sets a title past it on X only under a UTF-8
  // locale, which the game does not take.
  constexpr std::string_view NAME = "Gridvane";
  if (text.substr(0, NAME.size() + 1) == "Gridvane ") text.remove_prefix(NAME.size() + 1);
  display_->set_title(text.empty() ? std::string(NAME)
                                   : std::string(NAME) + " - " + std::string(text));
}

}  // namespace pf
