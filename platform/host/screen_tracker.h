// What of the console's screen changed since a host last showed it, shared by
// the terminal, the window and the page: each host draws only those cells, in
// its own way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/cell_renderer.h"
#include "platform/screen_size.h"

namespace pf {

// One frame of the screen: the page's 25 rows of 80 or 40 cells (character,
// attribute), the text cursor and the blink phases of cells and cursor. A
// host that blinks cells and shows the cursor itself (the terminal) leaves
// them as they are.
struct ScreenView {
  const uint8_t* page;
  int columns;
  CursorView cursor{false, 1, 1};
  bool blink_on = true, cursor_on = true;
};

// The cells to draw again: all of them, or those listed (row × columns +
// column, 0-based, in order).
struct ScreenChanges {
  bool all = true;
  std::vector<int> cells;
  bool none() const { return !all && cells.empty(); }
};

class ScreenTracker {
 public:
  // Past this many changed cells, all count as changed: drawing the whole
  // screen is then as quick as drawing them one by one.
  static constexpr size_t MOST_CELLS = 400;

  explicit ScreenTracker(size_t most_cells = MOST_CELLS) : most_cells_(most_cells) {}

  // The cells of view that look different from the frame last shown: whose
  // character or attribute changed, blinking cells when the blink phase
  // changed, and the cells the cursor left and reached or blinked in. All of
  // them before the first frame shown, after forget() and when the mode
  // (80 or 40 columns) changed.
  const ScreenChanges& compare(const ScreenView& view);
  // The frame given to the last compare() is now shown.
  void shown();
  // What is shown is not known any more.
  void forget() { known_ = false; }

  // The frame last shown (before any, a blank page of 80 columns).
  const std::vector<uint8_t>& shown_page() const { return shown_.page; }
  int shown_columns() const { return shown_.columns; }
  CursorView shown_cursor() const { return shown_.cursor; }
  bool shown_blink_on() const { return shown_.blink_on; }
  bool shown_cursor_on() const { return shown_.cursor_on; }

 private:
  struct Frame {
    std::vector<uint8_t> page = std::vector<uint8_t>(SCREEN_ROWS * SCREEN_COLUMNS * 2, 0);
    int columns = SCREEN_COLUMNS;
    CursorView cursor{false, 1, 1};
    bool blink_on = true, cursor_on = true;
  };
  size_t most_cells_;
  Frame shown_, next_;
  bool known_ = false;
  bool compared_ = false;  // next_ holds a frame not yet shown
  ScreenChanges changes_;
};

// True when any of the 25 rows' cells has attribute bit 7, so blinks.
bool has_blinking_cell(const uint8_t* page, int columns);

}  // namespace pf
