#include "platform/terminal/cells.h"

#include <array>
#include <cstddef>

#include "platform/console_look.h"

namespace pf::term {

namespace {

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

ColourDepth colour_depth(std::string_view colorterm, const ColourCapabilities& caps) {
  if (!caps.sets_colours || caps.colours < 8 || caps.pairs < 64) return ColourDepth::NONE;
  // A description without colours stays without, whatever COLORTERM says.
  if (colorterm == "truecolor" || colorterm == "24bit" || caps.rgb) return ColourDepth::DIRECT;
  if (caps.colours >= 16 && caps.pairs >= 128)
    return caps.colours >= 256 ? ColourDepth::TABLE_256 : ColourDepth::SIXTEEN;
  return ColourDepth::EIGHT;
}

Palette palette_of(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::NONE:
      return Palette::NONE;
    case ColourDepth::EIGHT:
      return Palette::EIGHT;
    default:
      return Palette::SIXTEEN;
  }
}

int curses_color(int console_color, ColourDepth depth) {
  static constexpr int BASE[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int c = console_color & 15;
  if (depth == ColourDepth::TABLE_256) return xterm_256_index(c);
  if (depth == ColourDepth::SIXTEEN) return BASE[c & 7] + (c & 8);
  return BASE[c & 7];
}

}  // namespace pf::term
