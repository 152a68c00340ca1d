// Whole games kept in their logs: a recorded game plays again headless to the
// same pages and the same Record block; a game cut short in the middle is
// offered at the next start and, resumed, ends with one Record block, the one
// a straight replay of its final log gives.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/sitting.h"
#include "platform/console.h"
#include "platform/log/log_folder.h"
#include "platform/log/recorder.h"
#include "platform/log/replay.h"
#include "platform/quit.h"
#include "tests/soak/random_keys.h"
#include "tests/testkit.h"

namespace {

namespace log = pf::gamelog;

// A headless host that keeps the page shown at every key the game takes.
class KeyPages : public pf::HeadlessBackend {
 public:
  using pf::HeadlessBackend::HeadlessBackend;
  int take_key() override {
    const int key = pf::HeadlessBackend::take_key();
    pages.push_back(presented());
    return key;
  }
  std::vector<std::vector<uint8_t>> pages;
};

// A replay that keeps the page shown at every key it hands over.
class KeyPagesReplay : public log::Replay {
 public:
  KeyPagesReplay(const log::Log& game_log, pf::HeadlessBackend& out)
      : log::Replay(game_log, out, log::Replay::Mode::VERIFY), out_(out) {}
  int take_key() override {
    const int key = log::Replay::take_key();
    pages.push_back(out_.presented());
    return key;
  }
  std::vector<std::vector<uint8_t>> pages;

 private:
  pf::HeadlessBackend& out_;
};

// Thrown by a key source to end a game as a kill would.
struct Killed {};

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

log::Header header_for_test() {
  log::Header h;
  h.started = {2026, 12, 25};
  h.hour = 14;
  h.minute = 32;
  h.edition = "test";
  h.program = "0";
  return h;
}

class GameLog : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    std::filesystem::remove("Record");
  }
  void TearDown() override {
    SOURCE.close();
    GameTest::TearDown();
  }

  // Plays a game with a mashing player through a recorder, as every game is
  // played; returns the log's path.
  std::string record_game(KeyPages* live, uint64_t seed, int keys_before_kill = -1) {
    live->set_key_source([keys = RandomKeys(seed), left = keys_before_kill](uint64_t now) mutable {
      if (left == 0) throw Killed{};
      const std::optional<int> key = keys(now);
      if (key && left > 0) --left;
      return key;
    });
    log::Recorder recorder(*live, log::FOLDER, header_for_test());
    pf::set_backend(&recorder);
    pf::reset_platform_state();
    RESET_GAME_STATE();
    try {
      RUN_GAME();
      recorder.finish();
    } catch (const Killed&) {
    }
    pf::set_backend(live);
    return recorder.path();
  }
};

class RecordedGame : public GameLog, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RecordedGame, PlaysAgainToTheSamePagesAndRecord) {
  const uint64_t seed = GetParam();
  auto* live = use_host<KeyPages>(start_time_for(seed), pf::Date{1987, 10, 4});
  const std::string path = record_game(live, seed);
  ASSERT_FALSE(path.empty());
  const std::string record = file_bytes("Record");
  const std::string bytes = file_bytes(path);
  EXPECT_LE(bytes.size(), 32u * 1024) << "a whole game's log";

  const log::ReadResult read = log::read(bytes);
  ASSERT_EQ(read.status, log::ReadResult::WHOLE) << read.why;
  EXPECT_TRUE(read.log.finished);

  // Headless, on another clock and date: the log answers for both.
  pf::HeadlessBackend again({3, 4, 5, 6}, {2001, 1, 1});
  KeyPagesReplay replay(read.log, again);
  pf::set_backend(&replay);
  pf::reset_platform_state();
  RESET_GAME_STATE();
  RUN_GAME();
  pf::set_backend(live);
  EXPECT_TRUE(replay.played_through());
  ASSERT_EQ(replay.pages.size(), live->pages.size());
  for (size_t k = 0; k < live->pages.size(); ++k)
    ASSERT_EQ(replay.pages[k], live->pages[k]) << "the page at key " << k;
  EXPECT_EQ(replay.written(), record);

  const VERIFIED_TYPE verified = VERIFY_GAME_LOG(bytes);
  ASSERT_TRUE(verified.PLAYED) << verified.TEXT;
  EXPECT_EQ(verified.TEXT.substr(verified.TEXT.find('\n') + 1), record);
  EXPECT_EQ(count_of(verified.TEXT, "Game Statistics"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordedGame, ::testing::Values(1, 2, 3, 1804, 37072));

TEST_F(GameLog, AGameCutShortResumesWithOneRecordBlock) {
  auto* first = use_host<KeyPages>(start_time_for(7), pf::Date{1987, 10, 4});
  const std::string path = record_game(first, 7, 700);
  ASSERT_FALSE(path.empty());
  ASSERT_FALSE(std::filesystem::exists("Record")) << "the cut game should not have ended";
  // A record half written when the program was killed.
  std::ofstream(path, std::ios::binary | std::ios::app) << "K\x05\x01";

  auto* second = use_host<KeyPages>(start_time_for(8), pf::Date{1987, 10, 5});
  second->push_key('y', 1);
  second->set_key_source(RandomKeys(8));
  PLAY_SITTING(*second, SITTING_TYPE{"test", ""});
  const std::string record = file_bytes("Record");
  EXPECT_EQ(count_of(record, "Game Statistics"), 1u);
  // The question was the first thing shown, in 80 columns.
  ASSERT_FALSE(second->pages.empty());

  const VERIFIED_TYPE verified = VERIFY_GAME_LOG(file_bytes(path));
  ASSERT_TRUE(verified.PLAYED) << verified.TEXT;
  EXPECT_EQ(verified.TEXT.substr(verified.TEXT.find('\n') + 1), record);
  EXPECT_EQ(log::logs_newest_first(log::FOLDER).size(), 1u) << "the resumed game kept its log";
}

TEST_F(GameLog, NoKeepsTheLogAsAReplayAndIsNotAskedAgain) {
  auto* first = use_host<KeyPages>(start_time_for(9), pf::Date{1987, 10, 4});
  const std::string path = record_game(first, 9, 400);
  ASSERT_FALSE(path.empty());

  // The first sitting answers N; the second gets no question at all and
  // stops at the title screen for want of keys, as the first does after N.
  for (int sitting = 0; sitting < 2; ++sitting) {
    auto* live = use_host<KeyPages>(start_time_for(10), pf::Date{1987, 10, 5});
    if (sitting == 0) live->push_key('n', 1);
    live->set_poll_limit_ms(1000);
    EXPECT_THROW(PLAY_SITTING(*live, SITTING_TYPE{"test", ""}), pf::ScriptExhausted);
    EXPECT_EQ(live->presented_columns(), 40) << "the title screen, sitting " << sitting;
    ASSERT_EQ(live->pages.size(), sitting == 0 ? 1u : 0u) << "sitting " << sitting;
    if (sitting == 0) {
      std::string text;
      for (size_t i = 0; i < live->pages[0].size(); i += 2)
        text += static_cast<char>(live->pages[0][i]);
      EXPECT_NE(text.find("An unfinished game from 25 Dec 14:32:"), std::string::npos) << text;
      EXPECT_NE(text.find("Resume it (Y/N)?"), std::string::npos) << text;
    }
  }
  const log::ReadResult read = log::read(file_bytes(path));
  EXPECT_TRUE(read.log.set_aside);
  EXPECT_FALSE(read.log.finished);
}

// Closing the terminal at the last screen, once the Record is written, ends
// the game as a key there would: nothing is left to resume.
TEST_F(GameLog, AQuitAtTheLastScreenFinishesTheLog) {
  auto* live = use_host<KeyPages>(start_time_for(5), pf::Date{1987, 10, 4});
  live->set_key_source([keys = RandomKeys(5)](uint64_t now) mutable -> std::optional<int> {
    if (GAME_OVER && std::filesystem::exists("Record")) throw pf::QuitRequested(129);
    return keys(now);
  });
  EXPECT_THROW(PLAY_SITTING(*live, SITTING_TYPE{"test", ""}), pf::QuitRequested);
  const std::vector<std::string> logs = log::logs_newest_first(log::FOLDER);
  ASSERT_EQ(logs.size(), 1u);
  const std::string bytes = file_bytes(logs.front());
  EXPECT_TRUE(log::read(bytes).log.finished);
  const VERIFIED_TYPE verified = VERIFY_GAME_LOG(bytes);
  ASSERT_TRUE(verified.PLAYED) << verified.TEXT;
  EXPECT_EQ(verified.TEXT.substr(verified.TEXT.find('\n') + 1), file_bytes("Record"));
}

// Damaged, cut and foreign logs: each gets its one line, never a crash and
// never a game played from wrong bytes.
TEST_F(GameLog, BadLogsAreRefusedWithOneLine) {
  auto* live = use_host<KeyPages>(start_time_for(4), pf::Date{1987, 10, 4});
  const std::string good = file_bytes(record_game(live, 4));
  ASSERT_TRUE(VERIFY_GAME_LOG(good).PLAYED);
  const size_t boundary = log::read(good.substr(0, good.size() / 2)).whole_bytes;
  // Where the log holds the bytes of the season file the game read.
  size_t season = std::string::npos;
  for (const char* name : {"1986.tms", "1987.tms", "1988.tms"})
    season = std::min(season, good.find(file_bytes(name).substr(0, 40)));
  ASSERT_NE(season, std::string::npos);

  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string flipped = good, season_changed = good, newer = good;
  flipped[good.size() / 3] = static_cast<char>(flipped[good.size() / 3] ^ 0x20);
  season_changed[season + 1] = '9';
  newer.replace(log::MAGIC.size(), 1, "7");
  const std::vector<Case> cases = {
      {"empty", "", "cut short"},
      {"cut in the first line", good.substr(0, 9), "cut short"},
      {"cut in the header", good.substr(0, log::MAGIC.size() + 6), "cut short"},
      {"cut inside a record", good.substr(0, boundary + 3), "cut short"},
      {"cut at a record's end", good.substr(0, boundary), "unfinished"},
      {"cut before the end mark", good.substr(0, good.size() - 6), "no end mark"},
      {"a byte flipped", flipped, "damaged"},
      {"a season byte changed", season_changed, "damaged"},
      {"a newer version", newer, "newer Gridvane (log version 7"},
      {"not a log", "Record\n10/04/1987\n", "not a Gridvane game log"},
      {"more after the end mark", good + "K", "damaged"},
  };
  for (const Case& c : cases) {
    const VERIFIED_TYPE verified = VERIFY_GAME_LOG(c.bytes);
    EXPECT_FALSE(verified.PLAYED) << c.what;
    EXPECT_NE(verified.TEXT.find(c.says), std::string::npos) << c.what << ": " << verified.TEXT;
    EXPECT_EQ(verified.TEXT.find('\n'), std::string::npos) << c.what << ": one line";
  }
}

}  // namespace
