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

// Blinking cells are shown, then hidden, this long each, as the console did.
constexpr int BLINK_PHASE_MS = 450;
// The cursor blinks in step with them: one clock for both, so that a waiting
// game wakes to draw at most twice a second.
constexpr int CURSOR_PHASE_MS = BLINK_PHASE_MS;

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

// Draws one cell of page (0-based, row × columns + column) into rgba as
// render_frame draws it, for a frame that changed in a few cells only.
void render_cell(const uint8_t* page, int columns, int cell, bool blink_on,
                 const CursorView& cursor, bool cursor_on, uint8_t* rgba);

// The blink phases (shown or hidden) of cells and of the cursor at a time in
// milliseconds, and how long from then until either next changes.
bool blink_shown_at(uint64_t ms);
bool cursor_shown_at(uint64_t ms);
int ms_to_blink_edge(uint64_t ms);
int ms_to_cursor_edge(uint64_t ms);

// The 16 rows of a code's 8×16 glyph, the leftmost pixel in the top bit: the
// table generated from the font at build time.
const uint8_t* glyph_rows(uint8_t code);

}  // namespace pf
