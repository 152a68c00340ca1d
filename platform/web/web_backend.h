// The page's host: the console drawn on a canvas by the shared cell renderer,
// keys from the page's keyboard events, the speaker as a Web Audio square wave
// and the browser's clocks. Every wait hands control back to the browser
// (through Asyncify), so the page stays responsive while the game blocks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cell_renderer.h"
#include "platform/host/screen_tracker.h"
#include "platform/screen_size.h"
#include "platform/step_schedule.h"
#include "platform/web/screen_text.h"

namespace pf {

class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;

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
  void show_status(std::string_view text) override;

  // The whole frame as the canvas should show it now, drawn afresh into out:
  // the test hook compares the canvas with it.
  void render_as_drawn(uint8_t* out) const;

  // The keys of the menu item shown at row and column (1-based) for the
  // prompt the game waits at, for a tap there; empty where there is none.
  std::string menu_keys_at(int row, int column) const;

 private:
  // Draws the cells that the page, the blink phase or the cursor changed.
  void draw_if_changed();
  // Draws what changed and gives the browser control for up to ms (a key
  // ends the wait early).
  void yield(double ms);
  // Sleeps until end_ms; with until_key, a key that comes ends it too.
  void sleep_until(double end_ms, bool until_key = false);
  // Milliseconds until the blink phase next changes what is shown.
  double until_next_phase();
  // Tells the page's screen reader region what the screen says, when the
  // page changed since it was last read.
  void read_out_if_changed();

  // Tells the page's key bar the prompt the game waits at, when one was set
  // since it was last told.
  void tell_prompt_if_changed();

  double start_ms_;
  uint64_t prompts_told_ = 0;  // pf::prompts_set() when the page was last told
  double last_yield_ms_;       // on the browser's own clock, which runs while hidden
  // The speaker: whether it sounds, and when it last changed (the page's clock).
  bool sounding_ = false;
  double tone_changed_ms_ = -1e9;
  StepSchedule steps_;
  std::vector<uint8_t> page_;  // the shown page, as the test hook reads it
  int columns_ = SCREEN_COLUMNS;
  CursorView cursor_{false, 1, 1};
  // What the canvas shows now, and what of the page differs from it.
  ScreenTracker tracker_;
  std::vector<uint8_t> rgba_;
  // The page as last read out, and what it said.
  std::vector<uint8_t> read_page_;
  int read_columns_ = 0;
  ScreenReading reading_;
};

}  // namespace pf
