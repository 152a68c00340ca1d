#include "platform/terminal/frame_writer.h"

#include <cwchar>
#include <utility>

namespace pf::term {

namespace {

constexpr int WIDTH = SCREEN_COLUMNS;  // terminal columns of the game in either mode

// Appends ch as one to four bytes, six bits in each byte after the first: U+2500 becomes E2 94 80.
void put_utf8(char32_t ch, std::string* out) {
  if (ch < 0x80) {
    out->push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// Terminal columns the terminal gives ch, as the locale says.
int columns_of(char32_t ch) {
  // Control characters and DEL give -1, which equals no cell width, so the cursor position is not
  // relied on after one.
  if (ch < 0x80) return ch >= 0x20 && ch < 0x7F ? 1 : -1;
  return wcwidth(static_cast<wchar_t>(ch));
}

// The parameters of an SGR sequence at bytes[at] (ESC [ digits and ; m), and
// where it ends; false when there is none there.
bool sgr_at(const std::string& bytes, size_t at, std::string* params, size_t* end) {
  if (at + 2 >= bytes.size() || bytes[at] != '\x1b' || bytes[at + 1] != '[') return false;
  size_t i = at + 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= bytes.size() || bytes[i] != 'm') return false;
  *params = bytes.substr(at + 2, i - at - 2);
  *end = i + 1;
  return true;
}

}  // namespace

// Parameters keep their order, so a leading reset cannot undo what follows it: ESC [ 0 m, ESC [ 1
// m, ESC [ 34 m becomes ESC [ 0;1;34 m. Bytes outside such runs are copied unchanged.
std::string join_sgr(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    std::string params, joined, alone;
    size_t end = 0;
    int count = 0;
    while (sgr_at(bytes, i, &params, &end)) {
      if (count++ == 0) alone = bytes.substr(i, end - i);
      if (!joined.empty()) joined += ';';
      joined += params.empty() ? "0" : params;  // ESC [ m is ESC [ 0 m
      i = end;
    }
    if (count == 0)
      out.push_back(bytes[i++]);
    else if (count == 1)
      out += alone;  // one sequence alone stays as the description spells it
    else
      out += "\x1b[" + joined + "m";
  }
  return out;
}

FrameWriter::FrameWriter(Sequences sequences, Palette palette)
    : seq_(std::move(sequences)), palette_(palette) {}

// Repeating the same geometry costs nothing. Any change makes the next frame clear the screen,
// since the cells may now belong elsewhere.
void FrameWriter::place(int top, int left, int term_rows, int term_columns) {
  if (top == top_ && left == left_ && term_rows == term_rows_ && term_columns == term_columns_)
    return;
  top_ = top;
  left_ = left;
  term_rows_ = term_rows;
  term_columns_ = term_columns;
  invalidate();
}

void FrameWriter::invalidate() {
  cleared_ = true;
  pen_known_ = false;
  cursor_known_ = false;
  cursor_shown_ = -1;
}

// Reduces an attribute to what the palette can express, so that differences the terminal cannot
// show do not count as changes. Attribute 0x1E gives foreground 14 on 1 with SIXTEEN, bold 6 on 1
// with EIGHT, and bold reverse with NONE.
FrameWriter::Shown FrameWriter::target(uint8_t ch, uint8_t attr, int columns) const {
  Shown s;
  s.known = true;
  if (columns == WIDTH) {
    s.first = glyph(ch);
  } else {
    const WideCell wide = wide_cell(ch);
    s.first = wide.first;
    s.second = wide.second;
  }
  const int fg = attr & 0x0F, bg = (attr >> 4) & 7;
  s.pen.blink = (attr & 0x80) != 0;
  switch (palette_) {
    case Palette::SIXTEEN:
      s.pen.fg = static_cast<int8_t>(fg);
      s.pen.bg = static_cast<int8_t>(bg);
      break;
    case Palette::EIGHT:
      s.pen.fg = static_cast<int8_t>(fg & 7);
      s.pen.bold = (fg & 8) != 0;
      s.pen.bg = static_cast<int8_t>(bg);
      break;
    case Palette::NONE:
      s.pen.bold = (fg & 8) != 0;
      s.pen.reverse = bg != 0;
      break;
  }
  // In reverse video the foreground is what a blank shows: it stays exact.
  s.blank = s.first == U' ' && (s.second == 0 || s.second == U' ') && !s.pen.reverse;
  return s;
}

bool FrameWriter::looks_same(const Shown& a, const Shown& b) const {
  if (!a.known || !b.known || a.first != b.first || a.second != b.second || a.blank != b.blank)
    return false;
  // Cleared cells have background -1, so with a colour palette even black blanks (background 0)
  // are sent after a clear; without colour they match and are skipped.
  return a.blank ? a.pen.bg == b.pen.bg : a.pen == b.pen;
}

bool FrameWriter::pen_fits(const Shown& cell) const {
  if (!pen_known_) return false;
  // Reverse video would paint a blank in the pen's foreground, so such a pen never fits one.
  if (cell.blank) return pen_.bg == cell.pen.bg && !pen_.reverse;
  return pen_ == cell.pen;
}

void FrameWriter::set_pen(const Shown& cell, std::string* out) {
  if (pen_fits(cell)) return;
  Pen want = cell.pen;
  if (cell.blank && pen_known_) {
    // Nobody sees a blank's foreground: the one in force will do.
    want.fg = pen_.fg;
    want.bold = pen_.bold;
    want.blink = pen_.blink;
  }
  std::string bytes;
  // Attributes go off, and colours back to the terminal's own, only all at once.
  if (!pen_known_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
      (pen_.reverse && !want.reverse) || (pen_.fg >= 0 && want.fg < 0) ||
      (pen_.bg >= 0 && want.bg < 0)) {
    // After the reset, everything still wanted is sent again. With EIGHT, going from bold 7 on 1
    // to plain 7 on 1 sends reset, foreground 7 and background 1.
    bytes += seq_.reset;
    pen_ = Pen{};
    pen_known_ = true;
    if (cell.blank) {
      // The borrowed foreground and attributes went with the reset, and a blank does not need them
      // back.
      want.fg = -1;
      want.bold = want.blink = false;
    }
  }
  if (want.bold && !pen_.bold) bytes += seq_.bold;
  if (want.blink && !pen_.blink) bytes += seq_.blink;
  if (want.reverse && !pen_.reverse) bytes += seq_.reverse;
  if (want.fg >= 0 && want.fg != pen_.fg) bytes += seq_.foreground[want.fg];
  if (want.bg >= 0 && want.bg != pen_.bg) bytes += seq_.background[want.bg];
  pen_ = want;
  *out += join_sgr(bytes);
}

void FrameWriter::put_glyph(char32_t ch, int width, std::string* out) {
  put_utf8(ch, out);
  // Advances by the width the layout expects. If the locale gives another width, the position
  // becomes unknown and the next move() uses an absolute address.
  cursor_column_ += width;
  if (columns_of(ch) != width) cursor_known_ = false;  // the terminal took another width
}

void FrameWriter::move(int row, int column, int per_cell, const std::vector<Shown>& cells,
                       std::string* out) {
  const int tr = top_ + row, tc = left_ + column * per_cell;
  if (cursor_known_ && cursor_row_ == tr && cursor_column_ == tc) return;
  // The absolute address works from any position, so it is the fallback; other ways need a known
  // cursor and must be strictly shorter to replace it.
  std::string best = seq_.move_to(tr, tc);
  auto consider = [&best](std::string way) {
    if (!way.empty() && way.size() < best.size()) best = std::move(way);
  };
  if (cursor_known_ && cursor_row_ != tr && cursor_column_ == tc && seq_.to_row)
    consider(seq_.to_row(tr));
  if (cursor_known_ && cursor_row_ == tr && seq_.to_column) consider(seq_.to_column(tc));
  // The start of the next row, then right (never from the last row: it would scroll).
  if (cursor_known_ && tr == cursor_row_ + 1 && tr < term_rows_ && !seq_.line_start.empty() &&
      !seq_.line_down.empty()) {
    std::string way = seq_.line_start + seq_.line_down;
    // line_start leaves the cursor in terminal column 0, so the distance right is tc itself.
    // Without forward, the empty string rules this way out.
    if (tc > 0) way = seq_.forward ? way + seq_.forward(tc) : std::string();
    consider(std::move(way));
  }
  if (cursor_known_ && cursor_row_ == tr && tc > cursor_column_) {
    if (seq_.forward) consider(seq_.forward(tc - cursor_column_));
    // Writing the cells in between again can be shorter still, when the pen
    // in force draws them as they are.
    const int from = cursor_column_ - left_;
    // Rewriting can only begin on a cell boundary inside the game's area, not halfway through a
    // double cell.
    if (from >= 0 && from % per_cell == 0) {
      std::string again;
      bool fits = true;
      for (int c = from / per_cell; c < column && fits; ++c) {
        // Cells to the left on this row have already been brought up to date, so writing them
        // again changes nothing visible.
        const Shown& s = cells[static_cast<size_t>(row * (WIDTH / per_cell) + c)];
        fits =
            pen_fits(s) && (s.second == 0 ? columns_of(s.first) == per_cell
                                          : columns_of(s.first) == 1 && columns_of(s.second) == 1);
        if (fits) {
          put_utf8(s.first, &again);
          if (s.second != 0) put_utf8(s.second, &again);
          // Gives up as soon as the rewritten cells are no shorter than the best way so far.
          fits = again.size() < best.size();
        }
      }
      if (fits) best = std::move(again);
    }
  }
  *out += best;
  cursor_row_ = tr;
  cursor_column_ = tc;
  cursor_known_ = true;
}

void FrameWriter::put_cell(int row, int column, int per_cell, const Shown& cell, std::string* out) {
  const int tr = top_ + row, tc = left_ + column * per_cell;
  // A cell that does not fit whole is not sent, yet frame() records it as shown. It appears after
  // a resize because place() then invalidates everything.
  if (tr >= term_rows_ || tc + per_cell > term_columns_) return;
  const bool corner =
      seq_.scrolls_at_corner && tr == term_rows_ - 1 && tc + per_cell == term_columns_;
  // Without a way to switch the margins off, that cell would scroll the screen.
  if (corner && seq_.wrap_off.empty()) return;
  move(row, column, per_cell, shown_, out);
  set_pen(cell, out);
  if (corner) *out += seq_.wrap_off;
  // A second of 0 means one character fills the whole cell, one or two terminal columns wide.
  if (cell.second == 0) {
    put_glyph(cell.first, per_cell, out);
  } else {
    put_glyph(cell.first, 1, out);
    put_glyph(cell.second, 1, out);
  }
  if (corner) *out += seq_.wrap_on;
  // At the right edge the cursor waits to wrap: where it is depends on the terminal.
  if (cursor_column_ >= term_columns_) cursor_known_ = false;
}

void FrameWriter::set_cursor_shown(bool shown, std::string* out) {
  // The unknown state, -1, matches neither value, so the sequence is then sent.
  if (cursor_shown_ == (shown ? 1 : 0)) return;
  *out += shown ? seq_.show_cursor : seq_.hide_cursor;
  cursor_shown_ = shown ? 1 : 0;
}

void FrameWriter::update_cell(const uint8_t* page, int columns, int cell, std::string* out) {
  const size_t i = static_cast<size_t>(cell);
  const Shown shown = target(page[i * 2], page[i * 2 + 1], columns);
  // A change of attribute may still look the same (a blank's foreground).
  if (looks_same(shown, shown_[i])) return;
  put_cell(cell / columns, cell % columns, WIDTH / columns, shown, out);
  shown_[i] = shown;
}

void FrameWriter::frame(const uint8_t* page, int columns, const ScreenChanges& changed,
                        CursorState cursor, std::string* out) {
  if (columns != WIDTH && columns != WIDTH / 2) columns = WIDTH;
  const int per_cell = WIDTH / columns;
  if (columns != columns_) {
    columns_ = columns;
    cleared_ = true;
  }
  if (!cursor.visible) set_cursor_shown(false, out);
  const bool whole = cleared_;
  if (cleared_) {
    *out += seq_.reset;
    *out += seq_.clear;
    pen_ = Pen{};
    pen_known_ = true;
    cursor_row_ = cursor_column_ = 0;
    cursor_known_ = true;
    cleared_ = false;
    // A cleared screen shows blanks in the terminal's own colours.
    Shown blank;
    blank.first = U' ';
    blank.second = per_cell == 1 ? 0 : U' ';
    blank.blank = true;
    blank.known = true;
    shown_.assign(static_cast<size_t>(SCREEN_ROWS * columns), blank);
  }
  if (whole || changed.all) {
    for (int cell = 0; cell < SCREEN_ROWS * columns; ++cell) update_cell(page, columns, cell, out);
  } else {
    for (const int cell : changed.cells) update_cell(page, columns, cell, out);
  }
  if (!cursor.visible && seq_.hide_cursor.empty()) {
    // A terminal that cannot hide it gets it out of the way, at the bottom right.
    move(SCREEN_ROWS - 1, columns - 1, per_cell, shown_, out);
  } else if (cursor.visible) {
    const int row = cursor.row < 1             ? 0
                    : cursor.row > SCREEN_ROWS ? SCREEN_ROWS - 1
                                               : cursor.row - 1;
    const int column = cursor.column < 1         ? 0
                       : cursor.column > columns ? columns - 1
                                                 : cursor.column - 1;
    if (top_ + row < term_rows_ && left_ + column * per_cell < term_columns_)
      move(row, column, per_cell, shown_, out);
    set_cursor_shown(true, out);
  }
}

void FrameWriter::finish(std::string* out) {
  *out += seq_.reset;
  *out += seq_.default_colors;  // where the reset leaves the colours alone
  *out += seq_.show_cursor;
  // The cell model is kept, so a later frame() sends only differences, and its first pen change
  // begins with a reset.
  pen_known_ = false;
  cursor_shown_ = 1;
}

void FrameWriter::message(const std::vector<std::string>& lines, std::string* out) {
  set_cursor_shown(false, out);
  *out += seq_.reset;
  *out += seq_.clear;
  // Lines beyond the terminal's height are dropped; their width is not checked.
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < term_rows_; ++i) {
    *out += seq_.move_to(static_cast<int>(i), 0);
    *out += lines[i];
  }
  // invalidate() forgets the cursor's visibility, but it is known here, and keeping it spares the
  // next frame a repeated hide sequence.
  const int shown = cursor_shown_;
  invalidate();
  cursor_shown_ = shown;
}

}  // namespace pf::term
