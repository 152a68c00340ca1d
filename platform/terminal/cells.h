// How console cells look on a terminal: CP437 characters as Unicode (one
// terminal column each, or two in 40-column mode), attributes as colour pairs
// and curses attributes, and which cells changed since the last frame. No
// curses here, so the rules can be checked on their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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

// What the terminal offers for colour.
enum class Palette {
  NONE,     // no colour: bright as bold, a background as reverse video
  EIGHT,    // 8 colours and 64 pairs: bright foregrounds as bold
  SIXTEEN,  // 16 colours (or more) and 128 pairs
};
Palette palette_for(bool has_colors, int colors, int pairs);

// Curses colour number of console colour 0..15. With 256 colours the
// console's own shades are taken from the 256-colour table, so the screen
// looks the same whatever colour theme the terminal has; with fewer, the
// terminal's 8 or 16 (the console orders blue, green, cyan, red; curses
// red, green, yellow, blue).
int curses_color(int console_color, int colors);

struct Look {
  int pair;    // colour pair; pair 0 is light grey on black
  bool bold;   // bright foreground drawn bold
  bool blink;  // attribute bit 7
  bool reverse;
};
Look look_of(uint8_t attr, Palette palette);
// Foreground and background console colours of a pair (for init_pair).
void pair_colors(int pair, Palette palette, int* fg, int* bg);
// Number of pairs a palette uses, pair 0 included.
int pairs_used(Palette palette);

constexpr int SCREEN_ROWS = 25;

// The frame the terminal shows, so that a new frame sends only its changes.
class ScreenShadow {
 public:
  // Cells (row × columns + column, 0-based) of the 25 rows of page that
  // differ from the last frame, which page then becomes. A change of mode, or
  // a frame after invalidate(), reports every cell.
  const std::vector<int>& update(const uint8_t* page, int columns);
  // Forgets the frame: the terminal was cleared or resized.
  void invalidate() { valid_ = false; }

 private:
  std::vector<uint8_t> cells_;
  int columns_ = 0;
  bool valid_ = false;
  std::vector<int> changed_;
};

}  // namespace pf::term
