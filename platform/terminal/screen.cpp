#include "platform/terminal/screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace pf::term {

namespace {

constexpr int WIDTH = 80;  // terminal columns of the game in either mode

void put_char(int y, int x, char32_t ch, attr_t attrs, int pair) {
  const wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
  cchar_t cell;
  setcchar(&cell, text, attrs, static_cast<short>(pair), nullptr);
  mvwadd_wch(stdscr, y, x, &cell);
}

// Greedy word wrap of text to lines of at most width.
std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flush_word = [&] {
    if (word.empty()) return;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char ch : text) {
    if (ch == ' ')
      flush_word();
    else
      word += ch;
  }
  flush_word();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

Screen::Screen() {
  if (has_colors() && start_color() == OK) palette_ = palette_for(true, COLORS, COLOR_PAIRS);
  if (palette_ != Palette::NONE) {
    // Pair 0 is light grey on black, like every other pair in explicit colours.
    assume_default_colors(curses_color(7, COLORS), curses_color(0, COLORS));
    for (int pair = 1; pair < pairs_used(palette_); ++pair) {
      int fg, bg;
      pair_colors(pair, palette_, &fg, &bg);
      init_pair(static_cast<short>(pair), static_cast<short>(curses_color(fg, COLORS)),
                static_cast<short>(curses_color(bg, COLORS)));
    }
  }
  resize();
}

bool Screen::big_enough() const { return COLS >= WIDTH && LINES >= SCREEN_ROWS; }

void Screen::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  // A larger terminal shows the game in its middle.
  top_ = LINES > SCREEN_ROWS ? (LINES - SCREEN_ROWS) / 2 : 0;
  left_ = COLS > WIDTH ? (COLS - WIDTH) / 2 : 0;
  redraw();
}

void Screen::redraw() {
  werase(stdscr);
  clearok(stdscr, TRUE);
  shadow_.invalidate();
  cursor_shown_ = -1;
  if (!last_page_.empty()) {
    const std::vector<uint8_t> page = last_page_;
    draw(page.data(), last_columns_);
  }
}

void Screen::put(int cell, const uint8_t* page, int columns) {
  const uint8_t ch = page[cell * 2];
  const Look look = look_of(page[cell * 2 + 1], palette_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  const int y = top_ + cell / columns;
  if (columns == WIDTH) {
    put_char(y, left_ + cell % columns, glyph(ch), attrs, look.pair);
    return;
  }
  const int x = left_ + 2 * (cell % columns);
  const WideCell wide = wide_cell(ch);
  put_char(y, x, wide.first, attrs, look.pair);
  if (wide.second != 0) put_char(y, x + 1, wide.second, attrs, look.pair);
}

void Screen::place_cursor() {
  const int shown = cursor_visible_ ? 1 : 0;
  if (shown != cursor_shown_) {
    curs_set(shown);
    cursor_shown_ = shown;
  }
  if (cursor_visible_) {
    const int per_cell = WIDTH / last_columns_;
    wmove(stdscr, top_ + cursor_row_ - 1, left_ + (cursor_column_ - 1) * per_cell);
  } else {
    // Out of the way, should the terminal be unable to hide it.
    wmove(stdscr, top_ + SCREEN_ROWS - 1, left_ + WIDTH - 1);
  }
}

void Screen::draw(const uint8_t* page, int columns) {
  if (columns != WIDTH && columns != WIDTH / 2) columns = WIDTH;
  last_page_.assign(page, page + SCREEN_ROWS * columns * 2);
  last_columns_ = columns;
  if (!big_enough()) return;
  const std::vector<int>& changed = shadow_.update(page, columns);
  const bool cursor_moved = cursor_shown_ != (cursor_visible_ ? 1 : 0);
  if (changed.empty() && !cursor_moved) return;
  for (int cell : changed) put(cell, page, columns);
  place_cursor();
  wrefresh(stdscr);
}

void Screen::set_cursor(bool visible, int column, int row) {
  if (visible == cursor_visible_ && column == cursor_column_ && row == cursor_row_) return;
  cursor_visible_ = visible;
  cursor_column_ = column;
  cursor_row_ = row;
  if (!big_enough()) return;
  place_cursor();
  wrefresh(stdscr);
}

void Screen::show_too_small() {
  werase(stdscr);
  const std::string text =
      "Gridvane needs a terminal of at least 80 columns and 25 rows; this one has " +
      std::to_string(COLS) + " columns and " + std::to_string(LINES) +
      " rows. Make it larger to go on, or press Ctrl-C to quit.";
  int y = 0;
  for (const std::string& line : wrap(text, COLS > 1 ? COLS - 1 : 1))
    if (y < LINES) mvwaddnstr(stdscr, y++, 0, line.c_str(), COLS);
  curs_set(0);
  cursor_shown_ = 0;
  wrefresh(stdscr);
}

}  // namespace pf::term
