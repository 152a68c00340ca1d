// What the hosts draw again for a new frame: the cells whose character or
// attribute changed, blinking cells at a change of blink phase, the cursor's
// cells, and everything when nothing shown is known or too much changed.
#include "platform/host/screen_tracker.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using pf::CursorView;
using pf::ScreenChanges;
using pf::ScreenTracker;
using pf::ScreenView;

class ScreenTrackerTest : public testing::Test {
 protected:
  ScreenTrackerTest() {
    for (size_t i = 0; i < page.size(); i += 2) {
      page[i] = ' ';
      page[i + 1] = 0x07;
    }
  }
  // Compares view with what was shown, and shows it.
  ScreenChanges show(ScreenView view) {
    const ScreenChanges changes = tracker.compare(view);
    tracker.shown();
    return changes;
  }
  ScreenChanges show(int columns = 80) { return show({page.data(), columns}); }
  void put(int cell, uint8_t ch, uint8_t attr) {
    page[static_cast<size_t>(cell) * 2] = ch;
    page[static_cast<size_t>(cell) * 2 + 1] = attr;
  }
  static std::vector<int> cells(const ScreenChanges& c) {
    EXPECT_FALSE(c.all);
    return c.cells;
  }

  std::array<uint8_t, 4096> page;
  ScreenTracker tracker;
};

TEST_F(ScreenTrackerTest, ListsOnlyTheCellsThatChangedInOrder) {
  EXPECT_TRUE(show().all) << "the first frame is whole";
  EXPECT_TRUE(show().none());
  page[(24 * 80 + 79) * 2 + 1] = 0x1F;  // attribute of the last cell
  page[(5 * 80 + 9) * 2] = 'X';         // character of row 6, column 10
  EXPECT_EQ(cells(show()), (std::vector<int>{5 * 80 + 9, 24 * 80 + 79}));
  EXPECT_TRUE(show().none());
  // Bytes past row 25 are never shown.
  page[4000] = 'Z';
  EXPECT_TRUE(show().none());
}

TEST_F(ScreenTrackerTest, ModeChangeAndForgetDrawEverything) {
  show(80);
  EXPECT_TRUE(show(40).all);
  EXPECT_TRUE(show(40).none());
  put(39, 'A', 0x07);  // the end of the first row at 40 columns
  EXPECT_EQ(cells(show(40)), std::vector<int>{39});
  tracker.forget();
  EXPECT_TRUE(show(40).all);
  EXPECT_TRUE(show(80).all);
}

TEST_F(ScreenTrackerTest, AFrameNotShownIsComparedAgain) {
  show();
  put(100, 'A', 0x07);
  EXPECT_EQ(cells(tracker.compare({page.data(), 80})), std::vector<int>{100});
  // Not shown (a terminal too small, say): still different next time.
  put(200, 'B', 0x07);
  EXPECT_EQ(cells(show()), (std::vector<int>{100, 200}));
  // Told twice, the tracker keeps the frame it was last given.
  tracker.shown();
  EXPECT_TRUE(show().none());
}

TEST_F(ScreenTrackerTest, PastTheLimitEverythingIsDrawn) {
  show();
  for (int cell = 0; cell < static_cast<int>(ScreenTracker::MOST_CELLS); ++cell)
    put(cell, 'A', 0x07);
  EXPECT_EQ(cells(show()).size(), ScreenTracker::MOST_CELLS);
  for (int cell = 0; cell <= static_cast<int>(ScreenTracker::MOST_CELLS); ++cell)
    put(cell, 'B', 0x07);
  EXPECT_TRUE(show().all);
  // Without a limit, every changed cell is listed.
  ScreenTracker counting(SIZE_MAX);
  counting.compare({page.data(), 80});
  counting.shown();
  for (int cell = 0; cell < 2000; ++cell) put(cell, 'C', 0x07);
  EXPECT_EQ(cells(counting.compare({page.data(), 80})).size(), 2000u);
}

TEST_F(ScreenTrackerTest, ABlinkPhaseRedrawsTheBlinkingCellsOnly) {
  put(3, 'A', 0x87);
  put(1999, 'B', 0x9C);
  show({page.data(), 80, {}, true});
  EXPECT_EQ(cells(show({page.data(), 80, {}, false})), (std::vector<int>{3, 1999}));
  EXPECT_TRUE(show({page.data(), 80, {}, false}).none());
  put(3, 'A', 0x07);  // blinks no longer: drawn for the change itself
  EXPECT_EQ(cells(show({page.data(), 80, {}, true})), (std::vector<int>{3, 1999}));
  put(1999, 'B', 0x1C);
  show({page.data(), 80, {}, true});
  EXPECT_TRUE(show({page.data(), 80, {}, false}).none()) << "no cell blinks";
}

TEST_F(ScreenTrackerTest, TheCursorRedrawsTheCellsItLeftAndReached) {
  struct Step {
    const char* what;
    CursorView cursor;
    bool cursor_on;
    std::vector<int> cells;
  };
  // Row 2 column 3 is cell 82; row 25 column 80 the last cell.
  const Step steps[] = {
      {"shown", {true, 3, 2}, true, {82}},
      {"unchanged", {true, 3, 2}, true, {}},
      {"its blink phase", {true, 3, 2}, false, {82}},
      {"moved", {true, 80, 25}, false, {82, 1999}},
      {"hidden", {false, 80, 25}, false, {1999}},
      {"a phase while hidden", {false, 80, 25}, true, {}},
      {"off the screen", {true, 81, 1}, true, {}},
      {"back", {true, 1, 1}, true, {0}},
      {"below the last row", {true, 1, 26}, true, {0}},
  };
  show({page.data(), 80, {false, 1, 1}, true, true});
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(cells(show({page.data(), 80, s.cursor, true, s.cursor_on})), s.cells);
  }
  // At 40 columns the cells are counted in 40s.
  show({page.data(), 40, {true, 40, 1}, true, true});
  EXPECT_EQ(cells(show({page.data(), 40, {true, 1, 2}, true, true})), (std::vector<int>{39, 40}));
}

TEST_F(ScreenTrackerTest, KeepsTheFrameLastShown) {
  EXPECT_EQ(tracker.shown_page(), std::vector<uint8_t>(2000 * 2, 0)) << "blank before any";
  EXPECT_EQ(tracker.shown_columns(), 80);
  put(5, 'Q', 0x1E);
  show({page.data(), 40, {true, 6, 1}, false, true});
  tracker.compare({page.data(), 80, {false, 1, 1}, true, false});  // not shown
  EXPECT_EQ(tracker.shown_columns(), 40);
  EXPECT_EQ(tracker.shown_page(), std::vector<uint8_t>(page.begin(), page.begin() + 2000));
  EXPECT_TRUE(tracker.shown_cursor().visible);
  EXPECT_EQ(tracker.shown_cursor().column, 6);
  EXPECT_FALSE(tracker.shown_blink_on());
  EXPECT_TRUE(tracker.shown_cursor_on());
}

TEST(HasBlinkingCell, LooksAtTheVisibleCellsOfTheMode) {
  std::array<uint8_t, 4096> page{};
  EXPECT_FALSE(pf::has_blinking_cell(page.data(), 80));
  page[(25 * 40 - 1) * 2 + 1] = 0x80;  // the last cell at 40 columns
  EXPECT_TRUE(pf::has_blinking_cell(page.data(), 40));
  page.fill(0);
  page[(25 * 40) * 2 + 1] = 0x80;  // past the 40-column page, on the 80-column one
  EXPECT_FALSE(pf::has_blinking_cell(page.data(), 40));
  EXPECT_TRUE(pf::has_blinking_cell(page.data(), 80));
  page.fill(0);
  page[4001] = 0x80;  // past row 25
  EXPECT_FALSE(pf::has_blinking_cell(page.data(), 80));
}

}  // namespace
