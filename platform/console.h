// The colour text console: two pages of character/attribute cells, the text
// window with its cursor and attribute, and the 80/40-column modes.
#pragma once
#include <cstdint>
#include <string_view>

namespace pf {

constexpr int PAGE_BYTES = 4096;

// Raw bytes of page 0 or 1. Cell (row r, column c, from 1) is at
// ((r-1)*80 + c-1)*2: the character, then the attribute.
uint8_t* page(int n);
// Shows page 0 or page 1.
void show_page(int n);
int shown_page();
// Copies all 4096 bytes of page 0 onto page 1.
void copy_page_zero_to_one();
// 80 or 40 columns; a mode change clears the screen and resets the window.
void set_mode(int columns);
int mode_columns();
// Fills a rectangle of the shown page (0-based, inclusive corners) with blanks.
void clear_rect(int x1, int y1, int x2, int y2, uint8_t attr);

// Text window, 1-based screen corners; the cursor moves to its top left.
void window(int x1, int y1, int x2, int y2);
int window_left();
int window_top();
int window_right();
int window_bottom();
// Window-relative cursor; a move outside the window is ignored.
void gotoxy(int x, int y);
int wherex();
int wherey();
// Current attribute and the two colour rules of the console.
uint8_t text_attr();
void set_text_attr(uint8_t attr);
// Bits 0-3 of the value, plus blink (bit 7) when the value is 16 or more; the
// background bits are kept.
void text_color(int color);
// The value's low 3 bits into bits 4-6; foreground and blink kept.
void text_background(int color);
// Writes bytes (CP437) at the cursor in the current attribute on page 0;
// wraps at the window's right edge and scrolls it; 10 moves down a line
// (scrolling at the bottom), 13 to column 1. Every other byte is a glyph.
void write(std::string_view bytes);
void write_char(uint8_t ch);
// An integer right-aligned in width columns (blank-padded; wider numbers whole).
void write_int(long value, int width = 0);
// write(bytes), then 13 and 10.
void writeln(std::string_view bytes = {});
void clrscr();
void clreol();
void insline();

}  // namespace pf
