// The colour text console: two pages of character/attribute cells, the text
// window with its cursor and attribute, and the 80/40-column modes.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen_size.h"

namespace pf {

constexpr int PAGE_BYTES = 4096;

namespace detail {
// The console's state. It is in the header so that the small calls the
// screens make by the thousand (a window, a cursor move, a colour, one
// character) are inlined; only the console's own functions change it.
struct ConsoleState {
  std::array<std::array<uint8_t, PAGE_BYTES>, 2> pages;
  int shown = 0;
  int columns = SCREEN_COLUMNS;
  int left = 1, top = 1, right = SCREEN_COLUMNS, bottom = SCREEN_ROWS;  // window, screen cells
  int x = 1, y = 1;                                                     // cursor, window-relative
  uint8_t attr = 0x07;
  unsigned scrolls = 0;
};
extern ConsoleState con;
// Writes one byte at the cursor as write_char does, whatever it is.
void put_slow(uint8_t ch);
}  // namespace detail

// Raw bytes of page 0 or 1. Cell (row r, column c, from 1) is at
// ((r-1)*columns + c-1)*2: the character, then the attribute.
inline uint8_t* page(int n) { return detail::con.pages[static_cast<size_t>(n & 1)].data(); }
// Shows page 0 or page 1.
inline void show_page(int n) { detail::con.shown = n & 1; }
inline int shown_page() { return detail::con.shown; }
// Copies all 4096 bytes of page 0 onto page 1.
void copy_page_zero_to_one();
// 80 or 40 columns; a mode change clears the screen and resets the window.
void set_mode(int columns);
inline int mode_columns() { return detail::con.columns; }
// Fills a rectangle of the shown page (0-based, inclusive corners) with blanks.
void clear_rect(int x1, int y1, int x2, int y2, uint8_t attr);

// Text window, 1-based screen corners; the cursor moves to its top left.
inline void window(int x1, int y1, int x2, int y2) {
  detail::ConsoleState& c = detail::con;
  // An impossible rectangle leaves the window as it was.
  if (x1 < 1 || y1 < 1 || x2 > c.columns || y2 > SCREEN_ROWS || x1 > x2 || y1 > y2) return;
  c.left = x1;
  c.top = y1;
  c.right = x2;
  c.bottom = y2;
  c.x = c.y = 1;
}
inline int window_left() { return detail::con.left; }
inline int window_top() { return detail::con.top; }
inline int window_right() { return detail::con.right; }
inline int window_bottom() { return detail::con.bottom; }
// Window-relative cursor; a move outside the window is ignored.
inline void gotoxy(int x, int y) {
  detail::ConsoleState& c = detail::con;
  if (x < 1 || y < 1 || x > c.right - c.left + 1 || y > c.bottom - c.top + 1) return;
  c.x = x;
  c.y = y;
}
inline int wherex() { return detail::con.x; }
inline int wherey() { return detail::con.y; }
// Current attribute and the two colour rules of the console.
inline uint8_t text_attr() { return detail::con.attr; }
inline void set_text_attr(uint8_t attr) { detail::con.attr = attr; }
// Bits 0-3 of the value, plus blink (bit 7) when the value is 16 or more; the
// background bits are kept.
inline void text_color(int color) {
  const uint8_t blink = color >= 16 ? 0x80 : 0;
  detail::con.attr = static_cast<uint8_t>((detail::con.attr & 0x70) | (color & 0x0F) | blink);
}
// The value's low 3 bits into bits 4-6; foreground and blink kept.
inline void text_background(int color) {
  detail::con.attr = static_cast<uint8_t>((detail::con.attr & 0x8F) | ((color & 7) << 4));
}
// Writes bytes (CP437) at the cursor in the current attribute on page 0;
// wraps at the window's right edge and scrolls it; 10 moves down a line
// (scrolling at the bottom), 13 to column 1. Every other byte is a glyph.
void write(std::string_view bytes);
inline void write_char(uint8_t ch) {
  detail::ConsoleState& c = detail::con;
  // A glyph that leaves the cursor on its row is written here; a line end,
  // a wrap or a scroll goes the long way.
  if (ch > 13 && c.x < c.right - c.left + 1) {
    const uint8_t attr = c.attr;  // read before the page is written
    uint8_t* p = c.pages[0].data() + ((c.top + c.y - 2) * c.columns + (c.left + c.x - 2)) * 2;
    p[0] = ch;
    p[1] = attr;
    ++c.x;
    return;
  }
  detail::put_slow(ch);
}
// An integer right-aligned in width columns (blank-padded; wider numbers whole).
void write_int(long value, int width = 0);
// write(bytes), then 13 and 10.
void writeln(std::string_view bytes = {});
void clrscr();
void clreol();
void insline();

}  // namespace pf
