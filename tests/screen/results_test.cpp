#include "screen/results.h"

#include <vector>

#include "data/defenses.h"
#include "data/plays.h"
#include "platform/keyboard.h"
#include "tests/screen/screen_kit.h"

namespace {

using namespace screen_kit;

class Results : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    set_up_teams();
    set_up_pictures();
    fill_pages('#', 0x07);
    POSSESSION = TEAM2;
    DEFENDER = TEAM1;
    BALLPOSITION = 45;  // the side window on the left, 30 columns
    LTG = 35;
    DPLAY = 1;  // Eagle
    DEFENSE = 7;
  }
  void call(int play) {
    OPLAY = static_cast<int16_t>(play);
    TEMPOFFSETS = PLAYOFFSETS[OPLAY];
  }
  // Text of columns c1..c2 of screen row r, trailing blanks cut.
  std::string text(int r, int c1, int c2) const {
    std::string s = cells(r, c1, c2);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // The same on the screen as it was last shown (during the last pause).
  std::string shown_text(int r) const {
    std::string s(80, ' ');
    for (int c = 0; c < 80; ++c)
      s[static_cast<size_t>(c)] =
          static_cast<char>(host->presented()[static_cast<size_t>((r - 1) * 160 + c * 2)]);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // A key that arrives once the pause has started.
  void key_later() { key('k', host->now_ms() + 100); }
};

TEST_F(Results, BothCallsAfterTheSnap) {
  call(3);  // Draw
  PASSRUSH = CBBLITZ;
  PASSCOVERAGE = MANTOMAN;
  DSET = SPREAD;
  key_later();
  SELECTIONS();
  const std::vector<std::string> lines = {
      "Offense:   Draw",
      "",
      "Defensive Play: Eagle",
      "Defensive Set:  Spread",
      "Pass Coverage:  Man-To-Man",
      "Pass Rush:  Blitz Around Ends",
      "",
      "Defensive Shift:",
      "   Balanced Defense",
      "Press any key to continue.",
  };
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(text(7 + static_cast<int>(i), 2, 31), lines[i]) << i;
  EXPECT_EQ(text(17, 1, 32), "");
  EXPECT_EQ(attr(2, 7), 0x1F);
  EXPECT_EQ(attr(2, 16), 0x9C);  // the pause's blinking light red on blue
  // The field behind, with both formations around the ball.
  EXPECT_EQ(chr(33, 10), left_char(33));
  EXPECT_EQ(count_chars(PLAYER), 22);
  EXPECT_EQ(pieces(16, 38, 51), "r....rrbb...bb");
  // The side window stays open, background black, and the key stays waiting.
  EXPECT_EQ(pf::window_left(), 2);
  EXPECT_EQ(pf::text_attr(), 0x0F);
  EXPECT_TRUE(pf::key_pressed());
}

TEST_F(Results, OffenseLine) {
  const struct {
    int play;
    bool wb, triple;
    std::vector<std::string> lines;  // from row 7 up to "Defensive Play:"
  } cases[] = {
      {8, false, false, {"Offense:   Pitch Out", ""}},
      {8, false, true, {"Offense:   Power I-", "           QB Pitches", ""}},
      {1, true, false, {"Offense:   Wishbone-", "           Fullback option", ""}},
      {4, true, false, {"Offense:   Wishbone-", "           QB Keep", ""}},
      {13, false, true, {"Offense:   Power I-", "           Slant Pass", ""}},
      {29, false, false, {"Offense:   QB Sneak", ""}},
      {30, false, false, {"Offense:   QB Flop", ""}},
      {31, false, false, {"Offense:   Safety", ""}},
      {32, false, false, {"Offense:   Incomplete", ""}},
      {33, false, false, {"Offense:   Punt", ""}},
      {34, false, false, {"Offense:   Place Kick", ""}},
      // No name and no new line: the defense follows on the next row.
      {26, false, false, {"Offense:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.play);
    fill_pages('#', 0x07);
    call(c.play);
    WB = c.wb;
    TRIPLE = c.triple;
    key_later();
    SELECTIONS();
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(text(7 + static_cast<int>(i), 2, 31), c.lines[i]) << i;
    EXPECT_EQ(text(7 + static_cast<int>(c.lines.size()), 2, 31), "Defensive Play: Eagle");
    pf::read_key();
  }
}

TEST_F(Results, ResultLine) {
  const struct {
    int play, pr;
    bool out_of_bounds;
    const char* row6;
    const char* row7;
  } cases[] = {
      {1, -7, false, "7 yard loss", ""},
      {1, -1, false, "1 yard loss", ""},
      {4, -20, false, "20 yard loss", ""},
      {4, 0, false, "No Gain", ""},
      {13, 1, false, "1 yard gain", ""},
      {13, 12, false, "12 yard gain", ""},
      {25, 100, false, "100 yard gain", ""},
      {31, -2, false, "2 yard loss", ""},
      {7, 5, true, "5 yard gain", "Out of Bounds"},
      // Beyond the ranges: no yards line.
      {1, -25, false, "", ""},
      {25, 101, false, "", ""},
      {1, -25, true, "Out of Bounds", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.play) + " " + std::to_string(c.pr));
    call(c.play);
    PR = static_cast<int16_t>(c.pr);
    OUTOFBOUNDS = c.out_of_bounds;
    CLOCKSTOPPED = false;
    host->clear_tones();
    const uint64_t before = host->now_ms();
    DISPLAY_RESULTS();
    // Whistle (198 ms), then the line for 750 ms.
    EXPECT_EQ(host->now_ms() - before, 198u + 750u);
    EXPECT_EQ(host->tones().front().at_ms, before);
    EXPECT_EQ(host->tones().front().hz, 2800);
    EXPECT_EQ(shown_text(6), c.row6);
    EXPECT_EQ(shown_text(7).substr(0, std::string(c.row7).size()), c.row7);
    EXPECT_EQ(CLOCKSTOPPED, c.out_of_bounds);
    // Then the field is redrawn over the line.
    EXPECT_EQ(chr(1, 6), left_char(1));
    EXPECT_EQ(chr(1, 7), left_char(1));
    EXPECT_EQ(pieces(7, 45, 45), "<");
    expect_home();
  }
}

TEST_F(Results, KicksAndNoDefenseGetNoResultLine) {
  const struct { int play, dplay; } cases[] = {{32, 1}, {33, 1}, {34, 1}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.play);
    fill_pages('#', 0x07);
    call(c.play);
    DPLAY = static_cast<int16_t>(c.dplay);
    PR = 5;
    OUTOFBOUNDS = true;
    CLOCKSTOPPED = false;
    const uint64_t before = host->now_ms();
    DISPLAY_RESULTS();
    EXPECT_EQ(host->now_ms() - before, 198u);  // the whistle only
    EXPECT_FALSE(CLOCKSTOPPED);
    EXPECT_EQ(chr(1, 6), left_char(1));  // the field is redrawn
    EXPECT_EQ(pieces(16, 45, 45), "*");
  }
}

}  // namespace
