// What the frame writer sends for a change of the console page: only the
// changed cells, one sequence for a change of look, nothing for a blank's
// unseen foreground, no cursor move while the cursor is hidden.
#include "platform/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <string>

namespace {

using pf::term::CursorState;
using pf::term::FrameWriter;
using pf::term::join_sgr;
using pf::term::Palette;
using pf::term::Sequences;

constexpr int COLUMNS = 80;
constexpr CursorState HIDDEN{false, 1, 1};

// An xterm-like description, spelt as terminfo would give it.
Sequences ansi() {
  Sequences s;
  s.move_to = [](int r, int c) {
    return "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
  };
  s.forward = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
  s.to_column = [](int c) { return "\x1b[" + std::to_string(c + 1) + "G"; };
  s.to_row = [](int r) { return "\x1b[" + std::to_string(r + 1) + "d"; };
  s.line_start = "\r";
  s.line_down = "\n";
  for (int c = 0; c < 16; ++c) {
    s.foreground[c] = "\x1b[38;5;" + std::to_string(16 + c) + "m";
    s.background[c] = "\x1b[48;5;" + std::to_string(16 + c) + "m";
  }
  s.reset = "\x1b(B\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  s.clear = "\x1b[H\x1b[2J";
  s.hide_cursor = "\x1b[?25l";
  s.show_cursor = "\x1b[?25h";
  return s;
}

struct Page {
  std::array<uint8_t, 25 * COLUMNS * 2> bytes{};
  explicit Page(uint8_t attr) {
    for (size_t i = 0; i < bytes.size(); i += 2) {
      bytes[i] = ' ';
      bytes[i + 1] = attr;
    }
  }
  void put(int row, int column, std::string_view text, uint8_t attr) {
    for (char ch : text) {
      const size_t i = static_cast<size_t>(((row - 1) * COLUMNS + column - 1) * 2);
      bytes[i] = static_cast<uint8_t>(ch);
      bytes[i + 1] = attr;
      ++column;
    }
  }
};

class FrameWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
  // The bytes of the next frame, given its changes as the terminal's screen does.
  std::string send(const uint8_t* page, int columns, CursorState cursor = HIDDEN) {
    std::string out;
    writer.frame(page, columns, tracker.compare({page, columns}), cursor, &out);
    tracker.shown();
    return out;
  }
  std::string send(const Page& page, CursorState cursor = HIDDEN) {
    return send(page.bytes.data(), COLUMNS, cursor);
  }
  FrameWriter writer{ansi(), Palette::SIXTEEN};
  pf::ScreenTracker tracker;
};

TEST(JoinSgr, RunsOfSgrBecomeOneAndOtherBytesStay) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\x1b[38;5;16m\x1b[48;5;19m", "\x1b[38;5;16;48;5;19m"},
      {"\x1b(B\x1b[m\x1b[1m\x1b[31m", "\x1b(B\x1b[0;1;31m"},  // ESC [ m is a reset
      {"\x1b[m", "\x1b[m"},                                   // alone, as spelt
      {"\x1b[m\x0f\x1b[1m", "\x1b[m\x0f\x1b[1m"},             // not next to each other
      {"\x1b[?25l\x1b[1m", "\x1b[?25l\x1b[1m"},               // not SGR
      {"ab\x1b[", "ab\x1b["},
  };
  for (const Case& c : cases) EXPECT_EQ(join_sgr(c.in), c.out);
}

TEST_F(FrameWriterTest, AnUnchangedFrameSendsNothingAndAOneCellChangeLittle) {
  Page page(0x17);
  page.put(3, 34, "25", 0x1F);
  send(page);
  EXPECT_EQ(send(page), "");
  // A play-clock tick: the cursor to the cell and the digit, in the look in force.
  page.put(3, 35, "4", 0x1F);
  EXPECT_EQ(send(page), "\x1b[3;35H4");
}

TEST_F(FrameWriterTest, AChangeOfLookIsOneSequenceAndOnlyWhatChanges) {
  Page page(0x07);
  send(page);
  page.put(1, 1, "A", 0x1E);  // yellow on blue: both change
  page.put(1, 2, "B", 0x14);  // red on blue: the foreground only
  EXPECT_EQ(send(page), "\x1b[1;1H\x1b[38;5;30;48;5;17mA\x1b[38;5;20mB");
}

TEST_F(FrameWriterTest, BlanksKeepTheForegroundInForce) {
  Page page(0x22);  // the field: green on green
  send(page);
  // Markers and lines with blanks between: no colour for the blanks.
  page.put(10, 1, "\xb3  \xb3", 0x2F);
  page.put(10, 5, "  ", 0x27);
  EXPECT_EQ(send(page), "\x1b[10;1H\x1b[38;5;31m\u2502  \u2502");
}

TEST_F(FrameWriterTest, ShortGapsAreWrittenAgainAndLongOnesSkipped) {
  Page page(0x07);
  page.put(5, 1, "abcdefghijklmnopqrstuvwxyz", 0x07);
  send(page);
  page.put(5, 1, "A", 0x07);
  page.put(5, 4, "D", 0x07);   // two cells between: shorter to write them again
  page.put(5, 20, "T", 0x07);  // fifteen between: a move to the column
  EXPECT_EQ(send(page), "\x1b[5;1HAbcD\x1b[20GT");
}

TEST_F(FrameWriterTest, TheCursorTakesTheShortestWay) {
  Page page(0x07);
  page.put(1, 1, "x", 0x07);
  send(page);
  page.put(1, 1, "ab", 0x07);   // from the home position: no move
  page.put(2, 1, "c", 0x07);    // the start of the next row
  page.put(2, 60, "d", 0x07);   // a column of the same row
  page.put(20, 61, "e", 0x07);  // a row of the same column
  page.put(21, 5, "g", 0x07);   // the next row's start, then right
  page.put(23, 9, "h", 0x07);   // anywhere else
  EXPECT_EQ(send(page), "\x1b[1;1Hab\r\nc\x1b[60Gd\x1b[20de\r\n\x1b[4Cg\x1b[23;9Hh");
}

TEST_F(FrameWriterTest, TheHiddenCursorStaysWhereTheLastCellLeftIt) {
  Page page(0x07);
  send(page, {true, 1, 25});
  page.put(2, 2, "x", 0x07);
  // Hidden first, then the cell, and no move after it.
  EXPECT_EQ(send(page, HIDDEN), "\x1b[?25l\x1b[2;2H\x1b[38;5;23mx");
  // Shown again: moved to its cell, then shown.
  EXPECT_EQ(send(page, {true, 10, 20}), "\x1b[20;10H\x1b[?25h");
}

TEST_F(FrameWriterTest, AttributesGoOffWithOneReset) {
  Page page(0x07);
  page.put(24, 1, "Press", 0x8C);  // blinking light red
  send(page);
  page.put(24, 1, "Press", 0x07);
  EXPECT_EQ(send(page), "\x1b[24;1H\x1b(B\x1b[0;38;5;23;48;5;16mPress");
}

TEST_F(FrameWriterTest, FortyColumnCellsAreTwoColumnsWide) {
  std::array<uint8_t, 25 * 40 * 2> page{};
  for (size_t i = 0; i < page.size(); i += 2) page[i + 1] = 0x07;
  send(page.data(), 40);
  page[(7 * 40 + 12) * 2] = 'G';
  page[(7 * 40 + 12) * 2 + 1] = 0x0C;
  EXPECT_EQ(send(page.data(), 40), "\x1b[8;25H\x1b[38;5;28m\uff27");
}

TEST_F(FrameWriterTest, AfterAClearEveryCellIsSentWhateverChanged) {
  Page page(0x07);
  page.put(4, 2, "Hi", 0x1F);
  page.put(25, 80, "Z", 0x07);
  send(page);
  writer.invalidate();  // the terminal was cleared: its cells are blank now
  const std::string out = send(page);
  EXPECT_EQ(out.find("\x1b(B\x1b[m\x1b[H\x1b[2J"), out.find("\x1b[?25l") + 6)
      << "the cursor hidden, then the screen cleared";
  // Every cell written again, though none changed since the last frame.
  EXPECT_GE(out.size(), 25u * COLUMNS);
  EXPECT_NE(out.find("Hi"), std::string::npos);
  EXPECT_NE(out.find("Z"), std::string::npos);
}

TEST(FrameWriterCorner, TheBottomRightCellNeverScrollsTheScreen) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  Page page(0x07);
  page.put(25, 80, "Z", 0x07);
  for (bool margins : {true, false}) {
    Sequences s = ansi();
    s.scrolls_at_corner = true;
    if (margins) {
      s.wrap_off = "\x1b[?7l";
      s.wrap_on = "\x1b[?7h";
    }
    FrameWriter writer(s, Palette::NONE);
    std::string out;
    writer.frame(page.bytes.data(), COLUMNS, pf::ScreenChanges{}, HIDDEN, &out);
    const size_t z = out.find('Z');
    if (margins) {
      ASSERT_NE(z, std::string::npos);
      EXPECT_EQ(out.substr(z - 5, 11), "\x1b[?7lZ\x1b[?7h");
    } else {
      EXPECT_EQ(z, std::string::npos) << "left out rather than scroll";
    }
  }
}

}  // namespace
