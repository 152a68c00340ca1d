#include "platform/terminal/screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/session.h"
#include "platform/terminal/terminfo.h"

namespace pf::term {

namespace {

constexpr int WIDTH = SCREEN_COLUMNS;  // terminal columns of the game in either mode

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

// The terminal's colour depth, as its description and COLORTERM say.
ColourDepth depth_in_use() { return terminal_colour_depth(std::getenv("COLORTERM")); }

}  // namespace

Screen::Screen() : writer_(terminal_sequences(depth_in_use()), palette_of(depth_in_use())) {
  // Whatever curses has still to send (the alternate screen, keypad mode)
  // goes out before the first frame; curses draws nothing after this.
  refresh();
  resize();
}

Screen::~Screen() {
  out_.clear();
  writer_.finish(&out_);
  send();
}

bool Screen::big_enough() const { return COLS >= WIDTH && LINES >= SCREEN_ROWS; }

void Screen::send() {
  if (out_.empty()) return;
  write_all(STDOUT_FILENO, out_.data(), out_.size());
  out_.clear();
}

void Screen::resize() {
  winsize size{};
  // Curses keeps its own count of the size, for the cursor at the end.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  // A larger terminal shows the game in its middle.
  const int top = LINES > SCREEN_ROWS ? (LINES - SCREEN_ROWS) / 2 : 0;
  const int left = COLS > WIDTH ? (COLS - WIDTH) / 2 : 0;
  writer_.place(top, left, LINES, COLS);
  redraw();
}

void Screen::redraw() {
  writer_.invalidate();
  too_small_text_.clear();
  sent_ = false;
  draw_last();
}

void Screen::draw_last() {
  if (last_page_.empty() || !big_enough()) return;
  // A copy: draw() takes the page it is given as the last one.
  const std::vector<uint8_t> page = last_page_;
  draw(page.data(), last_columns_);
}

bool Screen::draw(const uint8_t* page, int columns) {
  if (columns != WIDTH && columns != WIDTH / 2) columns = WIDTH;
  const size_t bytes = static_cast<size_t>(SCREEN_ROWS * columns * 2);
  // The terminal blinks cells and shows the cursor itself: only the page counts.
  const ScreenChanges& changed = tracker_.compare({page, columns});
  // The game presents at every wait: most presents change nothing.
  if (sent_ && changed.none()) return false;
  last_page_.assign(page, page + bytes);
  last_columns_ = columns;
  if (!big_enough()) return true;
  writer_.frame(page, columns, changed, cursor_, &out_);
  tracker_.shown();
  send();
  sent_ = true;
  return true;
}

void Screen::set_cursor(bool visible, int column, int row) {
  if (visible == cursor_.visible && column == cursor_.column && row == cursor_.row) return;
  cursor_ = {visible, column, row};
  sent_ = false;
  draw_last();
}

void Screen::show_too_small() {
  const std::string text =
      "Gridvane needs a terminal of at least 80 columns and 25 rows; this one has " +
      std::to_string(COLS) + " columns and " + std::to_string(LINES) +
      " rows. Make it larger to go on, or press Ctrl-C to quit.";
  if (text == too_small_text_) return;
  too_small_text_ = text;
  std::vector<std::string> lines = wrap(text, COLS > 1 ? COLS - 1 : 1);
  if (static_cast<int>(lines.size()) > LINES) lines.resize(static_cast<size_t>(LINES));
  writer_.message(lines, &out_);
  send();
  sent_ = false;
}

}  // namespace pf::term
