#include "platform/cell_renderer.h"

#include <array>
#include <cstring>

#include "platform/console_look.h"
#include "platform/screen_size.h"

namespace pf {

namespace {

constexpr int ROWS = SCREEN_ROWS;
// The console's own text cursor: an underline on scan lines 13 and 14 of the
// 16 (row 15 stays clear), drawn in the cell's foreground like the hardware's.
constexpr int CURSOR_FIRST_LINE = 13, CURSOR_LAST_LINE = 14;

using Pixel = std::array<uint8_t, 4>;

const std::array<Pixel, 16>& palette() {
  static const std::array<Pixel, 16> colours = [] {
    std::array<Pixel, 16> p{};
    for (int i = 0; i < 16; ++i) {
      const Rgb c = console_rgb(i);
      p[static_cast<size_t>(i)] = {c.r, c.g, c.b, 255};
    }
    return p;
  }();
  return colours;
}

// The line-drawing codes run on into the ninth pixel column; the rest leave it blank.
bool extends_right(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

// One cell of 9 × scale by 16 pixels, its top left at (x, y).
void draw_cell(uint8_t code, uint8_t attr, bool blink_on, bool cursor_here, int scale, int x, int y,
               uint8_t* rgba) {
  const Pixel& bg = palette()[(attr >> 4) & 7];
  const bool hidden = (attr & 0x80) && !blink_on;
  const Pixel& fg = hidden ? bg : palette()[attr & 15];
  const uint8_t* glyph = glyph_rows(code);
  for (int line = 0; line < CELL_HEIGHT; ++line) {
    // Nine bits, the leftmost pixel at bit 8.
    unsigned bits = static_cast<unsigned>(glyph[line]) << 1;
    if (extends_right(code)) bits |= bits >> 1 & 1;
    const bool underline = cursor_here && line >= CURSOR_FIRST_LINE && line <= CURSOR_LAST_LINE;
    if (underline) bits = 0x1FF;
    const Pixel& on = underline ? palette()[attr & 15] : fg;
    uint8_t* out = rgba + (static_cast<size_t>(y + line) * FRAME_WIDTH + x) * 4;
    for (int px = 0; px < CELL_WIDTH; ++px) {
      const Pixel& colour = (bits >> (CELL_WIDTH - 1 - px)) & 1 ? on : bg;
      for (int s = 0; s < scale; ++s, out += 4) std::memcpy(out, colour.data(), 4);
    }
  }
}

}  // namespace

void render_cell(const uint8_t* page, int columns, int cell, bool blink_on,
                 const CursorView& cursor, bool cursor_on, uint8_t* rgba) {
  if (columns != NARROW_COLUMNS) columns = SCREEN_COLUMNS;
  if (cell < 0 || cell >= ROWS * columns) return;
  const int scale = SCREEN_COLUMNS / columns, row = cell / columns, col = cell % columns;
  const bool cursor_here =
      cursor.visible && cursor_on && cursor.row == row + 1 && cursor.column == col + 1;
  draw_cell(page[cell * 2], page[cell * 2 + 1], blink_on, cursor_here, scale,
            col * CELL_WIDTH * scale, row * CELL_HEIGHT, rgba);
}

void render_frame(const uint8_t* page, int columns, bool blink_on, const CursorView& cursor,
                  bool cursor_on, uint8_t* rgba) {
  if (columns != NARROW_COLUMNS) columns = SCREEN_COLUMNS;
  for (int cell = 0; cell < ROWS * columns; ++cell)
    render_cell(page, columns, cell, blink_on, cursor, cursor_on, rgba);
}

bool blink_shown_at(uint64_t ms) { return ms / BLINK_PHASE_MS % 2 == 0; }

bool cursor_shown_at(uint64_t ms) { return ms / CURSOR_PHASE_MS % 2 == 0; }

int ms_to_cursor_edge(uint64_t ms) {
  return CURSOR_PHASE_MS - static_cast<int>(ms % CURSOR_PHASE_MS);
}

int ms_to_blink_edge(uint64_t ms) { return BLINK_PHASE_MS - static_cast<int>(ms % BLINK_PHASE_MS); }

}  // namespace pf
