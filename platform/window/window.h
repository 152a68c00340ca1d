// The window edition's host: the console drawn pixel for pixel in a window of
// its own, keys from it, the audio device through SDL, and the host's clocks.
// A frame is drawn only when the page, the cursor or a blink phase changed;
// waits sleep in SDL's event wait. Closing the window ends the game as Ctrl-C
// does: waits and key reads throw QuitRequested from then on.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/sdl_audio.h"
#include "platform/backend.h"
#include "platform/cell_renderer.h"
#include "platform/host/screen_tracker.h"
#include "platform/host_clock.h"
#include "platform/screen_size.h"
#include "platform/step_schedule.h"
#include "platform/window/display.h"
#include "platform/window/keys.h"
#include "platform/window/quiet_stderr.h"

union SDL_Event;

namespace pf {

namespace win {

// The game's time in the window: a source of host nanoseconds that stands
// still while stopped (the window minimised) and goes on from there, so a
// player called away loses nothing of the play clock.
class PausingClock {
 public:
  explicit PausingClock(std::function<int64_t()> source)
      : source_(std::move(source)), origin_ns_(source_()) {}
  // Host nanoseconds less the time spent stopped.
  int64_t now_ns() const { return (stopped_ ? stopped_at_ns_ : source_()) - stood_ns_; }
  // Milliseconds of the game's time since the start.
  uint64_t elapsed_ms() const { return static_cast<uint64_t>((now_ns() - origin_ns_) / NS_PER_MS); }
  // The source's time for a moment of the game's time.
  int64_t source_ns(int64_t game_ns) const { return game_ns + stood_ns_; }
  int64_t game_ns(int64_t source_ns) const { return source_ns - stood_ns_; }
  bool stopped() const { return stopped_; }
  void stop() {
    if (stopped_) return;
    stopped_ = true;
    stopped_at_ns_ = source_();
  }
  void go_on() {
    if (!stopped_) return;
    stopped_ = false;
    stood_ns_ += source_() - stopped_at_ns_;
  }

 private:
  std::function<int64_t()> source_;
  int64_t origin_ns_;
  bool stopped_ = false;
  int64_t stopped_at_ns_ = 0;
  int64_t stood_ns_ = 0;  // all the time spent stopped
};

}  // namespace win

class WindowBackend : public Backend {
 public:
  // Opens the window; throws TerminalUnusable, having printed nothing, when
  // there is no display.
  WindowBackend();
  ~WindowBackend() override;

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
  // In the window's title: "Gridvane - replay 2x", "Gridvane" again for none.
  void show_status(std::string_view text) override;

 private:
  // Takes in the window's events, throws QuitRequested once the game must
  // end, and draws the frame if anything in it changed.
  void service();
  void handle(const SDL_Event& event);
  void draw_if_changed();
  // Sleeps in SDL's event wait for at most ms of host time, and less up to
  // the next edge of a blink phase on the screen.
  void wait(int ms);
  // Real milliseconds since the start: the blink phases keep the console's
  // pace whatever the time scale.
  uint64_t real_ms() const;
  // Sleeps until end_ns; with until_key, a key that comes ends it too.
  void sleep_until(int64_t end_ns, bool until_key = false);

  // Library chatter is kept off stderr from first to last.
  win::QuietStderr quiet_;
  // The audio device is closed first, then the display goes, then the
  // audio, which ends SDL as a whole.
  std::unique_ptr<win::Display> display_;
  std::unique_ptr<SdlAudio> audio_;
  win::KeyTranslator translator_;
  std::vector<int> keys_;  // delivered oldest first
  size_t next_key_ = 0;
  bool quit_ = false;

  std::vector<uint8_t> page_;  // the page to show, 25 rows of columns_ cells
  int columns_ = SCREEN_COLUMNS;
  bool blinking_cells_ = false;  // any cell of page_ with attribute bit 7
  CursorView cursor_{false, 1, 1};
  // The picture in frame_, and what in it differs from the page to show.
  std::vector<uint8_t> frame_;
  ScreenTracker tracker_;
  bool shown_ = false;  // frame_ is on the window as it stands

  int64_t start_ns_;
  // The host's time, GRIDVANE_TIME_SCALE times the real one (see host_clock.h).
  HostClock clock_;
  // The game's time: the host's, standing still while the window is minimised.
  win::PausingClock game_clock_{[this] { return clock_.now_ns(); }};
  StepSchedule steps_;
};

}  // namespace pf
