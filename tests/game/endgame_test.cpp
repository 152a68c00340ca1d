#include "game/endgame.h"

#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "platform/random.h"
#include "tests/testkit.h"

namespace {

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EndGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // 5 March 1990, so the record's date is known.
    host = std::make_unique<pf::HeadlessBackend>(pf::TimeOfDay{12, 0, 0, 0}, pf::Date{1990, 3, 5});
    pf::set_backend(host.get());
    enter_game_folder();
    std::filesystem::remove("Record");
    TMOFFSET[TEAM1].TEAMNAME = "86 Ironclads";
    TMOFFSET[TEAM2].TEAMNAME = "86 Gulls";
  }
  void score(POSSESSION_TYPE team, std::array<int16_t, 4> quarters) {
    int16_t total = 0;
    for (int q = 1; q <= 4; ++q) total = static_cast<int16_t>(total + quarters[q - 1]);
    for (int q = 1; q <= 4; ++q) TMOFFSET[team].SCORE[q] = quarters[q - 1];
    TMOFFSET[team].SCORE[5] = total;
  }
  // Finds the screen row that starts with text, or 0.
  int row_starting(const std::string& text) {
    for (int r = 1; r <= 25; ++r)
      if (row(r).rfind(text, 0) == 0) return r;
    return 0;
  }
};

TEST_F(EndGameTest, RecordBlockHasTheDateScoresAndStatistics) {
  score(TEAM1, {7, 3, 0, 14});
  score(TEAM2, {0, 10, 7, 0});
  TMOFFSET[TEAM1].STATS[2] = 120;
  TMOFFSET[TEAM1].STATS[9] = -4;
  TMOFFSET[TEAM2].STATS[1] = 31;
  keys("x", 1000);
  END_GAME();

  std::istringstream record(read_file("Record"));
  std::string line;
  std::getline(record, line);
  EXPECT_EQ(line, "");
  std::getline(record, line);
  EXPECT_EQ(line, "\r 3/ 5/1990");
  std::getline(record, line);
  EXPECT_EQ(line, " 86 Ironclads    7  3  0 14 24");
  std::getline(record, line);
  EXPECT_EQ(line, "     86 Gulls    0 10  7  0 17");
  std::getline(record, line);
  EXPECT_EQ(line, "                        Game Statistics");
  std::getline(record, line);
  EXPECT_EQ(line, "                   86 Ironclads      86 Gulls");
  std::getline(record, line);
  EXPECT_EQ(line, "        Total Rushes      0            31");
  std::getline(record, line);
  EXPECT_EQ(line, "       Rushing Yards    120             0");
  for (int k = 3; k <= 16; ++k) std::getline(record, line);
  std::getline(record, line);
  // Total yards are rushing plus passing yards, also when passing lost yards.
  EXPECT_EQ(line, "         Total Yards    116             0");
  std::getline(record, line);
  EXPECT_EQ(line, "");
  EXPECT_FALSE(std::getline(record, line));
  EXPECT_EQ(TMOFFSET[TEAM1].STATS[17], 116);
}

TEST_F(EndGameTest, AnExistingRecordIsKeptAndAppendedTo) {
  { std::ofstream("Record") << "earlier game\n"; }
  keys("x", 1000);
  END_GAME();
  const std::string record = read_file("Record");
  EXPECT_EQ(record.rfind("earlier game\n", 0), 0u);
  EXPECT_NE(record.find("Game Statistics"), std::string::npos);
}

struct Verdict {
  std::array<int16_t, 4> player, computer;
  const char* last_row;
};

class VerdictTest : public EndGameTest, public ::testing::WithParamInterface<Verdict> {};

// The end screen is taller than the screen, so its first lines (the verdict
// among them) have scrolled away when the key is awaited.
TEST_P(VerdictTest, VerdictFinalScoreAndClosingRemark) {
  const Verdict& v = GetParam();
  score(TEAM2, v.player);
  score(TEAM1, v.computer);
  keys("x", 1000);
  seed_for_next(24, 0);  // the first remark, which ends no line
  END_GAME();
  EXPECT_EQ(row(1).substr(0, 20), "The final Score was:");
  EXPECT_EQ(row_starting("         Total Yards"), 23);
  EXPECT_EQ(row(25).substr(0, std::string(v.last_row).size() + 1), std::string(v.last_row) + " ");
}

INSTANTIATE_TEST_SUITE_P(
    Scores, VerdictTest,
    ::testing::Values(Verdict{{7, 0, 0, 0}, {3, 0, 0, 0}, ""},
                      Verdict{{7, 0, 0, 0}, {7, 0, 0, 0}, ""},
                      Verdict{{0, 0, 0, 0}, {3, 0, 0, 0}, "Next time, ask my dog for help."},
                      Verdict{{0, 0, 0, 0}, {30, 30, 30, 11}, "Next time, ask my dog for help."}));

TEST_F(EndGameTest, FinalScoreLine) {
  score(TEAM2, {0, 10, 7, 0});
  score(TEAM1, {7, 3, 0, 14});
  keys("x", 1000);
  END_GAME();
  const int final_score = row_starting("The final Score was:");
  ASSERT_GT(final_score, 0);
  EXPECT_EQ(row(final_score + 1).substr(0, 32), "86 Gulls  17,  86 Ironclads  24 ");
}

}  // namespace
