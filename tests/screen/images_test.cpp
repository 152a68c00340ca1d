// The shipped screen pictures: built from their text, laid out on the field's
// scale, and read by the game from its folder.
#include <fstream>
#include <iterator>

#include "screen/field.h"
#include "screen/image_source.h"
#include "screen/scoreboard.h"
#include "tests/testkit.h"

namespace {

constexpr uint8_t GOAL_LINE = 186;  // a double vertical line
constexpr uint8_t YARD_LINE = 179;  // a single vertical line
constexpr int FIRST_FIELD_ROW = 9;  // between the sidelines on rows 8 and 24
constexpr int LAST_FIELD_ROW = 23;

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string shipped(const char* name) { return read_bytes(source_dir() / "assets" / name); }

// A cell of a field picture, by screen column and row (rows 6 to 25).
struct FieldCell {
  uint8_t ch, attr;
  bool operator==(const FieldCell&) const = default;
};
FieldCell field_cell(const std::string& picture, int column, int row) {
  const size_t at = static_cast<size_t>(160 * (row - 6) + 2 * (column - 1));
  return {static_cast<uint8_t>(picture[at]), static_cast<uint8_t>(picture[at + 1])};
}
int background(const FieldCell& cell) { return (cell.attr >> 4) & 7; }

TEST(ScreenImages, ShippedFilesAreWhatTheirTextBuilds) {
  for (const img::ScreenImage& image : img::SCREEN_IMAGES) {
    const std::vector<uint8_t> built = img::build_image(shipped(image.source));
    const std::string bytes = shipped(image.file);
    EXPECT_EQ(std::string(built.begin(), built.end()), bytes)
        << image.file << " differs from what " << image.source
        << " builds: run make_images and commit both";
  }
}

TEST(ScreenImages, Sizes) {
  EXPECT_EQ(shipped("Left.Fld").size(), 3566u);
  EXPECT_EQ(shipped("Right.Fld").size(), 3566u);
  EXPECT_EQ(shipped("ScoreBd").size(), 800u);
}

TEST(ScreenImages, GoalLinesAndMidfieldStandOnTheirColumns) {
  const std::string left = shipped("Left.Fld");
  const std::string right = shipped("Right.Fld");
  for (int row = FIRST_FIELD_ROW; row <= LAST_FIELD_ROW; ++row) {
    SCOPED_TRACE(row);
    // Position 10 in column 10 of the left half, 110 in column 71 of the right.
    EXPECT_EQ(field_cell(left, 10, row).ch, GOAL_LINE);
    EXPECT_EQ(field_cell(right, 71, row).ch, GOAL_LINE);
    // Midfield, position 60: column 60 on the left, column 21 on the right.
    EXPECT_EQ(field_cell(left, 60, row).ch, YARD_LINE);
    EXPECT_EQ(field_cell(right, 21, row).ch, YARD_LINE);
    // The end zones behind the goal lines have their own colour, the field another.
    const int grass = background(field_cell(left, 12, row));
    for (int column = 1; column <= 9; ++column)
      EXPECT_NE(background(field_cell(left, column, row)), grass) << column;
    for (int column = 72; column <= 80; ++column)
      EXPECT_NE(background(field_cell(right, column, row)), grass) << column;
    EXPECT_NE(background(field_cell(left, 1, row)), background(field_cell(right, 80, row)));
  }
}

TEST(ScreenImages, YardLinesEveryFiveYardsAndNumbersEveryTen) {
  const std::string left = shipped("Left.Fld");
  for (int position = 15; position <= 80; position += 5)
    EXPECT_EQ(field_cell(left, position, 16).ch, YARD_LINE) << position;
  for (int position = 11; position <= 79; ++position) {
    if (position % 5 == 0) continue;
    EXPECT_NE(field_cell(left, position, 16).ch, YARD_LINE) << position;
  }
  // The numbers straddle their lines: "5" and "0" beside midfield.
  bool midfield_number = false;
  for (int row = FIRST_FIELD_ROW; row <= LAST_FIELD_ROW; ++row)
    midfield_number |= field_cell(left, 59, row).ch == '5' && field_cell(left, 61, row).ch == '0';
  EXPECT_TRUE(midfield_number);
}

// Both halves draw the same field: where they overlap (positions 40 to 80)
// each position looks the same in both. The edge columns are left out, where a
// number that straddles a line is cut off by the edge of one picture.
TEST(ScreenImages, BothHalvesAgreeWhereTheyOverlap) {
  const std::string left = shipped("Left.Fld");
  const std::string right = shipped("Right.Fld");
  for (int row = 6; row <= 25; ++row)
    for (int position = 42; position <= 78; ++position)
      EXPECT_EQ(field_cell(left, position, row), field_cell(right, position - 39, row))
          << "position " << position << " row " << row;
}

// Row 6 is the message line, cleared in white on black; row 7 carries the
// markers, drawn on black. The pictures leave both blank black so that
// nothing of theirs is cut by what the game writes there.
TEST(ScreenImages, MessageLineAndMarkerRowAreBlankBlack) {
  for (const char* name : {"Left.Fld", "Right.Fld"}) {
    const std::string picture = shipped(name);
    for (int row : {6, 7})
      for (int column = 1; column <= 80; ++column)
        EXPECT_EQ(field_cell(picture, column, row), (FieldCell{' ', 0x0F}))
            << name << " column " << column << " row " << row;
  }
}

TEST(ScreenImages, TimeOutCellsHoldThree) {
  const std::string board = shipped("ScoreBd");
  // Bytes 569 and 621, counted from 1: row 4, columns 45 and 71.
  EXPECT_EQ(board[568], '3');
  EXPECT_EQ(board[620], '3');
}

// Every value cell already has the attribute the game writes it in, so a
// value written later never changes the look of the board around it, and
// the cell after each value is blank so no label runs into it.
TEST(ScreenImages, ScoreboardValueCellsKeepTheGamesColours) {
  const std::string board = shipped("ScoreBd");
  auto attr = [&](int column, int row) {
    return static_cast<uint8_t>(board[static_cast<size_t>(160 * (row - 1) + 2 * (column - 1) + 1)]);
  };
  auto ch = [&](int column, int row) {
    return board[static_cast<size_t>(160 * (row - 1) + 2 * (column - 1))];
  };
  struct Cells {
    int row, first, last;
    uint8_t attr;
  };
  for (const Cells& v : {Cells{2, 7, 7, 0x0E}, Cells{2, 18, 22, 0x0E}, Cells{2, 40, 52, 0x4F},
                         Cells{2, 65, 77, 0x1F}, Cells{3, 34, 35, 0x0F}, Cells{3, 43, 45, 0x0F},
                         Cells{3, 69, 71, 0x0F}, Cells{4, 7, 7, 0x0E}, Cells{4, 23, 24, 0x09}}) {
    for (int column = v.first; column <= v.last; ++column)
      EXPECT_EQ(attr(column, v.row), v.attr) << "row " << v.row << " column " << column;
    EXPECT_EQ(ch(v.last + 1, v.row), ' ') << "row " << v.row << " after column " << v.last;
  }
}

TEST(ScreenImageSource, RejectsFaultyText) {
  const std::string row(80, 'x');
  const std::string colours = "|" + std::string(80, 'a') + "|\n";
  const std::string good = "size 160\ncolour a 1F\ncharacters\n|" + row + "|\ncolours\n" + colours;
  EXPECT_EQ(img::build_image(good).size(), 160u);
  for (const std::string& bad : {
           "size 160\ncolour a 1F\ncharacters\n|" + row + "x|\ncolours\n" + colours,  // 81 cells
           "size 160\ncolour a 1F\ncharacters\n|" + row + "|\ncolours\n",             // no colours
           "size 160\ncolour b 1F\ncharacters\n|" + row + "|\ncolours\n" +
               colours,  // unknown letter
           "size 200\ncolour a 1F\ncharacters\n|" + row + "|\ncolours\n" +
               colours,  // short, no fill
           "size 100\ncolour a 1F\ncharacters\n|" + row + "|\ncolours\n" + colours,  // too big
           "colour a 1F\ncharacters\n|" + row + "|\ncolours\n" + colours,            // no size
           "size 160\ncolour a 1F\ncharacters\n|" + std::string(79, 'x') +
               "\xE2\x82\xAC|\ncolours\n" + colours,  // the euro sign is not in code page 437
       }) {
    EXPECT_THROW(img::build_image(bad), img::SourceError) << bad.substr(0, 60);
  }
}

TEST(ScreenImageSource, CodePageCharactersAndFill) {
  // Box, block and marker characters map to their bytes; the fill pads the rest.
  std::string row = "║│▄▀►◄↨■·";
  row += std::string(80 - 9, ' ');
  const std::string text = "size 165\nfill 20 07\ncolour a 2F\ncharacters\n|" + row +
                           "|  a note\ncolours\n|" + std::string(80, 'a') + "|\n";
  const std::vector<uint8_t> bytes = img::build_image(text);
  ASSERT_EQ(bytes.size(), 165u);
  const std::vector<uint8_t> first{186,  0x2F, 179,  0x2F, 220,  0x2F, 223,  0x2F, 16,
                                   0x2F, 17,   0x2F, 23,   0x2F, 254,  0x2F, 250};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17), first);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 160, bytes.end()),
            (std::vector<uint8_t>{0x20, 0x07, 0x20, 0x07, 0x20}));
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(img::cp437_byte(img::cp437_glyph(static_cast<uint8_t>(b))), b) << b;
}

// The game reads the pictures from its folder and shows them where they belong.
class ScreenImagesInGame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    TMOFFSET[TEAM1].TEAMNAME = "Ironclads";
    TMOFFSET[TEAM1].TEAMCOLOR = 12;
    TMOFFSET[TEAM1].BALLMARKER = 16;
    TMOFFSET[TEAM2].TEAMNAME = "Kestrels";
    TMOFFSET[TEAM2].TEAMCOLOR = 9;
    TMOFFSET[TEAM2].BALLMARKER = 17;
    READ_DISPLAY_FILES();
    INITIALIZE_SCOREBOARD();
  }
};

TEST_F(ScreenImagesInGame, ScoreboardAndBothHalvesShowFromTheGameFolder) {
  EXPECT_EQ(CTO(), '3');
  EXPECT_EQ(PTO(), '3');
  EXPECT_EQ(cells(2, 40, 48), "Ironclads");
  EXPECT_EQ(cells(2, 65, 72), "Kestrels");

  const std::string left = shipped("Left.Fld");
  POSSESSION = TEAM2;
  BALLPOSITION = 35;
  LTG = 25;
  DISPLAY_FIELD();
  EXPECT_EQ(chr(10, 12), GOAL_LINE);
  EXPECT_EQ(chr(60, 12), YARD_LINE);
  EXPECT_EQ(attr(5, 12), static_cast<uint8_t>(left[160 * 6 + 2 * 4 + 1]));
  EXPECT_EQ(chr(35, 7), 17);  // possession marker
  EXPECT_EQ(chr(25, 7), 23);  // line to gain
  EXPECT_EQ(chr(35, 16), 233);

  POSSESSION = TEAM1;
  BALLPOSITION = 85;
  LTG = 95;
  DISPLAY_FIELD();
  EXPECT_EQ(chr(71, 12), GOAL_LINE);
  EXPECT_EQ(chr(21, 12), YARD_LINE);
  EXPECT_EQ(chr(46, 7), 16);
  EXPECT_EQ(chr(56, 7), 23);
  // The scoreboard stays as it was.
  EXPECT_EQ(CTO(), '3');
  EXPECT_EQ(cells(2, 40, 48), "Ironclads");
}

}  // namespace
