// The console drawn pixel for pixel, as its display hardware did: 9×16 pixels
// a cell, 720×400 for the 25 rows, the 16-colour palette, blinking cells and
// the text cursor. The window and the web editions both draw with it.
#pragma once
#include <cstdint>

namespace pf {

constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 16;
constexpr int FRAME_WIDTH = 720;
constexpr int FRAME_HEIGHT = 400;

struct CursorView {
  bool visible;
  int column, row;  // 1-based screen cell, as Backend::show_cursor gives it
};

// Draws the 25 visible rows of page (80 columns, or 40 at double width) into
// rgba: FRAME_WIDTH × FRAME_HEIGHT pixels, 4 bytes each (R, G, B, 255), rows top
// down. blink_on is the blink phase: while it is off, cells with attribute bit
// 7 show only their background; cursor_on likewise for the cursor.
void render_frame(const uint8_t* page, int columns, bool blink_on, const CursorView& cursor,
                  bool cursor_on, uint8_t* rgba);

}  // namespace pf
