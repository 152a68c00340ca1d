#include "game/endgame.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/platform/failing_disk.h"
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

struct Remark {
  int number;                          // 1..24
  int total_row;                       // where "Total Yards" ends up
  std::vector<std::string> last_rows;  // the rows after it, up to row 25
  uint64_t pause_ms;
};

class RemarkTest : public EndGameTest, public ::testing::WithParamInterface<Remark> {};

// Each closing remark with its own line ends and pause: a line end scrolls
// the table up one row.
TEST_P(RemarkTest, LineEndsAndPauses) {
  const Remark& r = GetParam();
  score(TEAM2, {0, 0, 0, 0});
  score(TEAM1, {3, 0, 0, 0});
  // The first look for a key comes after the remark and its pause.
  std::optional<uint64_t> asked_at;
  host->set_key_source([&](uint64_t now) -> std::optional<int> {
    if (!asked_at) asked_at = now;
    if (now < *asked_at + 1000) return std::nullopt;
    return 'x';
  });
  seed_for_next(24, r.number - 1);
  const uint64_t start = host->now_ms();
  END_GAME();
  ASSERT_TRUE(asked_at);
  EXPECT_EQ(*asked_at - start, r.pause_ms);
  EXPECT_EQ(row_starting("         Total Yards"), r.total_row);
  for (size_t i = 0; i < r.last_rows.size(); ++i) {
    const std::string& text = r.last_rows[i];
    const int at = r.total_row + 1 + static_cast<int>(i);
    EXPECT_EQ(row(at), text + std::string(80 - text.size(), ' ')) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Remarks, RemarkTest,
    ::testing::Values(
        Remark{1, 23, {"", "Next time, ask my dog for help."}, 0},
        Remark{4,
               22,
               {"", "If your brain were placed on the edge of a razor blade",
                "it would look like a BB on a runway."},
               0},
        Remark{7, 22, {"", "Never pick your nose, because your head will cave in.", ""}, 0},
        Remark{16,
               22,
               {"", "Stick to watching football on TV...",
                "If you can figure out the dials, that is."},
               50},
        Remark{
            17, 23, {"", "If you knew any less about football, you could be a sportscaster."}, 0},
        Remark{19,
               22,
               {"", "If you belonged to me, I'd trade you in for a dog...", "and shoot the dog."},
               100},
        Remark{21, 21, {"", "Try a game at your intellectual level,", "like Old Maid.", ""}, 500}));

// A name of 13 characters fills its column of the record.
TEST_F(EndGameTest, ThirteenCharacterNameFillsItsColumn) {
  TMOFFSET[TEAM1].TEAMNAME = "88 Steamboats";
  keys("x", 1000);
  END_GAME();
  std::istringstream record(read_file("Record"));
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(record, line);
  EXPECT_EQ(line, "88 Steamboats    0  0  0  0  0");
  for (int i = 0; i < 3; ++i) std::getline(record, line);
  EXPECT_EQ(line, "                  88 Steamboats      86 Gulls");
}

// A record that cannot be written: the statistics are shown with the error
// under them until a key is pressed, the record keeps the earlier games
// untouched, and the error then ends the program with the final score in it.
TEST_F(EndGameTest, ARecordThatCannotBeWrittenIsShownUnderTheStatistics) {
  const struct {
    const char* what;
    bool full_disk;  // otherwise "Record" is a folder
    bool player_lost;
  } cases[] = {
      {"full disk, the player won", true, false},
      {"full disk, the player lost", true, true},
      {"a folder named Record", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("Record");
    if (c.full_disk)
      std::ofstream("Record") << "earlier game\n";
    else
      std::filesystem::create_directory("Record");
    score(TEAM2,
          c.player_lost ? std::array<int16_t, 4>{0, 3, 0, 0} : std::array<int16_t, 4>{7, 0, 6, 0});
    score(TEAM1, {0, 7, 0, 3});
    seed_for_next(24, 0);  // a remark that ends no line
    const uint64_t key_at = host->now_ms() + 5000;
    keys("x", key_at);
    std::optional<FailingDisk> disk;
    if (c.full_disk) disk.emplace(96, ENOSPC);
    const std::string reason =
        c.full_disk ? "run-time error 101: cannot write \"Record\": No space left on device"
                    : "run-time error 5: cannot open \"Record\": Is a directory";
    const std::string result =
        TMOFFSET[TEAM2].TEAMNAME + " " + std::to_string(TMOFFSET[TEAM2].SCORE[5]) + ", " +
        TMOFFSET[TEAM1].TEAMNAME + " " + std::to_string(TMOFFSET[TEAM1].SCORE[5]);
    try {
      END_GAME();
      ADD_FAILURE() << "no error";
    } catch (const pf::RunTimeError& error) {
      EXPECT_EQ(error.code(), c.full_disk ? pf::ERR_DISK_WRITE : pf::ERR_ACCESS_DENIED);
      EXPECT_EQ(std::string(error.what()), reason + "; final score " + result);
    }
    // It waited for the key with the error in view.
    EXPECT_GE(host->now_ms(), key_at);
    EXPECT_EQ(row(25), reason + std::string(80 - reason.size(), ' '));
    EXPECT_EQ(attr(1, 25), 0x0C);
    const int total = row_starting("         Total Yards");
    EXPECT_EQ(total, c.player_lost ? 22 : 23);
    if (c.player_lost) {
      EXPECT_EQ(row(24).substr(0, 31), "Next time, ask my dog for help.");
    }
    if (c.full_disk) {
      EXPECT_EQ(read_file("Record"), "earlier game\n");
    }
    disk.reset();
  }
}

}  // namespace
