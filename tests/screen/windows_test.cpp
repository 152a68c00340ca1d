/*
 * Checks the text windows, page flips, key prompt and aligned writing by reading back screen
 * cells, cursor, colours and tones from the headless backend. The fixture first covers the screen
 * with '#' in attribute 0x07, so a cell that a call touched stands out from one it left alone.
 * Tests that loop over cases fill the screen again before each check, because the previous case
 * has left its marks. Expected positions are screen coordinates, while cursor positions count from
 * the window's corner.
 */
#include "screen/windows.h"

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "tests/screen/screen_kit.h"

namespace {

using namespace screen_kit;

class Windows : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fill_pages('#', 0x07);
  }
  // True when exactly the cells of the rectangle (screen columns and rows,
  // inclusive) hold blanks in attr and every other cell is untouched.
  bool only_cleared(int c1, int r1, int c2, int r2, uint8_t attribute) const {
    // Scans the whole screen, so a clear that spills outside the rectangle fails too. It stops at
    // the first wrong cell to keep one mistake from printing up to 2000 failures.
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const bool inside = c >= c1 && c <= c2 && r >= r1 && r <= r2;
        if (chr(c, r) != (inside ? ' ' : '#') || attr(c, r) != (inside ? attribute : 0x07)) {
          ADD_FAILURE() << "cell column " << c << " row " << r;
          return false;
        }
      }
    }
    return true;
  }
  static void expect_window(int x1, int y1, int x2, int y2) {
    EXPECT_EQ(pf::window_left(), x1);
    EXPECT_EQ(pf::window_top(), y1);
    EXPECT_EQ(pf::window_right(), x2);
    EXPECT_EQ(pf::window_bottom(), y2);
  }
};

TEST_F(Windows, HomeAndLineSix) {
  // A small window and an odd colour are set first, so that HOME has something to undo. Row 6 must
  // keep its '#' afterwards: HOME resets without clearing.
  pf::window(51, 15, 80, 25);
  pf::gotoxy(4, 5);
  pf::set_text_attr(0x1C);
  HOME();
  expect_home();
  EXPECT_EQ(row(6), std::string(80, '#'));
  pf::window(51, 15, 80, 25);
  CLEAR_LINE_SIX();
  EXPECT_TRUE(only_cleared(1, 6, 80, 6, 0x0F));
  expect_home();
}

// The windows open on the side away from the ball. The bottom window goes
// right for positions 1-40 and 61-80, the side window (and the defense
// diagram) for 11-40 and 61-80.
TEST_F(Windows, SideRules) {
  // Positions 1 to 10 are where the two rules part: with the ball at 5 the bottom window opens on
  // the right and the side window on the left.
  const struct {
    int ball;
    bool bottom_right, side_right;
  } cases[] = {
      {0, false, false},  {1, true, false},    {5, true, false},    {10, true, false},
      {11, true, true},   {35, true, true},    {40, true, true},    {41, false, false},
      {45, false, false}, {60, false, false},  {61, true, true},    {80, true, true},
      {81, false, false}, {110, false, false}, {120, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    BALLPOSITION = static_cast<int16_t>(c.ball);
    EXPECT_EQ(bottom_window_on_right(), c.bottom_right);
    EXPECT_EQ(side_window_on_right(), c.side_right);

    fill_pages('#', 0x07);
    host->clear_tones();
    const uint64_t before = host->now_ms();
    CLEAR_BOTTOM_WINDOW();
    if (c.bottom_right) {
      // The cleared area is one column wider than the window, which leaves column 50 as a blank
      // margin; on the left the margin is column 32. Clearing uses 0x13, but text written
      // afterwards gets 0x1F.
      EXPECT_TRUE(only_cleared(50, 15, 80, 25, 0x13));
      expect_window(51, 15, 80, 25);
    } else {
      EXPECT_TRUE(only_cleared(1, 15, 32, 25, 0x13));
      expect_window(1, 15, 31, 25);
    }
    EXPECT_EQ(pf::wherex(), 1);
    EXPECT_EQ(pf::wherey(), 1);
    EXPECT_EQ(pf::text_attr(), 0x1F);
    // The beep: 1000 Hz for 25 ms.
    ASSERT_EQ(host->tones().size(), 2u);
    EXPECT_EQ(host->tones()[0].hz, 1000);
    EXPECT_EQ(host->tones()[0].at_ms, before);
    // A tone of 0 Hz marks the moment the sound stops.
    EXPECT_EQ(host->tones()[1].hz, 0);
    EXPECT_EQ(host->tones()[1].at_ms, before + 25);

    fill_pages('#', 0x07);
    host->clear_tones();
    CLEAR_SIDE_WINDOW();
    if (c.side_right) {
      // The side window keeps a blank column on both edges: 50 and 80 here, 1 and 32 on the left.
      EXPECT_TRUE(only_cleared(50, 7, 80, 25, 0x1F));
      expect_window(51, 7, 79, 25);
    } else {
      EXPECT_TRUE(only_cleared(1, 7, 32, 25, 0x1F));
      expect_window(2, 7, 31, 25);
    }
    EXPECT_EQ(pf::wherex(), 1);
    EXPECT_EQ(pf::wherey(), 1);
    EXPECT_EQ(pf::text_attr(), 0x1F);
    EXPECT_TRUE(host->tones().empty());
  }
}

TEST_F(Windows, PageFlips) {
  pf::page(0)[0] = 'z';
  pf::page(0)[4095] = 0x5A;  // past row 25: all 4096 bytes are copied
  FLIP_TO_PAGE_ONE();
  EXPECT_EQ(pf::shown_page(), 1);
  EXPECT_EQ(pf::page(1)[0], 'z');
  EXPECT_EQ(pf::page(1)[4095], 0x5A);
  // Page 0 now differs from the copy, so a flip back that also copied would show up as 'y' on page
  // 1.
  pf::page(0)[0] = 'y';
  FLIP_TO_PAGE_ZERO();
  EXPECT_EQ(pf::shown_page(), 0);
  EXPECT_EQ(pf::page(1)[0], 'z');  // nothing copied back
}

TEST_F(Windows, PressKeyLeavesTheKeyWaiting) {
  // The prompt keeps the background and adds blinking light red: 0x1C becomes 0x10 + 0x8C = 0x9C.
  // Afterwards the text is white on that background, 0x1F, so the old colour is not restored.
  const struct {
    uint8_t before;
    uint8_t text_attr, after;
  } cases[] = {{0x0F, 0x8C, 0x0F}, {0x1F, 0x9C, 0x1F}, {0x1C, 0x9C, 0x1F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    fill_pages('#', 0x07);
    pf::window(51, 15, 80, 25);
    pf::gotoxy(1, 3);
    pf::set_text_attr(c.before);
    keys("ab");  // already waiting: thrown away
    const uint64_t start = host->now_ms();
    // Arrives 400 ms later, so returning earlier would mean that a waiting key had been accepted.
    key('q', start + 400);
    PRESSKEY();
    EXPECT_GE(host->now_ms(), start + 400);
    // Window row 3 with its top at 15 is screen row 17, and 26 characters from column 51 end at
    // 76.
    EXPECT_EQ(cells(17, 51, 76), "Press any key to continue.");
    for (int col = 51; col <= 76; ++col) EXPECT_EQ(attr(col, 17), c.text_attr) << col;
    EXPECT_EQ(cells(17, 77, 80), "####");
    // A new line after the text; white text from there on, background kept.
    EXPECT_EQ(pf::wherex(), 1);
    EXPECT_EQ(pf::wherey(), 4);
    EXPECT_EQ(pf::text_attr(), c.after);
    EXPECT_EQ(pf::window_left(), 51);  // no HOME
    // The key is still there for whoever reads next.
    ASSERT_TRUE(pf::key_pressed());
    EXPECT_EQ(pf::read_key(), 'q');
    EXPECT_FALSE(pf::key_pressed());
  }
}

TEST_F(Windows, PressKeyIsCutByAnyKey) {
  const uint64_t start = host->now_ms();
  key(pf::EXTENDED + pf::SCAN_F1, start + 10);  // read as 0, then its scan code
  PRESSKEY();
  EXPECT_EQ(pf::read_key(), 0);
  // If PRESSKEY took only the leading 0, this 59 would reach the next reader as a plain ';'.
  EXPECT_EQ(pf::read_key(), 59);
}

TEST_F(Windows, AlignedText) {
  const std::string text25 = "Select the visiting team.";  // 25 characters
  const struct {
    uint8_t size;
    std::string text;
    char fmt;
    // The closing '#' is the cell just after the field and proves that padding stops there. An odd
    // blank goes to the right when centring: 40 - 25 = 15 splits into 7 and 8.
    std::string shown;  // from column 3 of the window's row 2
  } cases[] = {
      {40, text25, 'c', std::string(7, ' ') + text25 + std::string(8, ' ') + "#"},
      {40, text25, 'C', std::string(7, ' ') + text25 + std::string(8, ' ') + "#"},
      {10, "abcd", 'c', "   abcd   #"},
      {9, "abcd", 'C', "  abcd   #"},
      {10, "abcd", 'l', "abcd      #"},
      {10, "abcd", 'R', "      abcd#"},
      {4, "abcd", 'R', "abcd#"},
      {2, "abcd", 'C', "abcd#"},  // longer than the field: written whole
      {2, "abcd", 'L', "abcd#"},
      {0, "", 'C', "#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    fill_pages('#', 0x07);
    pf::window(11, 5, 70, 20);
    // Column 3, row 2 of a window at 11, 5 is screen column 13, row 6.
    WRITEF(3, 2, c.size, c.text, 0x4E, c.fmt);
    const int length = static_cast<int>(c.shown.size());
    EXPECT_EQ(cells(6, 13, 13 + length - 1), c.shown);
    EXPECT_EQ(cells(6, 12, 12), "#");
    for (int col = 13; col < 13 + length - 1; ++col) EXPECT_EQ(attr(col, 6), 0x4E) << col;
  }
}

// The cursor and colour are set to values WRITEF would change, so a call that prepares to write
// and then gives up also fails.
TEST_F(Windows, AlignedTextWithAnUnknownFormatDoesNothing) {
  pf::window(11, 5, 70, 20);
  pf::gotoxy(5, 6);
  pf::set_text_attr(0x1F);
  for (char fmt : {'X', 's', '\0', ' '}) {
    WRITEF(3, 2, 10, "abcd", 0x4E, fmt);
    EXPECT_EQ(pf::wherex(), 5);
    EXPECT_EQ(pf::wherey(), 6);
    EXPECT_EQ(pf::text_attr(), 0x1F);
  }
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, '#'));
}

}  // namespace
