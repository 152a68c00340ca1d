// How console cells look on a terminal: CP437 characters as Unicode (one
// terminal column each, or two in 40-column mode), and the console's colours
// as the terminal can show them. No curses here, so the rules can be checked
// on their own.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/screen_size.h"

namespace pf::term {

// The Unicode character shown for a CP437 byte (0 shows as a blank).
char32_t glyph(uint8_t cp437);
// The CP437 byte for a typed character 128 and up, or -1 when it has none.
int cp437_of(char32_t ch);

// A 40-column cell across two terminal columns: one double-width character
// (second is 0), or two narrow ones (lines and blocks run on into the second).
struct WideCell {
  char32_t first, second;
};
WideCell wide_cell(uint8_t cp437);

// How the terminal is sent the console's colours.
enum class ColourDepth {
  NONE,       // no colour at all
  EIGHT,      // its own 8 colours, bright foregrounds as bold
  SIXTEEN,    // its own 16 colours
  TABLE_256,  // the nearest of the 256-colour table
  DIRECT,     // 24-bit: the console's own colours
};

// What the terminal's description says of colour.
struct ColourCapabilities {
  bool sets_colours;  // it has a way to set the foreground and the background
  int colours, pairs;
  bool rgb;  // the RGB or Tc capability: it takes 24-bit colours
};

// The depth to draw with, from the description and COLORTERM (empty when
// unset), which the terminal itself sets to "truecolor" or "24bit" when it
// takes 24-bit colours whatever its TERM says.
ColourDepth colour_depth(std::string_view colorterm, const ColourCapabilities& caps);

// What the terminal offers for colour, as the frame writer uses it.
enum class Palette {
  NONE,     // no colour: bright as bold, a background as reverse video
  EIGHT,    // 8 colours: bright foregrounds as bold
  SIXTEEN,  // 16 colours (or more)
};
Palette palette_of(ColourDepth depth);

// The terminal's colour number of console colour 0..15 at an indexed depth:
// with the 256-colour table, the entry nearest the console's shade, so the
// screen looks the same whatever colour theme the terminal has; with fewer,
// the terminal's 8 or 16 (the console orders blue, green, cyan, red; the
// terminal red, green, yellow, blue).
int curses_color(int console_color, ColourDepth depth);

// The console's own screen size, for the terminal code that counts in it.
using pf::SCREEN_COLUMNS;
using pf::SCREEN_ROWS;

}  // namespace pf::term
