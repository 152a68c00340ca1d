#include "platform/web/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console_look.h"

namespace {

// A page of 25 rows of columns cells, written with text at (row, column), 1-based;
// characters outside ASCII are given as the code page's bytes.
class Page {
 public:
  explicit Page(int columns = 80) : columns_(columns), cells_(25 * columns * 2, 0) {
    for (size_t i = 1; i < cells_.size(); i += 2) cells_[i] = 7;
  }
  Page& put(int row, int column, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
      cells_[((row - 1) * columns_ + column - 1 + i) * 2] = static_cast<uint8_t>(text[i]);
    return *this;
  }
  pf::ScreenReading read() const { return pf::read_screen(cells_.data(), columns_); }

 private:
  int columns_;
  std::vector<uint8_t> cells_;
};

// The scoreboard as the game draws it, the play clock at seconds.
Page scoreboard(const std::string& seconds) {
  Page p;
  p.put(1, 1, "\xC9\xCD GRIDVANE \xCD\xCD\xCD\xCB");
  p.put(2, 1, "\xBA QTR 1    CLOCK 14:57              \xBA  87 Kestrels       \xBA");
  p.put(3, 1,
        "\xBA                     PLAY CLOCK " + seconds +
            " \xBA       0 SCORE      \xBA    SCORE   0        \xBA");
  p.put(4, 1,
        "\xBA"
        "DOWN 1   YARDS TO GO 10            \xBA       3 TIME OUTS  \xBA");
  return p;
}

TEST(ScreenText, ReadsTheScoreboardWithoutThePlayClock) {
  const pf::ScreenReading at25 = scoreboard("25").read();
  EXPECT_EQ(at25.score,
            "GRIDVANE\nQTR 1; 87 Kestrels\n0 SCORE; SCORE; 0\nDOWN 1; YARDS TO GO 10; 3 TIME OUTS");
  EXPECT_EQ(at25.clock, "CLOCK 14:57");
  // The game's clock is apart.
  Page later = scoreboard("25");
  later.put(2, 18, "14:56");
  EXPECT_EQ(later.read().score, at25.score);
  EXPECT_EQ(later.read().clock, "CLOCK 14:56");
  // The play clock's seconds change nothing a reader is told.
  EXPECT_EQ(scoreboard(" 7").read(), at25);
  // The score does.
  Page scored = scoreboard("25");
  scored.put(3, 45, "7");
  EXPECT_NE(scored.read().score, at25.score);
  EXPECT_NE(scored.read().score.find("7 SCORE"), std::string::npos);
}

TEST(ScreenText, ReadsTheMessageLineAlone) {
  Page p = scoreboard("25");
  p.put(6, 1, "7 yard gain.   3");
  p.put(7, 44, "\x12         \x11");  // the field's marks
  const pf::ScreenReading r = p.read();
  EXPECT_EQ(r.message, "7 yard gain.; 3");
  EXPECT_EQ(r.body, "");
}

TEST(ScreenText, ReadsAMenuRowByRowAndLeavesTheFieldOut) {
  Page p;
  p.put(8, 1, std::string(80, '\xDC'));
  p.put(11, 1,
        "\xB3    \xB3   4\xB3"
        "0   \xB3   5\xB3"
        "0   \xBA\xB0\xB0\xB0\xB0G\xB0\xB0\xB0");
  p.put(18, 1, "0  Dive        8  Sweep                PASS Plays  M  Drag");
  p.put(19, 1, "1  QB Keep     9  Reverse            F  Screen");
  EXPECT_EQ(p.read().body, "0 Dive; 8 Sweep; PASS Plays M Drag\n1 QB Keep; 9 Reverse; F Screen");
}

TEST(ScreenText, ReadsAWindowBesideTheField) {
  Page p;
  p.put(9, 1, " Defensive Play: 44                \xB3    \xB3    \xB3");
  p.put(15, 1, " Press any key to continue.        \xB3    \xB3 \xFE\xFE\xFE\xB3");
  EXPECT_EQ(p.read().body, "Defensive Play: 44\nPress any key to continue.");
}

TEST(ScreenText, GivesTheCodePagesLettersAsUnicode) {
  Page p;
  p.put(6, 1, "Caf\x82 \x81");  // é and ü
  EXPECT_EQ(p.read().message, "Caf\xC3\xA9 \xC3\xBC");
}

TEST(ScreenText, ReadsTheNarrowMode) {
  Page p(40);
  p.put(24, 1, "Press any key to continue.");
  EXPECT_EQ(p.read().body, "Press any key to continue.");
  EXPECT_EQ(p.read().score, "");
}

}  // namespace
