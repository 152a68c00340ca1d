// The folder of game logs: names safe for any file system, distinct names in
// the same minute, and which logs a full folder keeps.
#include "platform/log/log_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace log = pf::gamelog;

class LogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gridvane-logs-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  log::Header started(int day, int hour, int minute) {
    log::Header h;
    h.started = {2026, 12, day};
    h.hour = hour;
    h.minute = minute;
    return h;
  }
  // A log as the recorder leaves it, finished or not.
  std::string make_log(const log::Header& h, const std::string& a, const std::string& b,
                       bool finished) {
    std::string path;
    const int fd = log::create_log(folder(), h, a, b, &path);
    EXPECT_GE(fd, 0);
    std::string bytes = log::Writer::start(h);
    if (finished) bytes += log::Writer().encode(log::Record(log::Kind::END));
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    return path;
  }
  std::string folder() const { return (dir_ / "Games").string(); }
  fs::path dir_;
};

TEST(LogNames, ClubNamesAreMadeSafeForAFileName) {
  const struct {
    const char* club;
    const char* part;
  } cases[] = {
      {"87 Ironclads", "87 Ironclads"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"A/B\\C:D*E?F", "A_B_C_D_E_F"},
      {"  Kestrels  ", "Kestrels"},
      {".hidden", "hidden"},
      {"", "club"},
      {"...", "club"},
      {"\x82t\xE9", "_t_"},
      {"A very long club name that goes on and on and on",
       "A very long club name that goes on and o"},
  };
  for (const auto& c : cases) EXPECT_EQ(log::safe_name_part(c.club), c.part) << c.club;
}

TEST_F(LogFolder, GamesOfTheSameMinuteGetDistinctNames) {
  std::set<std::string> paths;
  for (int i = 0; i < 3; ++i)
    paths.insert(make_log(started(25, 14, 32), "Ironclads", "Kestrels", true));
  EXPECT_EQ(paths.size(), 3u);
  EXPECT_TRUE(paths.count(folder() + "/2026-12-25-1432 Ironclads-Kestrels.log"));
  EXPECT_TRUE(paths.count(folder() + "/2026-12-25-1432 Ironclads-Kestrels 2.log"));
  EXPECT_TRUE(paths.count(folder() + "/2026-12-25-1432 Ironclads-Kestrels 3.log"));
}

TEST_F(LogFolder, AFullFolderKeepsTheNewestAndRecentFinishedOnes) {
  // 205 logs, written one a minute apart: the five oldest are beyond the 200.
  // Of those, the old finished one and the unfinished ones go; a finished
  // one of last week stays.
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::string> paths;
  for (int i = 0; i < 205; ++i) {
    const bool finished = i != 1;
    paths.push_back(make_log(started(1 + i / 60, (i / 60) % 24, i % 60), "A", "B", finished));
    fs::last_write_time(paths.back(), now - std::chrono::minutes(205 - i));
  }
  fs::last_write_time(paths[0], now - std::chrono::hours(24 * 40));  // finished, 40 days old
  fs::last_write_time(paths[2], now - std::chrono::hours(24 * 7));   // finished, a week old
  fs::last_write_time(paths[1], now - std::chrono::hours(24 * 7));   // unfinished, a week old
  log::prune_logs(folder());

  EXPECT_FALSE(fs::exists(paths[0])) << "finished, but older than 30 days";
  EXPECT_FALSE(fs::exists(paths[1])) << "unfinished";
  EXPECT_TRUE(fs::exists(paths[2])) << "finished within 30 days";
  EXPECT_TRUE(fs::exists(paths[3]));
  EXPECT_TRUE(fs::exists(paths[4]));
  for (size_t i = 5; i < paths.size(); ++i) EXPECT_TRUE(fs::exists(paths[i])) << i;
  EXPECT_EQ(log::logs_newest_first(folder()).front(), paths.back());
}

}  // namespace
