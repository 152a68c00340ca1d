#include "platform/terminal/cells.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using pf::term::Palette;

TEST(TerminalCells, GameCharactersShowAsTheirConsoleGlyphs) {
  struct Case {
    uint8_t cp437;
    char32_t shown;
  };
  // Bytes that are control codes in ASCII, such as 1, 10 and 127, have pictures of their own here
  // and must not reach the terminal as controls.
  const Case cases[] = {
      {0, U' '},        {32, U' '},       {'A', U'A'},      {'~', U'~'},      {16, U'\u25BA'},
      {17, U'\u25C4'},  {23, U'\u21A8'},  {233, U'\u0398'}, {254, U'\u25A0'}, {176, U'\u2591'},
      {219, U'\u2588'}, {205, U'\u2550'}, {201, U'\u2554'}, {186, U'\u2551'}, {196, U'\u2500'},
      {127, U'\u2302'}, {130, U'\u00E9'}, {255, U'\u00A0'}, {1, U'\u263A'},   {10, U'\u25D9'},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::term::glyph(c.cp437), c.shown) << int(c.cp437);
}

TEST(TerminalCells, EveryByteHasItsOwnGlyphAndTypedGlyphsMapBack) {
  std::set<char32_t> seen;
  // Starts at 1 because 0 and 32 both show as a space, which would count as a repeat.
  for (int b = 1; b < 256; ++b) {
    const char32_t g = pf::term::glyph(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " repeats a glyph";
    if (b >= 128) {
      EXPECT_EQ(pf::term::cp437_of(g), b);
    }
  }
  EXPECT_EQ(pf::term::cp437_of(U'\u4E2D'), -1);
  EXPECT_EQ(pf::term::cp437_of(U'A'), -1) << "ASCII is typed as itself";
}

TEST(TerminalCells, FortyColumnCellsFillTwoTerminalColumns) {
  struct Case {
    uint8_t cp437;
    // A second of 0 means that first is a full-width character and fills both columns by itself.
    char32_t first, second;
  };
  // Line pieces are widened by what joins them on the right: 201 and 218 go on with a line, while
  // 187 ends there and gets a space. The half blocks 221 and 222 turn into one whole block and one
  // blank.
  const Case cases[] = {
      {'G', U'\uFF27', 0},         {'!', U'\uFF01', 0},         {'~', U'\uFF5E', 0},
      {'.', U'\uFF0E', 0},         {' ', U' ', U' '},           {0, U' ', U' '},
      {205, U'\u2550', U'\u2550'}, {201, U'\u2554', U'\u2550'}, {218, U'\u250C', U'\u2500'},
      {187, U'\u2557', U' '},      {219, U'\u2588', U'\u2588'}, {221, U'\u2588', U' '},
      {222, U' ', U'\u2588'},      {254, U'\u25A0', U' '},      {16, U'\u25BA', U' '},
  };
  for (const Case& c : cases) {
    const pf::term::WideCell w = pf::term::wide_cell(c.cp437);
    EXPECT_EQ(w.first, c.first) << int(c.cp437);
    EXPECT_EQ(w.second, c.second) << int(c.cp437);
  }
  // Only printable ASCII is one double-width character; the rest is two narrow.
  for (int b = 0; b < 256; ++b) {
    const pf::term::WideCell w = pf::term::wide_cell(static_cast<uint8_t>(b));
    EXPECT_NE(w.first, 0u) << b;
    EXPECT_EQ(w.second == 0, b >= 33 && b <= 126) << b;
  }
}

TEST(TerminalCells, ColourDepthFollowsWhatTheTerminalSays) {
  using pf::term::ColourDepth;
  struct Case {
    const char* colorterm;
    bool sets_colours;
    int colours, pairs;
    bool rgb;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"", false, 256, 65536, false, ColourDepth::NONE},
      {"", true, 2, 64, false, ColourDepth::NONE},
      {"", true, 8, 32, false, ColourDepth::NONE},
      {"", true, 8, 64, false, ColourDepth::EIGHT},
      {"", true, 16, 64, false, ColourDepth::EIGHT},
      {"", true, 8, 65536, false, ColourDepth::EIGHT},
      {"", true, 16, 128, false, ColourDepth::SIXTEEN},
      {"", true, 88, 7744, false, ColourDepth::SIXTEEN},
      {"", true, 256, 65536, false, ColourDepth::TABLE_256},
      // 24-bit where the terminal says so, in its description or COLORTERM.
      {"", true, 256, 65536, true, ColourDepth::DIRECT},
      {"truecolor", true, 256, 65536, false, ColourDepth::DIRECT},
      {"24bit", true, 256, 65536, false, ColourDepth::DIRECT},
      {"truecolor", true, 8, 64, false, ColourDepth::DIRECT},
      {"", true, 8, 64, true, ColourDepth::DIRECT},
      // Other values say nothing of 24 bits.
      {"yes", true, 256, 65536, false, ColourDepth::TABLE_256},
      {"TrueColor", true, 16, 128, false, ColourDepth::SIXTEEN},
      {"256", true, 8, 64, false, ColourDepth::EIGHT},
      // A terminal described without colours stays without.
      {"truecolor", false, 0, 0, false, ColourDepth::NONE},
      {"truecolor", true, 2, 0, true, ColourDepth::NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::term::colour_depth(c.colorterm, {c.sets_colours, c.colours, c.pairs, c.rgb}),
              c.depth)
        << "COLORTERM=" << c.colorterm << ", " << c.colours << " colours, " << c.pairs
        << " pairs, RGB " << c.rgb;
  EXPECT_EQ(pf::term::palette_of(ColourDepth::NONE), Palette::NONE);
  EXPECT_EQ(pf::term::palette_of(ColourDepth::EIGHT), Palette::EIGHT);
  for (ColourDepth d : {ColourDepth::SIXTEEN, ColourDepth::TABLE_256, ColourDepth::DIRECT})
    EXPECT_EQ(pf::term::palette_of(d), Palette::SIXTEEN);
}

TEST(TerminalCells, ConsoleColoursBecomeTheTerminalsNumbers) {
  using pf::term::ColourDepth;
  // In the 256-colour table, the entry nearest to each console colour: the
  // grey ramp's for the greys, the colour cube's for the others.
  struct Case {
    int console, in8, in16, in256;
  };
  const Case cases[] = {
      {0, 0, 0, 16},   {1, 4, 4, 19},    {2, 2, 2, 34},    {3, 6, 6, 37},
      {4, 1, 1, 124},  {5, 5, 5, 127},   {6, 3, 3, 130},   {7, 7, 7, 248},
      {8, 0, 8, 240},  {9, 4, 12, 63},   {10, 2, 10, 83},  {11, 6, 14, 87},
      {12, 1, 9, 203}, {13, 5, 13, 207}, {14, 3, 11, 227}, {15, 7, 15, 231},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pf::term::curses_color(c.console, ColourDepth::EIGHT), c.in8) << c.console;
    EXPECT_EQ(pf::term::curses_color(c.console, ColourDepth::SIXTEEN), c.in16) << c.console;
    EXPECT_EQ(pf::term::curses_color(c.console, ColourDepth::TABLE_256), c.in256) << c.console;
  }
}

}  // namespace
