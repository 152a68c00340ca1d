/*
 * Checks how console cells, a CP437 byte and an attribute each, become what a terminal is given:
 * glyphs, double-width cells for 40 columns, colour numbers and pairs, and the list of cells to
 * send again. look_of turns an attribute into a pair number and text effects, and pair_colors
 * turns the number back into colours, so the two have to agree. The palette chosen for the
 * terminal decides how much of the attribute is kept as colour. ScreenShadow is the part with
 * memory: it compares each page with the one before.
 */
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

TEST(TerminalCells, PaletteFollowsWhatTheTerminalOffers) {
  struct Case {
    bool has_colors;
    int colors, pairs;
    Palette palette;
  };
  // A background has 8 colours, so EIGHT needs 8 * 8 = 64 pairs and SIXTEEN needs 16 * 8 = 128.
  // Hence 16 colours with 64 pairs fall back to EIGHT, and 8 colours with 32 pairs to NONE.
  const Case cases[] = {
      {false, 256, 65536, Palette::NONE},   {true, 2, 64, Palette::NONE},
      {true, 8, 32, Palette::NONE},         {true, 8, 64, Palette::EIGHT},
      {true, 16, 64, Palette::EIGHT},       {true, 16, 128, Palette::SIXTEEN},
      {true, 256, 65536, Palette::SIXTEEN}, {true, 8, 65536, Palette::EIGHT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::term::palette_for(c.has_colors, c.colors, c.pairs), c.palette)
        << c.colors << " colours, " << c.pairs << " pairs";
}

TEST(TerminalCells, ConsoleColoursBecomeTheTerminalsNumbers) {
  // Console: 1 blue, 4 red, 6 brown, 9 light blue, 12 light red, 14 yellow.
  struct Case {
    int console, in8, in16, in256;
  };
  // The console keeps blue in bit 0 and red in bit 2, the terminal the other way round, so 1
  // becomes 4 and 6 becomes 3. With 8 colours the bright bit is lost: 12 gives the same 1 as 4
  // does. The 256-colour numbers all lie at 16 or above, clear of the first sixteen, which users
  // often redefine.
  const Case cases[] = {
      {0, 0, 0, 16},   {1, 4, 4, 19},    {2, 2, 2, 34},    {4, 1, 1, 124},
      {6, 3, 3, 130},  {7, 7, 7, 248},   {8, 0, 8, 240},   {9, 4, 12, 63},
      {12, 1, 9, 203}, {14, 3, 11, 227}, {15, 7, 15, 231},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pf::term::curses_color(c.console, 8), c.in8) << c.console;
    EXPECT_EQ(pf::term::curses_color(c.console, 16), c.in16) << c.console;
    EXPECT_EQ(pf::term::curses_color(c.console, 256), c.in256) << c.console;
  }
}

TEST(TerminalCells, AttributesOfTheGameScreens) {
  struct Case {
    uint8_t attr;
    Palette palette;
    // These are console numbers, not the terminal's: red is 4 here.
    int fg, bg;  // colours of the pair
    bool bold, blink, reverse;
  };
  // The low four bits are the foreground, the next three the background and the top one blink, so
  // 0x9C is 12 on 1, blinking. EIGHT shows a bright foreground as its dark colour in bold: 0x8C
  // gives 4 and bold. NONE keeps bold and blink and shows the blue background of 0x1F as reverse.
  const Case cases[] = {
      {0x07, Palette::SIXTEEN, 7, 0, false, false, false},
      {0x0F, Palette::SIXTEEN, 15, 0, false, false, false},
      {0x1F, Palette::SIXTEEN, 15, 1, false, false, false},
      {0x4F, Palette::SIXTEEN, 15, 4, false, false, false},
      {0x86, Palette::SIXTEEN, 6, 0, false, true, false},
      {0x9C, Palette::SIXTEEN, 12, 1, false, true, false},
      {0x13, Palette::SIXTEEN, 3, 1, false, false, false},
      {0x0F, Palette::EIGHT, 7, 0, true, false, false},
      {0x4F, Palette::EIGHT, 7, 4, true, false, false},
      {0x8C, Palette::EIGHT, 4, 0, true, true, false},
      {0x13, Palette::EIGHT, 3, 1, false, false, false},
      {0x0E, Palette::NONE, 0, 0, true, false, false},
      {0x1F, Palette::NONE, 0, 0, true, false, true},
      {0x86, Palette::NONE, 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    const pf::term::Look look = pf::term::look_of(c.attr, c.palette);
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int(c.attr));
    if (c.palette != Palette::NONE) {
      // Starting at -1 keeps an output that was never written from passing as black.
      int fg = -1, bg = -1;
      pf::term::pair_colors(look.pair, c.palette, &fg, &bg);
      EXPECT_EQ(fg, c.fg);
      EXPECT_EQ(bg, c.bg);
    } else {
      EXPECT_EQ(look.pair, 0);
    }
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.blink, c.blink);
    EXPECT_EQ(look.reverse, c.reverse);
  }
}

TEST(TerminalCells, PairsAreOneToOneWithinTheirRange) {
  for (Palette palette : {Palette::EIGHT, Palette::SIXTEEN}) {
    const int colours = palette == Palette::SIXTEEN ? 16 : 8;
    std::set<int> pairs;
    // Bit 7 is blink and has no part in the pair, so the lower 128 attributes cover every mix of
    // foreground and background.
    for (int attr = 0; attr < 128; ++attr) {
      const pf::term::Look look = pf::term::look_of(static_cast<uint8_t>(attr), palette);
      // These two stop the test at once, since a number out of range would make the pair_colors
      // call below meaningless.
      ASSERT_GE(look.pair, 0);
      ASSERT_LT(look.pair, pf::term::pairs_used(palette));
      int fg, bg;
      pf::term::pair_colors(look.pair, palette, &fg, &bg);
      // Under EIGHT the bright bit drops out, so 0x0F and 0x07 both give foreground 7 and share a
      // pair.
      EXPECT_EQ(fg, (attr & 0x0F) % colours) << attr;
      EXPECT_EQ(bg, attr >> 4) << attr;
      pairs.insert(look.pair);
    }
    // The distinct pairs fill the range without gaps: 64 under EIGHT and 128 under SIXTEEN.
    EXPECT_EQ(static_cast<int>(pairs.size()), pf::term::pairs_used(palette));
    // Pair 0 is the terminal's default pair: light grey on black.
    EXPECT_EQ(pf::term::look_of(0x07, palette).pair, 0);
  }
  EXPECT_EQ(pf::term::pairs_used(Palette::NONE), 1);
}

class ShadowTest : public testing::Test {
 protected:
  ShadowTest() {
    for (size_t i = 0; i < page.size(); i += 2) {
      page[i] = ' ';
      page[i + 1] = 0x07;
    }
  }
  // Room for 2048 cells, 48 more than the 25 * 80 = 2000 on the screen, so a test can change bytes
  // past the last row.
  std::array<uint8_t, 4096> page;
  pf::term::ScreenShadow shadow;
};

TEST_F(ShadowTest, SendsOnlyTheCellsThatChanged) {
  EXPECT_EQ(shadow.update(page.data(), 80).size(), 2000u) << "the first frame is whole";
  EXPECT_TRUE(shadow.update(page.data(), 80).empty());
  page[(5 * 80 + 9) * 2] = 'X';         // character of row 6, column 10
  page[(24 * 80 + 79) * 2 + 1] = 0x1F;  // attribute of the last cell
  // Cells are numbered from 0 along the rows and listed in rising order, here 409 and 1999. A
  // change to either byte of a cell is enough to send it.
  EXPECT_EQ(shadow.update(page.data(), 80), (std::vector<int>{5 * 80 + 9, 24 * 80 + 79}));
  EXPECT_TRUE(shadow.update(page.data(), 80).empty());
  // Bytes past row 25 are never shown.
  page[4000] = 'Z';
  EXPECT_TRUE(shadow.update(page.data(), 80).empty());
}

TEST_F(ShadowTest, ModeChangeAndInvalidateSendEverything) {
  shadow.update(page.data(), 80);
  // The bytes are the same, but at 40 columns a cell number means another place on the screen, so
  // all 25 * 40 = 1000 cells go out.
  EXPECT_EQ(shadow.update(page.data(), 40).size(), 1000u);
  EXPECT_TRUE(shadow.update(page.data(), 40).empty());
  // Drops the record of what was sent, so the next update is whole although the page has not
  // changed.
  shadow.invalidate();
  EXPECT_EQ(shadow.update(page.data(), 40).size(), 1000u);
  EXPECT_EQ(shadow.update(page.data(), 80).size(), 2000u);
}

}  // namespace
