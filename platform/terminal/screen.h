// The visible page on the terminal through curses: cells drawn as they
// change, the 40-column mode two terminal columns a cell, the text cursor,
// and a message in place of the game while the terminal is too small.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/terminal/cells.h"

namespace pf::term {

class Screen {
 public:
  // Sets up the colours; curses must be running.
  Screen();

  // Shows page (25 rows of `columns` cells), sending only what changed.
  void draw(const uint8_t* page, int columns);
  // Shows or hides the cursor at a console cell (1-based column and row).
  void set_cursor(bool visible, int column, int row);
  // Takes the terminal's new size and draws the last page afresh.
  void resize();
  // Draws the last page afresh (after the too-small message).
  void redraw();
  // 80 columns and 25 rows at least.
  bool big_enough() const;
  // Says what size the game needs, in place of the game.
  void show_too_small();

 private:
  void put(int cell, const uint8_t* page, int columns);
  void place_cursor();

  Palette palette_ = Palette::NONE;
  ScreenShadow shadow_;
  std::vector<uint8_t> last_page_;
  int last_columns_ = 80;
  int top_ = 0, left_ = 0;  // where console row 1, column 1 is
  bool cursor_visible_ = false;
  int cursor_column_ = 1, cursor_row_ = 1;
  int cursor_shown_ = -1;  // what curs_set was last told
};

}  // namespace pf::term
