#include "screen/field.h"

#include <fstream>

#include "platform/files.h"
#include "tests/screen/screen_kit.h"

namespace {

using namespace screen_kit;

class Field : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    set_up_teams();
    set_up_pictures();
    fill_pages('#', 0x07);
    POSSESSION = TEAM2;
    DEFENDER = TEAM1;
  }
  // True when rows 6-25 of page 0 hold the picture, leaving out the marker
  // row and the ball's row, which the markers and the ball write into.
  static bool shows(bool left) {
    for (int r = 6; r <= 25; ++r) {
      if (r == 7 || r == 16) continue;
      for (int c = 1; c <= 80; ++c) {
        const uint8_t want = left ? left_char(c) : right_char(c);
        if (pf::page_char(0, c, r) != want || pf::page_attr(0, c, r) != picture_attr(r))
          return false;
      }
    }
    return true;
  }
};

TEST_F(Field, PictureAndPointerFollowTheBall) {
  const struct {
    int ball;
    int pointer;
    int column;
  } cases[] = {{1, 1, 1}, {35, 1, 35}, {60, 1, 60}, {61, 40, 22}, {85, 40, 46}, {119, 40, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    fill_pages('#', 0x07);
    BALLPOSITION = static_cast<int16_t>(c.ball);
    LTG = BALLPOSITION;
    DISPLAY_FIELD();
    EXPECT_EQ(FIELDPOINTER, c.pointer);
    EXPECT_TRUE(shows(c.pointer == 1));
    EXPECT_EQ(pieces(16, c.column, c.column), "*");
    // The scoreboard rows and the bytes past row 25 are left alone.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(row(r), std::string(80, '#'));
    for (int i = 4000; i < pf::PAGE_BYTES; ++i) EXPECT_EQ(pf::page(0)[i], i % 2 ? 0x07 : '#');
    // The old screen was kept on page 1 while page 0 was redrawn.
    EXPECT_EQ(pf::page_row(1, 10), std::string(80, '#'));
    EXPECT_EQ(pf::shown_page(), 0);
    expect_home();
  }
}

TEST_F(Field, MarkersOnRowSeven) {
  const struct {
    POSSESSION_TYPE side;
    int ball, ltg;
    int marker_column, ltg_column;  // 0: not drawn
  } cases[] = {
      {TEAM2, 30, 20, 30, 20},  // both light blue on the left picture
      {TEAM1, 61, 71, 22, 32},  // the right picture
      {TEAM2, 55, 85, 55, 0},   // the line to gain is not on the half shown
      {TEAM1, 65, 40, 26, 0},
      {TEAM1, 65, 41, 26, 2},
      {TEAM2, 45, 80, 45, 80},
      {TEAM2, 5, 0, 5, 0},
      {TEAM1, 119, 120, 80, 81},
      {TEAM1, 50, 50, 0, 50},  // on the ball it replaces the possession marker
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    POSSESSION = c.side;
    BALLPOSITION = static_cast<int16_t>(c.ball);
    LTG = static_cast<int16_t>(c.ltg);
    fill_pages('#', 0x07);
    DISPLAY_FIELD();
    std::string want(80, '.');
    if (c.marker_column)
      want[static_cast<size_t>(c.marker_column - 1)] = c.side == TEAM1 ? '>' : '<';
    if (c.ltg_column >= 1 && c.ltg_column <= 80) want[static_cast<size_t>(c.ltg_column - 1)] = '^';
    EXPECT_EQ(pieces(7, 1, 80), want);
    const int colour = c.side == TEAM1 ? 0x0C : 0x09;
    for (int col = 1; col <= 80; ++col) {
      if (want[static_cast<size_t>(col - 1)] == '.') continue;
      EXPECT_EQ(attr(col, 7), colour) << col;
    }
    EXPECT_EQ(row(1), std::string(80, '#'));
  }
}

// With the ball beyond the picture's edge (positions 0 and 120) the markers and
// the ball are left out; nothing lands on the scoreboard or anywhere else.
TEST_F(Field, NothingIsDrawnPastTheEdges) {
  for (int ball : {0, 120}) {
    SCOPED_TRACE(ball);
    fill_pages('#', 0x07);
    BALLPOSITION = static_cast<int16_t>(ball);
    LTG = BALLPOSITION;
    DISPLAY_FIELD();
    EXPECT_EQ(row(1), std::string(80, '#'));
    EXPECT_EQ(pieces(7, 1, 80), std::string(80, '.'));
    EXPECT_EQ(pieces(16, 1, 80), std::string(80, '.'));
    EXPECT_EQ(count_chars(BALL), 0);
  }
}

TEST_F(Field, BallTakesTheBackgroundItIsDrawnOn) {
  BALLPOSITION = 35;
  FIELDPOINTER = 1;         // as the last redraw left it
  pf::set_text_attr(0x1F);  // white on blue
  DISPLAY_BALL();
  EXPECT_EQ(chr(35, 16), BALL);
  EXPECT_EQ(attr(35, 16), 0x96);  // blinking brown on blue
  // The cursor stays behind the ball, in the ball's attribute.
  EXPECT_EQ(pf::wherex(), 36);
  EXPECT_EQ(pf::wherey(), 16);
  EXPECT_EQ(pf::text_attr(), 0x96);
}

// The draw with the player's Draw (I formation) against the Eagle, read off
// the tables by hand: offense in the ball's column and behind it, defence
// from the next column on the other side.
TEST_F(Field, FormationsAroundTheBall) {
  OPLAY = 3;  // Draw: I formation
  DPLAY = 1;  // Eagle
  const struct {
    POSSESSION_TYPE side;
    int ball, first;  // first column shown
    const char* rows[9];
  } cases[] = {
      {TEAM2,
       30,
       23,
       {".....r..b.....", "..r...rb......", "......rb......", ".......b......", "r....rrbb...bb",
        ".......b......", "......rb......", "..r...r.......", ".....r..b....."}},
      {TEAM1,
       85,
       40,
       {".....r..b.....", "......rb...b..", "......rb......", "......r.......", "rr...rrbb....b",
        "......r.......", "......rb......", ".......b...b..", ".....r..b....."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    POSSESSION = c.side;
    DEFENDER = c.side == TEAM1 ? TEAM2 : TEAM1;
    BALLPOSITION = static_cast<int16_t>(c.ball);
    LTG = BALLPOSITION;
    DISPLAY_FIELD();
    DISPLAYTEAMS();
    for (int k = 0; k < 9; ++k)
      EXPECT_EQ(pieces(12 + k, c.first, c.first + 13), c.rows[k]) << 12 + k;
    EXPECT_EQ(count_chars(PLAYER), 22);  // eleven a side
    expect_home();
  }
}

TEST_F(Field, OptionFormationsReplaceThePlays) {
  POSSESSION = TEAM2;
  BALLPOSITION = 30;
  OPLAY = 3;  // Draw: I formation, with a back on row 12
  DPLAY = 1;
  TRIPLE = true;  // Power I: none on row 12, one on row 19
  DISPLAY_FIELD();
  DISPLAYTEAMS();
  EXPECT_EQ(pieces(12, 30, 36), ".......");
  EXPECT_EQ(pieces(15, 30, 36), "b......");
  EXPECT_EQ(pieces(19, 30, 36), ".b.....");
  WB = true;  // the wishbone wins over the Power I
  DISPLAY_FIELD();
  DISPLAYTEAMS();
  EXPECT_EQ(pieces(15, 30, 36), "b..b...");
  EXPECT_EQ(pieces(16, 30, 36), "bbb....");
}

// With the ball by the edge, the players who would stand off the screen are
// left out instead of landing wherever the cursor was.
TEST_F(Field, FormationsCutAtTheEdge) {
  POSSESSION = TEAM2;
  BALLPOSITION = 3;  // column 3: the Eagle's deep men would be in columns -4..2
  OPLAY = 3;
  DPLAY = 1;
  DISPLAY_FIELD();
  DISPLAYTEAMS();
  EXPECT_EQ(pieces(16, 1, 10), "rrbb...bb.");
  EXPECT_EQ(count_chars(PLAYER), 11 + 8);  // three of the Eagle's men are off the screen
  for (int r : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22, 23, 24, 25})
    EXPECT_EQ(row(r).find(static_cast<char>(PLAYER)), std::string::npos) << r;
}

TEST_F(Field, Huddles) {
  const struct {
    POSSESSION_TYPE side;
    int ball, first;
  } cases[] = {{TEAM1, 35, 27}, {TEAM2, 35, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    POSSESSION = c.side;
    BALLPOSITION = static_cast<int16_t>(c.ball);
    DISPLAY_FIELD();
    SHOW_HUDDLE();
    const char* middle = c.side == TEAM1 ? "rrr.....*bbb" : "rrr*.....bbb";
    for (int r = 14; r <= 18; ++r)
      EXPECT_EQ(pieces(r, c.first, c.first + 11), r == 16 ? middle : "rr........bb") << r;
    EXPECT_EQ(count_chars(PLAYER), 22);
    expect_home();
  }
}

class FieldFiles : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
  }
  static void write(const char* name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
};

// The pictures are raw bytes: 13, 10 and 26 are cell content like any other;
// a short file gives 26 for every byte past its end.
TEST_F(FieldFiles, ReadAsRawBytes) {
  std::string left(3566, 'x');
  left[0] = 13;
  left[1] = 10;
  left[2] = 26;
  left[3565] = 'z';
  write("Left.Fld", left + "beyond");
  write("Right.Fld", std::string("\x0d\x0a\x1a") + "abc");
  READ_DISPLAY_FILES();
  for (int i = 1; i <= 3566; ++i) ASSERT_EQ(LEFTFIELD[i], static_cast<uint8_t>(left[i - 1])) << i;
  const std::string right_start =
      "\x0d\x0a\x1a"
      "abc";
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(RIGHTFIELD[i], static_cast<uint8_t>(right_start[i - 1]));
  for (int i = 7; i <= 3566; ++i) ASSERT_EQ(RIGHTFIELD[i], 26) << i;
}

TEST_F(FieldFiles, MissingPictureStopsTheProgram) {
  std::filesystem::remove("Right.Fld");
  try {
    READ_DISPLAY_FILES();
    FAIL() << "no error";
  } catch (const pf::RunTimeError& e) {
    EXPECT_EQ(e.code(), pf::ERR_FILE_NOT_FOUND);
  }
}

}  // namespace
