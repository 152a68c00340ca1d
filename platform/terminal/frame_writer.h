// The bytes that take a terminal from the frame it shows to the next one.
// Only cells that look different are sent; a change of look is one sequence
// (the terminal's own colour and attribute sequences run together), a blank
// keeps whatever foreground is in force, since nobody can see it, the cursor
// moves the shortest way or not at all while it is hidden, and nothing is
// reset at the end of a frame. Every sequence comes from the terminal's
// description (Sequences); no curses here, so that it can be checked alone.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/screen_tracker.h"
#include "platform/terminal/cells.h"

namespace pf::term {

// What the terminal's description says to send, padding left out.
struct Sequences {
  // Cursor to a terminal cell (0-based row and column).
  std::function<std::string(int row, int column)> move_to;
  // Cursor n columns right on its row, to a column of its row, to a row in
  // its column; each empty when the terminal has no such way.
  std::function<std::string(int n)> forward;
  std::function<std::string(int column)> to_column;
  std::function<std::string(int row)> to_row;
  // Cursor to the start of its row, and one row down.
  std::string line_start, line_down;
  // Colours by console colour 0..15 (with 8 colours, 0..7 only).
  std::array<std::string, 16> foreground, background;
  std::string reset;           // every attribute and colour off
  std::string default_colors;  // the terminal's own colours back, for the end
  std::string bold, blink, reverse;
  std::string clear;  // blank screen, cursor home
  std::string hide_cursor, show_cursor;
  // The terminal scrolls when its bottom-right cell is written (auto margins
  // without the newline glitch); wrap_off and wrap_on, when it has them,
  // switch the margins off around that cell.
  bool scrolls_at_corner = false;
  std::string wrap_off, wrap_on;
};

// Runs of SGR sequences (ESC [ params m) in bytes joined into one, so that a
// change of look costs one sequence whatever the description splits it into.
std::string join_sgr(const std::string& bytes);

// Where the console's text cursor is (1-based console cell) and whether it shows.
struct CursorState {
  bool visible;
  int column, row;
};

class FrameWriter {
 public:
  FrameWriter(Sequences sequences, Palette palette);

  // Where the game's 80 × 25 cells sit on a terminal of the given size.
  void place(int top, int left, int term_rows, int term_columns);
  // Nothing on the terminal is known any more: the next frame clears it and
  // sends every cell.
  void invalidate();
  // Appends to out what shows page (25 rows of `columns` cells, 80 or 40)
  // and the cursor, given the cells that changed since the last frame (a
  // ScreenTracker's; after a clear, every cell is looked at anyway).
  void frame(const uint8_t* page, int columns, const ScreenChanges& changed, CursorState cursor,
             std::string* out);
  // Appends what gives the terminal back with no attribute on and the cursor shown.
  void finish(std::string* out);
  // Appends text at the top left of a cleared screen, one line a row (for
  // messages in place of the game); the next frame is sent whole.
  void message(const std::vector<std::string>& lines, std::string* out);

 private:
  // The look of the terminal's pen: console colours (-1 the terminal's
  // own) and attributes.
  struct Pen {
    int8_t fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Pen&) const = default;
  };
  // One console cell as the terminal shows it.
  struct Shown {
    char32_t first = 0, second = 0;  // second: 40-column cells only
    Pen pen;
    bool blank = false;  // only the background of its pen can be seen
    bool known = false;
  };

  Shown target(uint8_t ch, uint8_t attr, int columns) const;
  bool looks_same(const Shown& a, const Shown& b) const;
  // True when a cell written with the pen in force looks like cell.
  bool pen_fits(const Shown& cell) const;
  void set_pen(const Shown& cell, std::string* out);
  void move(int row, int column, int per_cell, const std::vector<Shown>& row_cells,
            std::string* out);
  void put_glyph(char32_t ch, int width, std::string* out);
  void put_cell(int row, int column, int per_cell, const Shown& cell, std::string* out);
  void set_cursor_shown(bool shown, std::string* out);
  void update_cell(const uint8_t* page, int columns, int cell, std::string* out);

  Sequences seq_;
  Palette palette_;
  int top_ = 0, left_ = 0, term_rows_ = SCREEN_ROWS, term_columns_ = SCREEN_COLUMNS;
  int columns_ = 0;  // of the frame shown; 0 none
  std::vector<Shown> shown_;
  bool cleared_ = false;  // the screen must be cleared before the next frame
  Pen pen_;
  bool pen_known_ = false;
  int cursor_row_ = 0, cursor_column_ = 0;  // terminal cell of the terminal's cursor
  bool cursor_known_ = false;
  int cursor_shown_ = -1;  // -1 unknown
};

}  // namespace pf::term
