#include "platform/terminal/cells.h"

#include <array>
#include <cstddef>

#include "platform/console_look.h"

namespace pf::term {

namespace {

// Light grey on black is pair 0, the terminal's default pair once the
// defaults are set to it; flipping the low foreground bits puts it there and
// keeps the numbering one to one.
constexpr int DEFAULT_FG = 7;

constexpr char32_t SINGLE_LINE = U'\u2500';
constexpr char32_t DOUBLE_LINE = U'\u2550';
constexpr char32_t FULL_BLOCK = U'\u2588';

// What the second half of a 40-column cell shows for a line or block
// character: 0 for a blank.
char32_t run_on(uint8_t cp437) {
  switch (cp437) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xC4:
    case 0xCD:
    case 0xDB:
    case 0xDC:
    case 0xDF:
      return glyph(cp437);  // shades, blocks and straight lines continue
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC5:
    case 0xC7:
    case 0xD0:
    case 0xD2:
    case 0xD3:
    case 0xD6:
    case 0xD7:
    case 0xDA:
      return SINGLE_LINE;  // joints with a single line to the right
    case 0xC6:
    case 0xC8:
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xCC:
    case 0xCE:
    case 0xCF:
    case 0xD1:
    case 0xD4:
    case 0xD5:
    case 0xD8:
      return DOUBLE_LINE;  // joints with a double line to the right
    default:
      return 0;
  }
}

}  // namespace

char32_t glyph(uint8_t cp437) { return code_page_char(cp437); }

int cp437_of(char32_t ch) { return code_page_byte(ch); }

WideCell wide_cell(uint8_t cp437) {
  // Printable ASCII has full-width forms, one double-width character each.
  if (cp437 >= 33 && cp437 <= 126) return {U'\uFF01' + (cp437 - 33), 0};
  // The half blocks fill the matching half of the double cell.
  if (cp437 == 0xDD) return {FULL_BLOCK, U' '};
  if (cp437 == 0xDE) return {U' ', FULL_BLOCK};
  const char32_t second = run_on(cp437);
  return {glyph(cp437), second ? second : U' '};
}

Palette palette_for(bool has_colors, int colors, int pairs) {
  if (!has_colors || colors < 8 || pairs < 64) return Palette::NONE;
  if (colors >= 16 && pairs >= 128) return Palette::SIXTEEN;
  return Palette::EIGHT;
}

int curses_color(int console_color, int colors) {
  static constexpr int BASE[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int c = console_color & 15;
  if (colors >= 256) return xterm_256_index(c);
  if (colors >= 16) return BASE[c & 7] + (c & 8);
  return BASE[c & 7];
}

Look look_of(uint8_t attr, Palette palette) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 7;
  Look look{0, false, (attr & 0x80) != 0, false};
  switch (palette) {
    case Palette::SIXTEEN:
      look.pair = bg * 16 + (fg ^ DEFAULT_FG);
      break;
    case Palette::EIGHT:
      look.pair = bg * 8 + ((fg & 7) ^ DEFAULT_FG);
      look.bold = (fg & 8) != 0;
      break;
    case Palette::NONE:
      look.bold = (fg & 8) != 0;
      look.reverse = bg != 0;
      break;
  }
  return look;
}

void pair_colors(int pair, Palette palette, int* fg, int* bg) {
  const int per_bg = palette == Palette::SIXTEEN ? 16 : 8;
  *bg = pair / per_bg;
  *fg = (pair % per_bg) ^ DEFAULT_FG;
}

int pairs_used(Palette palette) {
  switch (palette) {
    case Palette::SIXTEEN:
      return 128;
    case Palette::EIGHT:
      return 64;
    case Palette::NONE:
      break;
  }
  return 1;
}

const std::vector<int>& ScreenShadow::update(const uint8_t* page, int columns) {
  const size_t bytes = static_cast<size_t>(SCREEN_ROWS * columns * 2);
  changed_.clear();
  if (!valid_ || columns != columns_ || cells_.size() != bytes) {
    cells_.assign(page, page + bytes);
    columns_ = columns;
    valid_ = true;
    for (int i = 0; i < SCREEN_ROWS * columns; ++i) changed_.push_back(i);
    return changed_;
  }
  for (size_t i = 0; i < bytes; i += 2) {
    if (cells_[i] != page[i] || cells_[i + 1] != page[i + 1]) {
      cells_[i] = page[i];
      cells_[i + 1] = page[i + 1];
      changed_.push_back(static_cast<int>(i / 2));
    }
  }
  return changed_;
}

}  // namespace pf::term
