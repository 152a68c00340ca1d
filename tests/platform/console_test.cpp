/*
 * Drives the text console through its pf:: calls and then reads the page memory back, where a cell
 * is two bytes, character first and attribute second. The write position, window, attribute and
 * shown page are state shared by these calls, so loops that need a fresh screen call
 * reset_platform_state on each pass. Screen positions count from 1, cursor positions count from 1
 * inside the window, and clear_rect takes corners that count from 0. Text is written to page 0
 * whichever page is shown, while clear_rect works on the shown page.
 */
#include "platform/console.h"

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/testkit.h"

namespace {

// Adds nothing to GameTest but a suite name. Tests that write without setting an attribute first
// count on starting with 0x07.
class ConsoleTest : public GameTest {};

TEST_F(ConsoleTest, StartsBlankInLightGreyOnBothPages) {
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(pf::page_row(n, 1), std::string(80, ' '));
    EXPECT_EQ(pf::page_row(n, 25), std::string(80, ' '));
    EXPECT_EQ(pf::page_attr(n, 80, 25), 0x07);
  }
  EXPECT_EQ(pf::shown_page(), 0);
  EXPECT_EQ(pf::mode_columns(), 80);
  EXPECT_EQ(pf::text_attr(), 0x07);
  EXPECT_EQ(pf::window_right(), 80);
  EXPECT_EQ(pf::window_bottom(), 25);
}

TEST_F(ConsoleTest, CellAddressingOnBothPages) {
  struct Case {
    int page, column, row;
  } cases[] = {{0, 1, 1}, {0, 80, 1}, {0, 1, 2}, {0, 80, 25}, {1, 1, 1}, {1, 45, 4}, {1, 80, 25}};
  for (const Case& c : cases) {
    uint8_t* p = pf::page(c.page);
    // Two bytes a cell and 80 cells a row: column 45 of row 4 is cell 3 * 80 + 44 = 284, so its
    // character is at byte 568 and its attribute at 569.
    size_t off = static_cast<size_t>(((c.row - 1) * 80 + c.column - 1) * 2);
    p[off] = 'Z';
    p[off + 1] = 0x4F;
    EXPECT_EQ(pf::page_char(c.page, c.column, c.row), 'Z') << c.page << " " << c.column;
    EXPECT_EQ(pf::page_attr(c.page, c.column, c.row), 0x4F);
    // page_row gives a string indexed from 0, hence column - 1. 1 - page picks the page that was
    // not written.
    EXPECT_EQ(pf::page_row(1 - c.page, c.row)[static_cast<size_t>(c.column - 1)], ' ')
        << "the other page is separate";
    // The character must go back to a blank because a later case looks at the same cell from the
    // other page: {1, 1, 1} expects a blank where {0, 1, 1} had put its Z.
    p[off] = ' ';
  }
  // The two pages are 4096 bytes apart in one buffer's worth of memory each.
  EXPECT_NE(pf::page(0), pf::page(1));
}

TEST_F(ConsoleTest, WriteUsesAttributeAndGoesToPageZeroWhilePageOneShows) {
  // Page 1 is shown first so that a write that followed the shown page would turn up there and
  // fail the page_row check below.
  pf::show_page(1);
  pf::set_text_attr(0x1F);
  pf::gotoxy(5, 3);
  pf::write("Hi");
  EXPECT_EQ(cells(3, 5, 6), "Hi");
  EXPECT_EQ(attr(5, 3), 0x1F);
  // Column 7 is where the cursor stops after two characters. Its cell keeps the old attribute,
  // since moving the cursor colours nothing.
  EXPECT_EQ(attr(7, 3), 0x07);
  EXPECT_EQ(pf::page_row(1, 3), std::string(80, ' '));
  EXPECT_EQ(pf::wherex(), 7);
  EXPECT_EQ(pf::wherey(), 3);
}

TEST_F(ConsoleTest, CopyPageZeroToOneAndClearRectOnTheShownPage) {
  // The cast keeps i * 7 modulo 256, which runs through 256 different values before repeating, so
  // a copy shifted by a few bytes would not match.
  for (int i = 0; i < pf::PAGE_BYTES; ++i) pf::page(0)[i] = static_cast<uint8_t>(i * 7);
  pf::copy_page_zero_to_one();
  for (int i = 0; i < pf::PAGE_BYTES; ++i) ASSERT_EQ(pf::page(1)[i], pf::page(0)[i]) << i;

  // 0-based inclusive corners: columns 50..80, rows 15..25 on screen.
  pf::show_page(1);
  pf::clear_rect(49, 14, 79, 24, 0x13);
  EXPECT_EQ(pf::page_char(1, 50, 15), ' ');
  EXPECT_EQ(pf::page_attr(1, 50, 15), 0x13);
  EXPECT_EQ(pf::page_attr(1, 80, 25), 0x13);
  // The pattern byte here is at offset (14 * 80 + 48) * 2 + 1 = 2337, and 2337 * 7 modulo 256 is
  // 0xE7, so finding 0x13 would mean the clear reached one column too far.
  EXPECT_NE(pf::page_attr(1, 49, 15), 0x13) << "left of the rectangle";
  EXPECT_NE(pf::page_attr(1, 50, 14), 0x13) << "above the rectangle";
  EXPECT_EQ(pf::page_char(0, 50, 15), pf::page(0)[(14 * 80 + 49) * 2]) << "page 0 untouched";
  EXPECT_NE(pf::page_attr(0, 50, 15), 0x13);

  pf::show_page(0);
  // The corners are inclusive, so two equal corners still cover one cell. Column 2 below shows
  // that it stops there.
  pf::clear_rect(0, 0, 0, 0, 0x20);
  EXPECT_EQ(pf::page_attr(0, 1, 1), 0x20);
  EXPECT_EQ(pf::page_char(0, 1, 1), ' ');
  EXPECT_NE(pf::page_attr(0, 2, 1), 0x20);
}

// Writes of every length, with and without a line end at each place, in a
// narrow and a full-width window, leave the page as the same bytes written
// one at a time do: the block copies of long writes must not differ.
TEST_F(ConsoleTest, WritesOfAnyLengthMatchWritesOneByteAtATime) {
  // start_x counts inside the window. The first window is 30 columns wide, so starting at 7 leaves
  // 24 cells and longer texts wrap; the last leaves 11 cells of a full row; the middle one holds
  // all 40 characters on one row.
  struct Window {
    int x1, y1, x2, y2, start_x;
  } windows[] = {{3, 4, 32, 9, 7}, {1, 1, 80, 25, 1}, {1, 1, 80, 25, 70}};
  for (const Window& w : windows)
    for (size_t length = 1; length <= 40; ++length)
      for (size_t end = 0; end <= length; ++end)
        for (char line_end : {'\n', '\r'}) {
          std::string text;
          // Steps of 7 through 26 letters give no repeat within 26 characters, so a block copied
          // to the wrong place shows up as different letters.
          for (size_t i = 0; i < length; ++i) text += static_cast<char>('A' + (i * 7) % 26);
          if (end < length) text[end] = line_end;  // end == length: no line end
          // Both ways of writing start from a reset and the same window, cursor and attribute. The
          // page is returned as a copy because the next run resets and overwrites the memory it
          // came from.
          auto run = [&](bool whole) {
            pf::reset_platform_state();
            pf::window(w.x1, w.y1, w.x2, w.y2);
            pf::gotoxy(w.start_x, 2);
            pf::set_text_attr(static_cast<uint8_t>(0x1E + length));
            if (whole) {
              pf::write(text);
            } else {
              for (char ch : text) pf::write_char(static_cast<uint8_t>(ch));
            }
            return std::vector<uint8_t>(pf::page(0), pf::page(0) + pf::PAGE_BYTES);
          };
          const auto whole = run(true);
          // The cursor must be read here, before the comparison below calls run(false), which
          // resets the console and moves it.
          const int x = pf::wherex(), y = pf::wherey();
          ASSERT_EQ(whole, run(false)) << "window " << w.x1 << ".." << w.x2 << ", length " << length
                                       << ", line end at " << end;
          ASSERT_EQ(x, pf::wherex());
          ASSERT_EQ(y, pf::wherey());
        }
}

// Clearing rows of every width blanks exactly the rectangle.
TEST_F(ConsoleTest, ClearRectOfAnyWidthBlanksExactlyItsCells) {
  for (int width = 1; width <= 40; ++width) {
    pf::reset_platform_state();
    // Characters and attributes both start as 0x55, so a stray write to either byte outside the
    // rectangle is seen.
    for (int i = 0; i < pf::PAGE_BYTES; ++i) pf::page(0)[i] = 0x55;
    pf::clear_rect(5, 2, 5 + width - 1, 3, 0x4A);
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        // The call's 0-based columns 5 to 5 + width - 1 are screen columns 6 to 5 + width, and its
        // rows 2 and 3 are screen rows 3 and 4. Width 3 therefore blanks columns 6 to 8.
        const bool inside = row >= 3 && row <= 4 && col >= 6 && col < 6 + width;
        ASSERT_EQ(pf::page_char(0, col, row), inside ? ' ' : 0x55)
            << width << ": " << col << "," << row;
        ASSERT_EQ(pf::page_attr(0, col, row), inside ? 0x4A : 0x55)
            << width << ": " << col << "," << row;
      }
  }
}

TEST_F(ConsoleTest, WindowWrapsAtRightEdgeAndScrollsAtBottom) {
  pf::window(51, 15, 55, 17);  // 5 columns, 3 rows
  pf::set_text_attr(0x1F);
  // Ten characters fill two rows of five. The wrap happens as the last column is filled, not when
  // another byte arrives, so the cursor already stands in row 3.
  pf::write("ABCDEFGHIJ");
  EXPECT_EQ(cells(15, 51, 55), "ABCDE");
  EXPECT_EQ(cells(16, 51, 55), "FGHIJ");
  EXPECT_EQ(pf::wherex(), 1) << "the cursor wrapped to the next line";
  EXPECT_EQ(pf::wherey(), 3);
  pf::write("KLMN");
  EXPECT_EQ(cells(17, 51, 55), "KLMN ");
  EXPECT_EQ(pf::wherex(), 5);
  // Filling the bottom right cell passes the window's bottom: it scrolls at once.
  pf::write("O");
  EXPECT_EQ(cells(15, 51, 55), "FGHIJ");
  EXPECT_EQ(cells(16, 51, 55), "KLMNO");
  EXPECT_EQ(cells(17, 51, 55), "     ");
  EXPECT_EQ(attr(55, 17), 0x1F) << "the new line is blank in the current attribute";
  EXPECT_EQ(pf::wherex(), 1);
  EXPECT_EQ(pf::wherey(), 3);
  pf::write("P");
  EXPECT_EQ(cells(17, 51, 55), "P    ");
  EXPECT_EQ(cells(14, 51, 56), "      ") << "nothing above the window moves";
  EXPECT_EQ(cells(15, 50, 50), " ");
  EXPECT_EQ(cells(16, 56, 56), " ") << "nothing right of the window";
}

TEST_F(ConsoleTest, LineFeedAndCarriageReturn) {
  // In the first case a and b leave the cursor in column 3, the line feed moves it down to row 2
  // in that column, and c and d fill columns 3 and 4, so it ends at 5, 2.
  struct Case {
    const char* text;
    int x, y;  // cursor afterwards, window-relative
    const char* row1;
    const char* row2;
  } cases[] = {
      {"ab\ncd", 5, 2, "ab    ", "  cd  "},    // 10 keeps the column
      {"ab\rcd", 3, 1, "cd    ", "      "},    // 13 returns to column 1
      {"ab\n\rcd", 3, 2, "ab    ", "cd    "},  // the game's "\n\r" new line
      {"ab\r\ncd", 3, 2, "ab    ", "cd    "},  // writeln's order
  };
  for (const Case& c : cases) {
    pf::reset_platform_state();
    pf::window(11, 3, 16, 6);
    pf::write(c.text);
    EXPECT_EQ(cells(3, 11, 16), c.row1) << c.text;
    EXPECT_EQ(cells(4, 11, 16), c.row2) << c.text;
    EXPECT_EQ(pf::wherex(), c.x) << c.text;
    EXPECT_EQ(pf::wherey(), c.y) << c.text;
  }
}

TEST_F(ConsoleTest, LineFeedOnBottomRowScrollsTheWindow) {
  pf::window(1, 1, 10, 2);
  // The final line feed comes on the window's last row: "bottom" moves up over "top", and the
  // cursor stays in row 2 at column 7, since a line feed alone keeps the column.
  pf::write("top\r\nbottom\n");
  EXPECT_EQ(cells(1, 1, 10), "bottom    ");
  EXPECT_EQ(cells(2, 1, 10), "          ");
  EXPECT_EQ(pf::wherex(), 7);
  EXPECT_EQ(pf::wherey(), 2);
}

TEST_F(ConsoleTest, ControlBytesOtherThanLineEndsAreGlyphs) {
  // Built from a list because the bytes include a 0, which would end a string made from a plain
  // literal. Bell, backspace and tab take a cell like any letter, so the cursor ends at 7.
  const std::string bytes = {7, 8, 26, 0, 9, static_cast<char>(254)};
  pf::write(bytes);
  for (size_t i = 0; i < bytes.size(); ++i)
    EXPECT_EQ(chr(static_cast<int>(i) + 1, 1), static_cast<uint8_t>(bytes[i])) << i;
  EXPECT_EQ(pf::wherex(), 7);
}

TEST_F(ConsoleTest, GotoxyOutsideTheWindowIsIgnored) {
  pf::window(51, 7, 79, 25);
  // A position away from the corner, so that a bad call that homed or clamped the cursor would be
  // noticed. The window is 29 columns by 19 rows, which puts {30, 1} and {1, 20} just one step
  // outside.
  pf::gotoxy(3, 4);
  struct Case {
    int x, y;
  } outside[] = {{0, 1}, {1, 0}, {30, 1}, {1, 20}, {-1, -1}};
  for (const Case& c : outside) {
    pf::gotoxy(c.x, c.y);
    EXPECT_EQ(pf::wherex(), 3) << c.x << "," << c.y;
    EXPECT_EQ(pf::wherey(), 4) << c.x << "," << c.y;
  }
  pf::gotoxy(29, 18);
  EXPECT_EQ(pf::wherex(), 29);
  EXPECT_EQ(pf::wherey(), 18);
  pf::write("X");
  // Window position 29, 18 is screen column 51 + 28 = 79 and row 7 + 17 = 24.
  EXPECT_EQ(chr(79, 24), 'X');
}

TEST_F(ConsoleTest, InvalidWindowIsIgnored) {
  pf::window(2, 3, 30, 10);
  pf::gotoxy(4, 4);
  pf::window(10, 5, 5, 8);   // right left of left
  pf::window(1, 1, 81, 25);  // wider than the screen
  // Rows count from 1, so a top of 0 is refused even though the other three values are in range.
  pf::window(1, 0, 10, 10);
  EXPECT_EQ(pf::window_left(), 2);
  EXPECT_EQ(pf::window_top(), 3);
  EXPECT_EQ(pf::window_right(), 30);
  EXPECT_EQ(pf::window_bottom(), 10);
  EXPECT_EQ(pf::wherex(), 4);
}

TEST_F(ConsoleTest, WriteIntRightAlignsInWidth) {
  struct Case {
    long value;
    int width;
    const char* text;
  } cases[] = {{7, 2, " 7"},   {15, 2, "15"}, {123, 2, "123"},
               {-4, 3, " -4"}, {0, 0, "0"},   {42, 5, "   42"}};
  for (const Case& c : cases) {
    pf::reset_platform_state();
    pf::write_int(c.value, c.width);
    std::string expected = c.text;
    // One cell more than the text is read, so extra padding or digits after it would fail. The
    // width is a minimum: 123 in width 2 still comes out whole.
    EXPECT_EQ(cells(1, 1, static_cast<int>(expected.size()) + 1), expected + " ") << c.value;
  }
}

TEST_F(ConsoleTest, WritelnEndsTheLine) {
  pf::window(5, 5, 20, 10);
  // Window position 3, 2 is screen column 7, row 6. After the line ends, d lands in the window's
  // first column, not the column where abc began.
  pf::gotoxy(3, 2);
  pf::writeln("abc");
  pf::write("d");
  EXPECT_EQ(cells(6, 7, 9), "abc");
  EXPECT_EQ(chr(5, 7), 'd');
}

TEST_F(ConsoleTest, ClrscrClearsOnlyTheWindowInTheCurrentAttribute) {
  pf::write(std::string(2000, 'x'));  // fill the screen (scrolls once at the end)
  pf::window(3, 2, 6, 4);
  pf::gotoxy(2, 2);
  pf::text_background(1);
  pf::clrscr();
  EXPECT_EQ(cells(2, 1, 8), "xx    xx");
  EXPECT_EQ(cells(4, 1, 8), "xx    xx");
  EXPECT_EQ(cells(5, 3, 6), "xxxx");
  // text_background(1) changed the attribute from 0x07 to 0x17, and the cleared cells take it.
  // Column 2, just left of the window, keeps 0x07.
  EXPECT_EQ(attr(3, 2), 0x17);
  EXPECT_EQ(attr(2, 2), 0x07);
  EXPECT_EQ(pf::wherex(), 1);
  EXPECT_EQ(pf::wherey(), 1);
}

TEST_F(ConsoleTest, ClreolStopsAtTheWindowsRightEdge) {
  pf::write(std::string(160, 'x'));
  pf::window(11, 1, 20, 2);
  // Window column 4 is screen column 14, so the clear covers 14 to 20 and must leave 13 and 21 as
  // they were.
  pf::gotoxy(4, 2);
  pf::set_text_attr(0x1F);
  pf::clreol();
  EXPECT_EQ(cells(2, 1, 25), "xxxxxxxxxxxxx       xxxxx");
  EXPECT_EQ(attr(14, 2), 0x1F);
  EXPECT_EQ(attr(13, 2), 0x07);
  EXPECT_EQ(attr(21, 2), 0x07);
  EXPECT_EQ(cells(1, 11, 20), "xxxxxxxxxx");
  EXPECT_EQ(pf::wherex(), 4) << "the cursor stays";
}

TEST_F(ConsoleTest, InslinePushesRowsDownInsideTheWindow) {
  for (int r = 1; r <= 5; ++r) {
    pf::gotoxy(1, r);
    // A different digit fills each row, so the checks can tell where a row's cells came from after
    // the insert.
    pf::write(std::string(80, static_cast<char>('0' + r)));
  }
  pf::window(3, 2, 6, 4);  // rows 2..4, columns 3..6
  pf::gotoxy(2, 2);        // screen row 3
  pf::set_text_attr(0x1F);
  pf::insline();
  EXPECT_EQ(cells(1, 1, 8), "11111111");
  EXPECT_EQ(cells(2, 1, 8), "22222222");
  EXPECT_EQ(cells(3, 1, 8), "33    33");
  EXPECT_EQ(cells(4, 1, 8), "44333344") << "row 3 moved down; old row 4 fell off";
  EXPECT_EQ(cells(5, 1, 8), "55555555") << "the row below the window stays";
  EXPECT_EQ(attr(3, 3), 0x1F);
  // Attributes travel with the characters: the cells pushed down to row 4 keep 0x07, and the new
  // blank row alone gets 0x1F.
  EXPECT_EQ(attr(3, 4), 0x07);
}

TEST_F(ConsoleTest, ColourRules) {
  // text_color replaces the low four bits, keeps the background in bits 4 to 6, and sets bit 7
  // just for values of 16 and up. So 0x10 with 134 (0x86) gives 0x96, while 0x9F with 3 loses bit
  // 7 and gives 0x13.
  struct Case {
    uint8_t before;
    bool foreground;  // text_color, else text_background
    int value;
    uint8_t after;
  } cases[] = {
      {0x07, true, 14, 0x0E},  {0x1F, true, 12, 0x1C},  {0x9F, true, 3, 0x13},
      {0x10, true, 134, 0x96}, {0x00, true, 140, 0x8C}, {0x40, true, 16, 0xC0},
      {0x07, false, 1, 0x17},  {0x8E, false, 4, 0xCE},  {0x7F, false, 0, 0x0F},
      {0x0F, false, 12, 0x4F}, {0x0F, false, 9, 0x1F},
  };
  for (const Case& c : cases) {
    // text_background uses the low three bits of its value and leaves bit 7 and the foreground
    // alone: 12 counts as 4, turning 0x0F into 0x4F, and 0x8E with 4 becomes 0xCE.
    pf::set_text_attr(c.before);
    if (c.foreground)
      pf::text_color(c.value);
    else
      pf::text_background(c.value);
    EXPECT_EQ(pf::text_attr(), c.after)
        << std::hex << int(c.before) << (c.foreground ? " color " : " background ") << std::dec
        << c.value;
  }
}

TEST_F(ConsoleTest, FortyColumnModeUsesFortyCellRows) {
  pf::write("old");
  pf::set_mode(40);
  EXPECT_EQ(pf::mode_columns(), 40);
  EXPECT_EQ(chr(1, 1), ' ') << "a mode change clears the screen";
  EXPECT_EQ(pf::window_right(), 40);
  pf::gotoxy(40, 1);
  pf::write("AB");
  // Row 1 ends at column 40; the next byte starts row 2, 80 bytes further on.
  EXPECT_EQ(pf::page(0)[39 * 2], 'A');
  EXPECT_EQ(pf::page(0)[40 * 2], 'B');
  EXPECT_EQ(pf::wherey(), 2);
  EXPECT_EQ(pf::wherex(), 2);

  pf::delay(1);
  EXPECT_EQ(host->presented_columns(), 40);
  // Presented bytes are laid out like the page, so 39 * 2 = 78 is the character in column 40.
  EXPECT_EQ(host->presented()[78], 'A');
  pf::set_mode(80);
  EXPECT_EQ(pf::window_right(), 80);
  EXPECT_EQ(chr(1, 1), ' ');
}

TEST_F(ConsoleTest, ScreenIsPresentedWhenTheGameWaitsNotOnWrite) {
  pf::write("abc");
  EXPECT_EQ(host->presented()[0], 0) << "nothing presented yet";
  pf::delay(10);
  EXPECT_EQ(host->presented()[0], 'a');
  EXPECT_EQ(host->presented_columns(), 80);
  // Nothing was written to page 1, so its blank first cell tells it apart from page 0, where the a
  // still stands.
  pf::show_page(1);
  pf::key_pressed();
  EXPECT_EQ(host->presented()[0], ' ') << "the shown page is presented";
}

}  // namespace
