/*
 * Translates console cells, a code page 437 byte and an attribute byte each, into what a terminal
 * can show, and finds which cells changed between pages. palette_for() settles the colour mode
 * that the other colour functions take. look_of() packs an attribute's colours into a pair number,
 * pair_colors() unpacks that number into console colours, and curses_color() turns those into the
 * terminal's own numbers. Only ScreenShadow keeps state: its copy of the last page.
 */
#include "platform/terminal_cells.h"

#include <array>
#include <cstddef>

namespace pf::term {

namespace {

// CP437 as Unicode: the control codes show their console glyphs.
constexpr std::array<char32_t, 256> CP437 = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Light grey on black is pair 0, the terminal's default pair once the
// defaults are set to it; flipping the low foreground bits puts it there and
// keeps the numbering one to one.
constexpr int DEFAULT_FG = 7;

// Console colours in the 256-colour table: the nearest of its colour cube
// (and grey ramp) to the console's 0xAA/0x55 levels.
constexpr int SHADES_256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                240, 63, 83, 87, 203, 207, 227, 231};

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
      // For example 0xDA, a top left corner, is followed by a horizontal line, so a box's edge has
      // no gap at 40 columns.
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
      // Letters, vertical lines and joints that are open only to the left have nothing to carry
      // on.
      return 0;
  }
}

}  // namespace

char32_t glyph(uint8_t cp437) { return CP437[cp437]; }

// Searches the upper half only, so ASCII and the glyphs of the control codes give -1. U+00E9 gives
// 130.
int cp437_of(char32_t ch) {
  for (int code = 128; code < 256; ++code)
    if (CP437[static_cast<size_t>(code)] == ch) return code;
  return -1;
}

// A second half of 0 means that the first character is itself two columns wide; otherwise each
// half holds a single-width character. 'A' (65) becomes U+FF21 and 0, while a space falls outside
// the full-width range and becomes two blanks.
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
  // Eight foregrounds on eight backgrounds take 64 pairs. Sixteen foregrounds take 128, since a
  // background has only three bits; a terminal with 256 colours but 64 pairs therefore gets EIGHT.
  if (!has_colors || colors < 8 || pairs < 64) return Palette::NONE;
  if (colors >= 16 && pairs >= 128) return Palette::SIXTEEN;
  return Palette::EIGHT;
}

int curses_color(int console_color, int colors) {
  // The console keeps blue in bit 0 and red in bit 2, the terminal the other way round, so 1
  // becomes 4, 3 becomes 6, and 5 stays 5.
  static constexpr int BASE[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int c = console_color & 15;
  if (colors >= 256) return SHADES_256[c];
  // The bright bit is carried over unchanged: 9 becomes 4 + 8 = 12. With eight colours it is
  // dropped here, and look_of() shows it as bold instead.
  if (colors >= 16) return BASE[c & 7] + (c & 8);
  return BASE[c & 7];
}

Look look_of(uint8_t attr, Palette palette) {
  const int fg = attr & 0x0F;
  // The background is three bits wide because bit 7 is the blink bit.
  const int bg = (attr >> 4) & 7;
  Look look{0, false, (attr & 0x80) != 0, false};
  switch (palette) {
    case Palette::SIXTEEN:
      // Attribute 0x1E has background 1 and foreground 14, giving 16 + (14 ^ 7) = 25. Attribute
      // 0x07 gives pair 0.
      look.pair = bg * 16 + (fg ^ DEFAULT_FG);
      break;
    case Palette::EIGHT:
      // The same 0x1E gives 8 + (6 ^ 7) = 9 here, with bold standing for the bright bit.
      look.pair = bg * 8 + ((fg & 7) ^ DEFAULT_FG);
      look.bold = (fg & 8) != 0;
      break;
    case Palette::NONE:
      look.bold = (fg & 8) != 0;
      // Without colours any background but black shows as reverse video, so 0x10 and 0x70 look the
      // same.
      look.reverse = bg != 0;
      break;
  }
  return look;
}

void pair_colors(int pair, Palette palette, int* fg, int* bg) {
  // Must use the same factor as look_of(). The XOR undoes itself: pair 25 of SIXTEEN gives
  // background 1 and foreground 9 ^ 7 = 14. For EIGHT the foreground comes back without its bright
  // bit, which is not part of the pair.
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
  // Without colours every look uses pair 0.
  return 1;
}

// Returns the indexes of the changed cells, row by row. The list belongs to the shadow and is
// overwritten by the next call. page must hold SCREEN_ROWS * columns * 2 bytes.
const std::vector<int>& ScreenShadow::update(const uint8_t* page, int columns) {
  const size_t bytes = static_cast<size_t>(SCREEN_ROWS * columns * 2);
  changed_.clear();
  // With no valid copy, or one of another width, there is nothing to compare with, so the page is
  // copied whole and every cell is listed.
  if (!valid_ || columns != columns_ || cells_.size() != bytes) {
    cells_.assign(page, page + bytes);
    columns_ = columns;
    valid_ = true;
    for (int i = 0; i < SCREEN_ROWS * columns; ++i) changed_.push_back(i);
    return changed_;
  }
  for (size_t i = 0; i < bytes; i += 2) {
    // A change of character or attribute alone is enough. The copy is updated in the same pass, so
    // an unchanged page lists nothing next time. Bytes 162 and 163 are cell 81.
    if (cells_[i] != page[i] || cells_[i + 1] != page[i + 1]) {
      cells_[i] = page[i];
      cells_[i + 1] = page[i + 1];
      changed_.push_back(static_cast<int>(i / 2));
    }
  }
  return changed_;
}

}  // namespace pf::term
