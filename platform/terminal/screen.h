// The visible page on the terminal: cells sent as they change (see
// frame_writer.h) straight to the terminal, the 40-column mode two terminal
// columns a cell, the text cursor, and a message in place of the game while
// the terminal is too small. Curses has set the terminal up and reads the
// keys; the screen's bytes are this class's own, from the terminal's
// description.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/screen_tracker.h"
#include "platform/screen_size.h"
#include "platform/terminal/frame_writer.h"

namespace pf::term {

class Screen {
 public:
  // Curses must be running.
  Screen();
  // Leaves the terminal with no attribute on and the cursor shown.
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Shows page (25 rows of `columns` cells), sending only what changed;
  // false when nothing had changed.
  bool draw(const uint8_t* page, int columns);
  // Shows or hides the cursor at a console cell (1-based column and row).
  void set_cursor(bool visible, int column, int row);
  // Takes the terminal's new size and draws the last page afresh.
  void resize();
  // Draws the last page afresh (after the too-small message, or whatever
  // else may have been on the terminal).
  void redraw();
  // 80 columns and 25 rows at least.
  bool big_enough() const;
  // Says what size the game needs, in place of the game.
  void show_too_small();

 private:
  void send();
  // The last page again, when there is one and room for it.
  void draw_last();

  FrameWriter writer_;
  // What of a page changed since the terminal was last sent one.
  ScreenTracker tracker_;
  std::string out_;
  std::vector<uint8_t> last_page_;
  int last_columns_ = SCREEN_COLUMNS;
  CursorState cursor_{false, 1, 1};
  bool sent_ = false;           // last_page_ and cursor_ are on the terminal
  std::string too_small_text_;  // the message on the terminal, if any
};

}  // namespace pf::term
