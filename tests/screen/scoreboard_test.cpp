/*
 * Checks the scoreboard at the top of the screen: the game clock, the single-value cells, the
 * scores, the time-outs, and the loading of its picture from the file ScoreBd. Tests set the game
 * globals, call a display routine and read the cells back, often with another window open to prove
 * that output goes to fixed screen positions. The '#' fill exposes writes that spill into
 * neighbouring cells. The file tests must write or remove ScoreBd before INITIALIZE_SCOREBOARD
 * runs.
 */
#include "screen/scoreboard.h"

#include <fstream>

#include "platform/files.h"
#include "screen/windows.h"
#include "tests/screen/screen_kit.h"

namespace {

using namespace screen_kit;

class Scoreboard : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    set_up_teams();
    fill_pages('#', 0x07);
  }
};

TEST_F(Scoreboard, ClockTicks) {
  // The clock is decremented before it is drawn, so 10:00 shows as 9:59. Minutes and seconds are
  // each padded with a blank, not a zero: 9:06 becomes " 9: 5".
  const struct {
    int minutes, seconds;
    const char* shown;  // columns 18-22 of row 2
  } cases[] = {
      {10, 0, " 9:59"}, {9, 6, " 9: 5"}, {15, 1, "15: 0"}, {0, 1, " 0: 0"}, {1, 0, " 0:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    MINUTES = static_cast<int16_t>(c.minutes);
    SECONDS = static_cast<int16_t>(c.seconds);
    pf::window(51, 15, 80, 25);  // a message window is open
    const uint64_t before = host->now_ms();
    DECREMENT_CLOCK();
    EXPECT_EQ(cells(2, 18, 22), c.shown);
    for (int col = 18; col <= 22; ++col) EXPECT_EQ(attr(col, 2), 0x0E) << col;
    EXPECT_EQ(cells(2, 17, 17), "#");
    EXPECT_EQ(cells(2, 23, 23), "#");
    EXPECT_EQ(host->now_ms() - before, 50u);  // one game second costs 50 ms
    expect_home();
  }
  // The last case started at 1:00, so the globals must have borrowed a minute, not just the
  // display.
  EXPECT_EQ(MINUTES, 0);
  EXPECT_EQ(SECONDS, 59);
}

TEST_F(Scoreboard, ClockStopsAtZero) {
  MINUTES = 0;
  SECONDS = 1;
  DECREMENT_CLOCK();
  EXPECT_EQ(cells(2, 18, 22), " 0: 0");
  // A second call at 0:00 does nothing at all: no change, no pause, the
  // window and cursor as they were.
  fill_pages('#', 0x07);
  // Window, cursor and colour all differ from what HOME sets, so a stray HOME would be noticed.
  pf::window(51, 15, 80, 25);
  pf::gotoxy(3, 4);
  pf::set_text_attr(0x1F);
  const uint64_t before = host->now_ms();
  DECREMENT_CLOCK();
  EXPECT_EQ(MINUTES, 0);
  EXPECT_EQ(SECONDS, 0);
  EXPECT_EQ(host->now_ms(), before);
  EXPECT_EQ(row(2), std::string(80, '#'));
  EXPECT_EQ(pf::window_left(), 51);
  EXPECT_EQ(pf::wherex(), 3);
  EXPECT_EQ(pf::wherey(), 4);
  EXPECT_EQ(pf::text_attr(), 0x1F);
}

// Each value goes to its own cell whatever window is open, in its own colour,
// padded to its width; a wider number is written whole.
TEST_F(Scoreboard, ValueCells) {
  // Each case pairs a display routine with the global it reads, so one loop can serve them all.
  const struct {
    const char* what;
    void (*show)();
    int16_t* value;
    int16_t number;
    int row, column;
    const char* shown;
    uint8_t attribute;
  } cases[] = {
      {"quarter", SHOW_CURRENT_QUARTER, &QUARTER, 3, 2, 7, "3", 0x0E},
      {"down", SHOW_CURRENT_DOWN, &DOWN, 4, 4, 7, "4", 0x0E},
      {"yards to go", SHOW_YARDS_TO_GO, &YTG, 7, 4, 23, " 7", 0x09},
      {"yards to go", SHOW_YARDS_TO_GO, &YTG, 15, 4, 23, "15", 0x09},
      {"yards to go", SHOW_YARDS_TO_GO, &YTG, 105, 4, 23, "105", 0x09},
      {"play clock", WRITE_PLAY_CLOCK, &PLAYCLOCK, 9, 3, 34, " 9", 0x0F},
      {"play clock", WRITE_PLAY_CLOCK, &PLAYCLOCK, 25, 3, 34, "25", 0x0F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.shown);
    fill_pages('#', 0x07);
    *c.value = c.number;
    // Leaves a side window open, so a routine that wrote relative to the current window would miss
    // its cell.
    CLEAR_SIDE_WINDOW();  // the side window on the left, from row 7
    c.show();
    // The width comes from the expected text: "105" fills columns 23 to 25, and columns 22 and 26
    // must still hold '#'.
    const int width = static_cast<int>(std::string(c.shown).size());
    EXPECT_EQ(cells(c.row, c.column, c.column + width - 1), c.shown);
    for (int col = c.column; col < c.column + width; ++col)
      EXPECT_EQ(attr(col, c.row), c.attribute);
    EXPECT_EQ(cells(c.row, c.column - 1, c.column - 1), "#");
    EXPECT_EQ(cells(c.row, c.column + width, c.column + width), "#");
    expect_home();
  }
}

TEST_F(Scoreboard, ScoresAreSummedAndShown) {
  // The fifth entry is the total, not a quarter. Its stale 99 must be replaced by 7 + 3 + 0 + 14 =
  // 24, not added in.
  TMOFFSET[TEAM1].SCORE = {{7, 3, 0, 14, 99}};
  TMOFFSET[TEAM2].SCORE = {{0, 0, 6, 0, 0}};
  UPDATE_SCORES();
  EXPECT_EQ(TMOFFSET[TEAM1].SCORE[5], 24);
  EXPECT_EQ(TMOFFSET[TEAM2].SCORE[5], 6);
  EXPECT_EQ(cells(3, 42, 46), "# 24#");
  EXPECT_EQ(cells(3, 68, 72), "#  6#");
  for (int col : {43, 44, 45, 69, 70, 71}) EXPECT_EQ(attr(col, 3), 0x0F) << col;
  expect_home();
}

TEST_F(Scoreboard, TimeOutsLiveInTwoCells) {
  CTO() = '3';
  PTO() = '1';
  EXPECT_EQ(chr(45, 4), '3');
  EXPECT_EQ(chr(71, 4), '1');
  // The count is a digit character in the screen cell itself, so decrementing '3' gives '2'.
  --CTO();
  EXPECT_EQ(chr(45, 4), '2');
  EXPECT_EQ(attr(45, 4), 0x07);  // only the character changes
  // Row 4, column 71, counted from 0 and doubled, since each cell is a character byte followed by
  // an attribute byte. PTO must see this direct write.
  pf::page(0)[(3 * 80 + 70) * 2] = '0';
  EXPECT_EQ(PTO(), '0');
}

class ScoreboardFile : public Scoreboard {
 protected:
  void SetUp() override {
    Scoreboard::SetUp();
    enter_game_folder();
  }
  static void write(const std::string& bytes) {
    // Binary mode keeps byte 10 from being translated on platforms that change line ends.
    std::ofstream out("ScoreBd", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
};

TEST_F(ScoreboardFile, LoadsThePictureAndTheNames) {
  // Every byte, 13, 10 and 26 included, is cell content.
  std::string board;
  // The pattern repeats every 251 bytes, which does not fit the 160-byte row, so a picture shifted
  // by a row would not match.
  for (int i = 0; i < 800; ++i) board += static_cast<char>(i % 251 + 1);
  board[0] = 13;
  board[1] = 10;
  board[2] = 26;
  // The picture is 800 bytes, five rows; the extra text must not reach row 6.
  write(board + "beyond");
  pf::set_text_attr(0x1E);
  INITIALIZE_SCOREBOARD();
  for (int i = 0; i < 800; ++i) {
    // Turns a byte offset into row and column: 238 is row 2, column 40, where the first name
    // begins.
    const int r = i / 160 + 1, c = i % 160 / 2 + 1;
    if (r == 2 && ((c >= 40 && c <= 48) || (c >= 65 && c <= 72))) continue;  // the names
    ASSERT_EQ(pf::page(0)[i], static_cast<uint8_t>(board[static_cast<size_t>(i)])) << i;
  }
  EXPECT_EQ(cells(2, 40, 48), "Ironclads");
  for (int col = 40; col <= 48; ++col) EXPECT_EQ(attr(col, 2), 0x4F);
  EXPECT_EQ(cells(2, 65, 72), "Kestrels");
  for (int col = 65; col <= 72; ++col) EXPECT_EQ(attr(col, 2), 0x1F);
  // The rest of the screen was cleared in the attribute current before.
  for (int r = 6; r <= 25; ++r) {
    EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(attr(80, r), 0x1E) << r;
  }
  EXPECT_EQ(pf::shown_page(), 0);
  // Background black, the foreground of the last name kept; no HOME.
  EXPECT_EQ(pf::text_attr(), 0x0F);
  // The last name ends in column 72, so the cursor rests just after it.
  EXPECT_EQ(pf::wherex(), 73);
  EXPECT_EQ(pf::wherey(), 2);
}

TEST_F(ScoreboardFile, ShortFileReadsAsEndOfFileBytes) {
  write("abc");
  INITIALIZE_SCOREBOARD();
  // Bytes alternate between character and attribute: 'a' and 'c' are shown, 'b' colours the first
  // cell, and 26 fills everything after them.
  EXPECT_EQ(cells(1, 1, 2), "ac");
  EXPECT_EQ(attr(1, 1), 'b');
  EXPECT_EQ(attr(2, 1), 26);
  EXPECT_EQ(row(5), std::string(80, '\x1a'));
}

TEST_F(ScoreboardFile, MissingFileStopsTheProgram) {
  std::filesystem::remove("ScoreBd");
  try {
    INITIALIZE_SCOREBOARD();
    // Reached only if the call returns normally.
    FAIL() << "no error";
  } catch (const pf::RunTimeError& e) {
    EXPECT_EQ(e.code(), pf::ERR_FILE_NOT_FOUND);
  }
}

}  // namespace
