/*
 * Runs the menu and defense screens and reads back the characters, colours, window and tones they
 * leave. A test first sets the globals the screen depends on, such as BALLPOSITION and DPLAY, then
 * calls one routine and compares cells with the expected text. The fixture has already filled the
 * pages with '#', so a cell that was cleared to a blank can be told from one that was not touched.
 * Most routines must end in the HOME state, but the player's defense summary leaves its window
 * open.
 */
#include "screen/menus.h"

#include <vector>

#include "data/defenses.h"
#include "tests/screen/screen_kit.h"

namespace {

using namespace screen_kit;

class Menus : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    set_up_teams();
    fill_pages('#', 0x07);
  }
  // Text of a window row: columns c1..c2 of screen row r, trailing blanks cut.
  std::string text(int r, int c1, int c2) const {
    std::string s = cells(r, c1, c2);
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // "". The checks for empty rows rely on this.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  int beeps() const {
    int n = 0;
    // Counts only the 1000 Hz starts; the 0 Hz event that ends a beep adds nothing, so one beep
    // counts once.
    for (const pf::ToneEvent& t : host->tones()) n += t.hz == 1000;
    return n;
  }
};

TEST_F(Menus, PlayMenu) {
  struct Block {
    int column;
    uint8_t attribute;
    int first_row;
    std::vector<std::string> lines;
  };
  const Block blocks[] = {
      {1,
       0x1E,
       18,
       {"0  Dive        8  Sweep", "1  QB Keep     9  Reverse", "2  Draw ", "3  Off Tackle",
        "4  Trap", "5  Counter", "6  End Run", "7  Pitch Out"}},
      {16,
       0x1C,
       20,
       {"   Option Plays", "A  Dive/Slant Pass", "B  Off Tckl/Flat Ps", "C  End Run/Quick Out",
        "D  Power I 3x Option", "E  Wishbone"}},
      {38,
       0x1F,
       18,
       {"  PASS Plays  M  Drag", "F  Screen     N  Look In", "G  Shuttle    O  Come Back",
        "H  Slant      P  Hook", "I  Hitch      Q  Stop & Go", "J  Quick Out  R  Down & Out",
        "K  Flare      S  Down & In", "L  Flat       T  Bomb"}},
      {67,
       0x1A,
       18,
       {"SPECIAL Plays", "U  QB Sneak", "V  QB Flop", "W  Safety", "X  Incl Pass", "Y  Punt",
        "Z  Place Kick"}},
  };
  // The finished menu, cell by cell: yellow-on-blue blanks under the blocks.
  std::string want_chars[26];
  // With 26 entries the screen row is the index itself; only 18 to 25 are filled.
  std::vector<uint8_t> want_attrs[26];
  for (int r = 18; r <= 25; ++r) {
    want_chars[r] = std::string(80, ' ');
    want_attrs[r] = std::vector<uint8_t>(80, 0x1E);
  }
  for (const Block& b : blocks) {
    for (size_t i = 0; i < b.lines.size(); ++i) {
      const int r = b.first_row + static_cast<int>(i);
      for (size_t k = 0; k < b.lines[i].size(); ++k) {
        // The string index is one less than the column, so the block at column 38 starts at index
        // 37. Blanks inside a line take the block's colour too, while cells past its end keep
        // 0x1E.
        want_chars[r][static_cast<size_t>(b.column - 1) + k] = b.lines[i][k];
        want_attrs[r][static_cast<size_t>(b.column - 1) + k] = b.attribute;
      }
    }
  }

  SHOW_AVAILABLE_OFFENSES();
  for (int r = 18; r <= 25; ++r) {
    EXPECT_EQ(row(r), want_chars[r]) << r;
    // Note the argument order: attr and chr take the column first, text and cells the row first.
    for (int c = 1; c <= 80; ++c)
      EXPECT_EQ(attr(c, r), want_attrs[r][static_cast<size_t>(c - 1)])
          << "row " << r << " column " << c;
  }
  EXPECT_EQ(text(6, 1, 80), "Select a play by letter.");
  // The prompt is 24 characters long, so column 25 is the first cell after it and shows the colour
  // of the rest of the row.
  for (int c = 1; c <= 24; ++c) EXPECT_EQ(attr(c, 6), 0x0C) << c;
  EXPECT_EQ(attr(25, 6), 0x0F);
  for (int r = 1; r <= 17; ++r) {
    if (r == 6) continue;
    EXPECT_EQ(row(r), std::string(80, '#')) << r;
  }
  expect_home();
}

TEST_F(Menus, DefenseDiagramOpensAwayFromTheBall) {
  // The side does not follow a single threshold: 5 and 45 open on the left, 25 and 70 on the
  // right. On rows 8-14 the cleared area is one column wider than the text window, towards the
  // middle of the screen: column 32 or column 50.
  const struct {
    int ball;
    int left, right;  // text window columns
    int cleared_left, cleared_right;
  } cases[] = {{45, 1, 31, 1, 32}, {25, 51, 80, 50, 80}, {5, 1, 31, 1, 32}, {70, 51, 80, 50, 80}};
  DPLAY = 1;  // Eagle
  const DEFENSE_RECORD& eagle = DEFENSES[1];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    // Every case starts from a fresh fill and an empty tone list; otherwise the previous diagram
    // and its beep would be counted in this one.
    fill_pages('#', 0x07);
    host->clear_tones();
    BALLPOSITION = static_cast<int16_t>(c.ball);
    SHOW_DEFENSE();
    EXPECT_EQ(beeps(), 1);
    // Row 7: the title in light red on black, the rest of the window's row black.
    EXPECT_EQ(text(7, c.left, c.right), eagle.DEFENSE_SELECTION[1]);
    for (int col = c.left; col <= c.right; ++col) EXPECT_EQ(attr(col, 7), 0x0C) << col;
    // The extra column is not cleared on the title row, unlike on the picture rows below.
    EXPECT_EQ(chr(c.left == 1 ? 32 : 50, 7), '#');
    // Rows 8-14: the picture on green, defenders light blue, the rest white.
    for (int line = 2; line <= 8; ++line) {
      const int r = line + 6;
      const std::string_view picture = eagle.DEFENSE_SELECTION[line];
      for (int col = c.cleared_left; col <= c.cleared_right; ++col) {
        // On the right, column 50 gives k = -1, the extra cleared column, so k must be tested
        // before it indexes the picture.
        const int k = col - c.left;
        SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(col));
        if (k >= 0 && k < static_cast<int>(picture.size())) {
          const auto ch = static_cast<uint8_t>(picture[static_cast<size_t>(k)]);
          EXPECT_EQ(chr(col, r), ch);
          EXPECT_EQ(attr(col, r), ch == 220 ? 0x29 : 0x2F);
        } else {
          EXPECT_EQ(chr(col, r), ' ');
          // A cleared cell has 0x23 but a blank written as part of the picture has 0x2F, so the
          // colour tells where the picture line ended.
          EXPECT_EQ(attr(col, r), 0x23);
        }
      }
      EXPECT_EQ(chr(c.cleared_left == 1 ? 33 : 49, r), '#');
    }
    EXPECT_EQ(row(15), std::string(80, '#'));
    expect_home();
  }
}

TEST_F(Menus, DefendersAreLightBlueAndDigitsWhite) {
  BALLPOSITION = 45;
  DPLAY = 1;
  SHOW_DEFENSE();
  // Eagle line 7: "       \xDC   \xDC   \xDC   \xDC      \xDC".
  int defenders = 0;
  for (int col = 1; col <= 31; ++col) defenders += chr(col, 13) == 220 && attr(col, 13) == 0x29;
  EXPECT_EQ(defenders, 5);
  // Line 8: the gap numbers.
  EXPECT_EQ(text(14, 1, 31), "     3      2  1  2      3");
  // Five blanks come before the first digit, so column 6 holds the '3'.
  EXPECT_EQ(attr(6, 14), 0x2F);
}

TEST_F(Menus, ShiftMenu) {
  BALLPOSITION = 45;  // both windows on the left
  DPLAY = 2;
  DISPLAY_DEFENSE_SELECTION_SCREEN();
  EXPECT_EQ(text(6, 1, 80), "<Esc> for time out, - for previous defense, + for next defense");
  // The colour is checked across all 80 columns, past the end of the text.
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(attr(c, 6), 0x0F) << c;
  EXPECT_EQ(text(15, 1, 32), "Pick defense shift by number.");
  for (int c = 1; c <= 29; ++c) EXPECT_EQ(attr(c, 15), 0x1C) << c;
  const char* prompts[] = {"0   Goal Line Defense", "1   Over Center",
                           "2   Off Tackle",        "3   Wide",
                           "4   Short Zones",       "5   Medium Pass Zones",
                           "6   Long Pass Zones",   "7   Balanced Defense"};
  // Choice k sits on row 16 + k, so 7 is on row 23 and row 24 is left as a cleared blank inside
  // the window.
  for (int k = 0; k <= 7; ++k) {
    EXPECT_EQ(text(16 + k, 1, 32), prompts[k]);
    EXPECT_EQ(attr(1, 16 + k), 0x1F);
  }
  EXPECT_EQ(text(24, 1, 32), "");
  EXPECT_EQ(attr(1, 24), 0x13);
  // The diagram above it, and a beep for each window.
  EXPECT_EQ(text(7, 1, 31), DEFENSES[2].DEFENSE_SELECTION[1]);
  EXPECT_EQ(beeps(), 2);
  // Dropping 32 characters leaves columns 33 to 80, which the menu must not touch.
  EXPECT_EQ(row(16).substr(32), std::string(48, '#'));
  expect_home();
}

TEST_F(Menus, PlayerDefenseSummary) {
  DPLAY = 2;  // "52"
  DSET = NORMAL;
  PASSCOVERAGE = MANTOMAN;
  PASSRUSH = STANDARD;
  // Shift 2 is "Off Tackle", the same number as in the shift menu.
  DEFENSE = 2;
  const std::vector<std::string> lines = {"Defense:        52",
                                          "Defensive Set:  Normal",
                                          "Pass Coverage:  Man-To-Man",
                                          "Pass Rush:   Standard",
                                          "",
                                          "Defense Shift:",
                                          "Off Tackle",
                                          "",
                                          "To change set, coverage or",
                                          "rush, press any function key.",
                                          "",
                                          "To leave the values as set,",
                                          "press any other key."};
  BALLPOSITION = 45;  // the side window on the left, 30 columns
  SHOW_PLAYER_DEFENSE();
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(text(7 + static_cast<int>(i), 2, 31), lines[i]) << i;
  // Thirteen lines from row 7 end on row 19, so row 20 must be blank.
  EXPECT_EQ(text(7 + static_cast<int>(lines.size()), 1, 32), "");
  EXPECT_EQ(attr(2, 7), 0x1F);
  EXPECT_EQ(attr(2, 25), 0x1F);
  EXPECT_EQ(chr(33, 7), '#');
  // The window stays open, with the background set to black.
  EXPECT_EQ(pf::window_left(), 2);
  EXPECT_EQ(pf::window_right(), 31);
  EXPECT_EQ(pf::text_attr(), 0x0F);
  // The cursor row is relative to the window: 14 here is screen row 20.
  EXPECT_EQ(pf::wherey(), static_cast<int>(lines.size()) + 1);
}

// The right side window is 29 columns: a line of exactly 29 fills it, the
// cursor wraps, and its own new line leaves one more blank row.
TEST_F(Menus, PlayerDefenseSummaryOnTheRight) {
  DPLAY = 1;
  DEFENSE = 7;
  BALLPOSITION = 25;
  SHOW_PLAYER_DEFENSE();
  EXPECT_EQ(text(7, 51, 79), "Defense:        Eagle");
  EXPECT_EQ(text(13, 51, 79), "Balanced Defense");
  EXPECT_EQ(text(15, 51, 79), "To change set, coverage or");
  EXPECT_EQ(text(16, 51, 79), "rush, press any function key.");
  // Row 17 comes from the wrap and row 18 is the summary's own blank line, so the next text is on
  // row 19, one lower than in the left window.
  EXPECT_EQ(text(17, 51, 79), "");
  EXPECT_EQ(text(18, 51, 79), "");
  EXPECT_EQ(text(19, 51, 79), "To leave the values as set,");
  EXPECT_EQ(text(20, 51, 79), "press any other key.");
  EXPECT_EQ(chr(49, 7), '#');
}

}  // namespace
