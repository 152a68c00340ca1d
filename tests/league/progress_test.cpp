#include "league/progress.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "league/schedule.h"
#include "league/seed_draw.h"
#include "league/standings.h"
#include "platform/log/game_log.h"

namespace {

namespace fs = std::filesystem;
using league::PlayedGame;
using league::ProgressError;
using league::SEASON_PROGRESS;

// One side's figures of a game, in the ranges whole games give (line 17 is
// rushing plus passing yards, as the end of a game makes it).
league::TeamFigures fake_figures(league::SeedDraw& draw) {
  struct Range {
    int lo, hi;
  };
  static const Range ranges[16] = {{20, 40},  {-5, 200}, {0, 2},     {0, 2}, {25, 50}, {12, 32},
                                   {5, 20},   {0, 3},    {150, 380}, {2, 9}, {10, 80}, {2, 8},
                                   {80, 360}, {12, 28},  {3, 9},     {0, 40}};
  league::TeamFigures f{};
  for (int line = 1; line <= 16; ++line) {
    const Range r = ranges[line - 1];
    f[line] = static_cast<int16_t>(r.lo + static_cast<int>(draw.below(r.hi - r.lo + 1)));
  }
  f[17] = static_cast<int16_t>(f[2] + f[9]);
  return f;
}

PlayedGame fake_game(league::SeedDraw& draw, int week, int home, int away) {
  static const int points[] = {0, 3, 7, 10, 13, 14, 17, 20, 21, 24, 27, 28, 31, 35, 38, 42};
  PlayedGame g;
  g.week = week;
  g.home = home;
  g.away = away;
  g.home_points = points[draw.below(std::size(points))];
  g.away_points = points[draw.below(std::size(points))];
  g.home_figures = fake_figures(draw);
  g.away_figures = fake_figures(draw);
  return g;
}

enum class Stage { START, MID_SEASON, PLAYOFFS, OVER };

// A season of clubs played up to stage with made-up scores and figures: half
// its weeks in mid-season (a game of the next one under way), the regular
// season and some playoff games in the playoffs, every game when over.
// The first playoff game is level, so it goes to the better seed.
SEASON_PROGRESS fake_season(int clubs, uint64_t seed, Stage stage) {
  SEASON_PROGRESS p;
  p.season_file = "1987.tms";
  p.seed = seed;
  p.player_club = clubs / 2;
  league::SeedDraw draw(seed + 1);
  for (int c = 0; c < clubs; ++c) {
    league::ProgressClub club;
    club.name = "87 Club " + std::to_string(c);
    for (int k = 1; k <= 14; ++k)
      club.ratings[k] = static_cast<int16_t>(static_cast<int>(draw.below(90)) - 10);
    p.clubs.push_back(club);
  }
  if (stage == Stage::START) return p;

  const league::Schedule schedule = league::make_schedule(clubs, seed);
  const int weeks = league::weeks_in_season(clubs);
  const int played = stage == Stage::MID_SEASON ? weeks / 2 : weeks;
  std::vector<league::GameResult> results;
  for (int w = 1; w <= played; ++w)
    for (const league::Game& game : schedule[static_cast<size_t>(w - 1)].games) {
      p.games.push_back(fake_game(draw, w, game.home, game.away));
      const PlayedGame& g = p.games.back();
      results.push_back({g.home, g.away, g.home_points, g.away_points});
    }
  p.week = played + 1;
  if (stage == Stage::MID_SEASON) {
    p.game_in_progress = true;
    p.game_log = "Games/1987-10-04-1432 87 Club 1-87 Club 2.log";
    return p;
  }

  league::Bracket bracket = league::start_bracket(league::order_standings(clubs, results, seed));
  p.playoff_field = bracket.club_of_seed;
  // In the playoffs: a field of 8 part way through its second round, one of
  // 4 part way through its first.
  const size_t to_play = stage == Stage::OVER ? SIZE_MAX : bracket.club_of_seed.size() - 3;
  for (size_t n = 0; n < to_play && !bracket.finished(); ++n) {
    const league::PlayoffRound& round = bracket.rounds.back();
    const size_t k =
        static_cast<size_t>(std::find(round.results.begin(), round.results.end(), std::nullopt) -
                            round.results.begin());
    const int week = weeks + static_cast<int>(bracket.rounds.size());
    PlayedGame g = fake_game(draw, week, bracket.club(round.games[k].home_seed),
                             bracket.club(round.games[k].away_seed));
    g.playoff = true;
    if (n == 0) g.away_points = g.home_points;
    g.tie_to_better_seed = g.home_points == g.away_points;
    league::record_playoff_game(bracket, k, g.home_points, g.away_points);
    p.games.push_back(g);
    p.week = week;
  }
  p.playoff_round = static_cast<int>(bracket.rounds.size());
  if (const auto champion = bracket.champion_seed()) {
    p.over = true;
    p.champion = bracket.club(*champion);
  }
  return p;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// The line number (from 1) of the first line starting with prefix.
int line_starting(const std::string& text, const std::string& prefix) {
  const std::vector<std::string> lines = lines_of(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(prefix)) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no line starts with " << prefix;
  return 0;
}

// The text with its check made again for what it now holds, as the game
// would have written it.
std::string signed_again(std::string text) {
  const size_t check = text.rfind("check ");
  text.resize(check);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", pf::gamelog::crc32(text));
  return text + "check " + hex + "\n";
}

// The text with line n (from 1) replaced.
std::string with_line(const std::string& text, int n, const std::string& line) {
  std::vector<std::string> lines = lines_of(text);
  lines.at(static_cast<size_t>(n - 1)) = line;
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(ProgressText, ReadsBackEveryState) {
  struct Case {
    const char* what;
    int clubs;
    Stage stage;
    uint64_t seed;
  };
  const Case cases[] = {
      {"the least league at its start", 2, Stage::START, 0},
      {"an odd count in mid-season", 9, Stage::MID_SEASON, 77},
      {"a field of four in the playoffs", 5, Stage::PLAYOFFS, 3},
      {"a field of two, over", 3, Stage::OVER, 12},
      {"28 clubs in the playoffs", 28, Stage::PLAYOFFS, 1987},
      {"28 clubs, over", 28, Stage::OVER, UINT64_MAX},
      {"an odd count of 19, over", 19, Stage::OVER, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SEASON_PROGRESS p = fake_season(c.clubs, c.seed, c.stage);
    const std::string text = league::write_progress_text(p);
    EXPECT_TRUE(text.starts_with("Gridvane season 1\n"));
    const league::ReadProgress back = league::read_progress_text(text);
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(back.error, ProgressError::NONE);
    EXPECT_EQ(*back.progress, p);
    // One line for each game.
    const std::vector<std::string> lines = lines_of(text);
    const auto games = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("game ") || l.starts_with("playoff ") || l.starts_with("playoff-tie ");
    });
    EXPECT_EQ(static_cast<size_t>(games), p.games.size());
    // The bracket comes back from the games as it was played.
    if (!p.playoff_field.empty()) {
      const league::Bracket bracket = league::rebuild_bracket(*back.progress);
      EXPECT_EQ(static_cast<int>(bracket.rounds.size()), p.playoff_round);
      EXPECT_EQ(bracket.finished(), p.over);
      if (p.over) {
        EXPECT_EQ(bracket.club(*bracket.champion_seed()), p.champion);
      }
    }
  }
}

TEST(ProgressText, NamesOfAnyBytesComeBackAndKeepToTheirLine) {
  const std::string names[] = {
      "87 Kestrels",
      "",
      " two  blanks ",
      "say \"hi\"",
      "back\\slash \\x41",
      std::string("high \xe9\xff\x80 bytes"),
      std::string("tab\tcr\rlf\nnul\0end", 18),
      "\"",
      "\\",
  };
  SEASON_PROGRESS p = fake_season(static_cast<int>(std::size(names)), 4, Stage::MID_SEASON);
  for (size_t c = 0; c < std::size(names); ++c) p.clubs[c].name = names[c];
  p.season_file = "my \"own\" 1990 \xe4.tms";
  p.game_log = "Games/with \\ and \" and \xc3\xa9.log";
  const std::string text = league::write_progress_text(p);
  // Printable ASCII and line ends only: no name can end or split a line.
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    ASSERT_TRUE(ch == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int{c};
  }
  EXPECT_NE(text.find("club \" two  blanks \" "), std::string::npos);
  EXPECT_NE(text.find("club \"say \\\"hi\\\"\" "), std::string::npos);
  const league::ReadProgress back = league::read_progress_text(text);
  ASSERT_TRUE(back.ok()) << back.message;
  EXPECT_EQ(*back.progress, p);
}

TEST(ProgressText, BadFilesAreRefusedWithTheirReason) {
  const std::string good = league::write_progress_text(fake_season(12, 9, Stage::PLAYOFFS));
  ASSERT_TRUE(league::read_progress_text(good).ok());
  const size_t end_at = good.find("\nend\n") + 1;
  const int game_line = line_starting(good, "game ");
  const int club_line = line_starting(good, "club ");
  const int playoff_line = line_starting(good, "playoff");
  const int round_line = line_starting(good, "round ");
  const int weeks = league::weeks_in_season(12);
  const int round_two_week = line_starting(good, "week " + std::to_string(weeks + 2));
  const SEASON_PROGRESS over_season = fake_season(12, 9, Stage::OVER);
  const std::string over = league::write_progress_text(over_season);
  const int champion_line = line_starting(over, "champion ");
  const int not_champion =
      over_season.playoff_field[over_season.champion == over_season.playoff_field[0] ? 1 : 0];

  // A digit changed at the end of a line (a figure, a rating), which still reads.
  const auto last_digit_changed = [&](int line) {
    std::string l = lines_of(good)[static_cast<size_t>(line - 1)];
    l.back() = l.back() == '9' ? '8' : static_cast<char>(l.back() + 1);
    return with_line(good, line, l);
  };

  const std::string letter_in_game =
      with_line(good, game_line, lines_of(good)[static_cast<size_t>(game_line - 1)] + "x");

  struct Case {
    const char* what;
    std::string text;
    ProgressError error;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"empty", "", ProgressError::NOT_PROGRESS, "not a season's progress file"},
      {"a season file", "87 Ironclads\n12\n1\n", ProgressError::NOT_PROGRESS,
       "not a season's progress file"},
      {"the first line cut", good.substr(0, 12), ProgressError::NOT_PROGRESS,
       "not a season's progress file"},
      {"a version that is no number", "Gridvane season one\nend\n", ProgressError::NOT_PROGRESS,
       "not a season's progress file"},
      {"a newer version", "Gridvane season 2\nwhatever comes\n", ProgressError::NEWER_VERSION,
       "from a newer version of the game (season format 2; this one reads 1)"},
      {"cut after its first line", good.substr(0, good.find('\n') + 1), ProgressError::CUT_SHORT,
       "cut short"},
      {"cut in a club", good.substr(0, good.find("87 Club 3")), ProgressError::CUT_SHORT,
       "cut short"},
      {"cut half way", good.substr(0, good.size() / 2), ProgressError::CUT_SHORT, "cut short"},
      {"cut before its end line", good.substr(0, end_at), ProgressError::CUT_SHORT, "cut short"},
      {"cut in its end line", good.substr(0, end_at + 2), ProgressError::CUT_SHORT, "cut short"},
      {"cut in its check", good.substr(0, good.size() - 4), ProgressError::CUT_SHORT, "cut short"},
      {"its last line end lost", good.substr(0, good.size() - 1), ProgressError::CUT_SHORT,
       "cut short"},
      {"its check line missing", good.substr(0, end_at + 4), ProgressError::DAMAGED,
       "damaged (its check line is missing)"},
      {"a changed figure", last_digit_changed(game_line), ProgressError::DAMAGED,
       "damaged (it does not match its check)"},
      {"a changed rating", last_digit_changed(club_line + 2), ProgressError::DAMAGED,
       "damaged (it does not match its check)"},
      {"a week without games", with_line(good, game_line, "week 1"), ProgressError::DAMAGED,
       "damaged at line " + std::to_string(game_line) + " (no game in the week)"},
      {"a letter in a game", letter_in_game, ProgressError::DAMAGED,
       "damaged at line " + std::to_string(game_line) + " (not a game's figures)"},
      {"a club without its ratings", with_line(good, club_line, "club \"87 Club 0\" 1 2"),
       ProgressError::DAMAGED,
       "damaged at line " + std::to_string(club_line) + " (not a club's ratings)"},
      {"an unknown line", with_line(good, round_line, "rounds 1"), ProgressError::DAMAGED,
       "damaged at line " + std::to_string(round_line) + " (not the playoff round)"},
      {"a line out of its place", with_line(good, round_line, "at-week 3"), ProgressError::DAMAGED,
       "damaged at line " + std::to_string(round_line) + " (not the playoff round)"},
      {"a line after the last item", with_line(good, round_line, "round 2\nseason \"1987.tms\""),
       ProgressError::DAMAGED,
       "damaged at line " + std::to_string(round_line + 1) + " (not what comes here)"},
      {"bytes after its check", good + "more\n", ProgressError::DAMAGED,
       "damaged at line " + std::to_string(lines_of(good).size() + 1) + " (more after its check)"},
      {"a bad check", good.substr(0, good.size() - 3) + "xy\n", ProgressError::DAMAGED,
       "damaged at line " + std::to_string(lines_of(good).size()) + " (not its check)"},
      // Written with a valid check, but not a season the rules could give.
      {"a playoff game of clubs outside the field",
       signed_again(
           with_line(good, playoff_line,
                     lines_of(good)[static_cast<size_t>(game_line - 1)].replace(0, 4, "playoff"))),
       ProgressError::DAMAGED,
       "damaged at line " + std::to_string(playoff_line) + " (not a game of the playoffs)"},
      {"a playoff round in a week of its own",
       signed_again(with_line(good, round_two_week, "week " + std::to_string(weeks + 3))),
       ProgressError::DAMAGED,
       "damaged at line " + std::to_string(round_two_week + 1) +
           " (a playoff game in the wrong week)"},
      {"another champion", signed_again(with_line(over, champion_line, "champion 99")),
       ProgressError::DAMAGED,
       "damaged at line " + std::to_string(champion_line) + " (not the champion)"},
      {"a champion the games do not give",
       signed_again(with_line(over, champion_line, "champion " + std::to_string(not_champion))),
       ProgressError::DAMAGED,
       "damaged at line " + std::to_string(champion_line) + " (not the champion the games give)"},
      {"another schedule",
       signed_again(with_line(good, line_starting(good, "schedule"), "schedule 12 00000000")),
       ProgressError::OTHER_SCHEDULE,
       "from a version of the game that makes its schedules otherwise"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const league::ReadProgress r = league::read_progress_text(c.text);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.message.find('\n'), std::string::npos);
  }
}

TEST(ProgressText, AWholeSeasonOfSixtyClubsFitsIn64KB) {
  const SEASON_PROGRESS p = fake_season(60, 2026, Stage::OVER);
  ASSERT_EQ(p.games.size(), 60u * 17 / 2 + 7);  // every club 17 games, then 4 + 2 + 1
  const std::string text = league::write_progress_text(p);
  EXPECT_LE(text.size(), 64u * 1024) << text.size() << " bytes";
  const league::ReadProgress back = league::read_progress_text(text);
  ASSERT_TRUE(back.ok()) << back.message;
  EXPECT_EQ(*back.progress, p);
}

TEST(ProgressFileName, FromTheSeasonFileAndTheClub) {
  struct Case {
    const char* season;
    const char* club;
    const char* name;
  };
  const Case cases[] = {
      {"1987.tms", "87 Kestrels", "Leagues/1987 Kestrels.txt"},
      // Another year's number is part of the name.
      {"1987.tms", "86 Kestrels", "Leagues/1987 86 Kestrels.txt"},
      {"1986-88.tms", "86 Gulls", "Leagues/1986-88 Gulls.txt"},
      {"1986-88.tms", "87 Gulls", "Leagues/1986-88 87 Gulls.txt"},
      {"1987.tms", "49ers", "Leagues/1987 49ers.txt"},
      {"1987.tms", "87", "Leagues/1987 87.txt"},
      {"1987", "Hawks", "Leagues/1987 Hawks.txt"},
      {"1987.x.tms", "87 Hawks", "Leagues/1987.x Hawks.txt"},
      {"1987.tms", "87 K/B*\"s", "Leagues/1987 K_B__s.txt"},
      {"1987.tms", "87 ..dots", "Leagues/1987 dots.txt"},
      {"19 all/stars.tms", "Stars", "Leagues/stars Stars.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(league::progress_file_name(c.season, c.club), c.name) << c.season << " " << c.club;
}

// A disk that takes room bytes in all, at most per_call a call, failing with
// error after them (0: a write that takes nothing), and is interrupted
// (EINTR) on its first interrupts calls.
struct FakeDisk {
  static inline size_t room = 0, per_call = 0, taken = 0;
  static inline int error = 0, interrupts = 0;
  static ssize_t write(int fd, const void* bytes, size_t count) {
    if (interrupts > 0) {
      --interrupts;
      errno = EINTR;
      return -1;
    }
    const size_t n = std::min({count, room - taken, per_call});
    if (n == 0) {
      errno = error;
      return error == 0 ? 0 : -1;
    }
    const ssize_t done = ::write(fd, bytes, n);
    if (done > 0) taken += static_cast<size_t>(done);
    return done;
  }
};

class ProgressFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_dir = fs::current_path();
    char templ[] = "/tmp/gridvane-progress-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(saved_dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static void disk(size_t room, size_t per_call, int error, int interrupts = 0) {
    FakeDisk::room = room;
    FakeDisk::per_call = per_call;
    FakeDisk::taken = 0;
    FakeDisk::error = error;
    FakeDisk::interrupts = interrupts;
  }
  const std::string path = league::progress_file_name("1987.tms", "87 Kestrels");
  fs::path saved_dir, dir;
};

TEST_F(ProgressFile, SavedMakingItsFolderAndLoadedBack) {
  ASSERT_FALSE(fs::exists("Leagues"));
  const SEASON_PROGRESS first = fake_season(6, 1, Stage::MID_SEASON);
  EXPECT_EQ(league::save_progress(path, first), "");
  EXPECT_EQ(contents(path), league::write_progress_text(first));
  EXPECT_FALSE(fs::exists(path + ".new"));
  // A later game's save replaces it.
  const SEASON_PROGRESS later = fake_season(6, 1, Stage::OVER);
  EXPECT_EQ(league::save_progress(path, later), "");
  const league::ReadProgress back = league::load_progress(path);
  ASSERT_TRUE(back.ok()) << back.message;
  EXPECT_EQ(*back.progress, later);
}

TEST_F(ProgressFile, AWriteThatFailsPartWayLeavesTheOldFile) {
  const SEASON_PROGRESS old = fake_season(10, 2, Stage::MID_SEASON);
  ASSERT_EQ(league::save_progress(path, old), "");
  const std::string before = contents(path);
  const SEASON_PROGRESS next = fake_season(10, 2, Stage::PLAYOFFS);
  const struct {
    size_t room, per_call;
    int error;
    const char* reason;
  } cases[] = {
      {1000, SIZE_MAX, ENOSPC, "No space left on device"},  // a full disk after 1000 bytes
      {4000, 700, EFBIG, "File too large"},                 // several writes, then a limit
      {0, SIZE_MAX, EIO, "Input/output error"},             // nothing taken at all
      {100, SIZE_MAX, 0, "No space left on device"},        // a write that takes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    disk(c.room, c.per_call, c.error);
    EXPECT_EQ(league::save_progress(path, next, FakeDisk::write),
              "cannot save the season's progress to \"" + path + "\": " + c.reason);
    EXPECT_EQ(contents(path), before);
    EXPECT_FALSE(fs::exists(path + ".new"));
  }
  // Short and interrupted writes go on to the end.
  disk(SIZE_MAX, 333, EIO, 3);
  EXPECT_EQ(league::save_progress(path, next, FakeDisk::write), "");
  EXPECT_EQ(contents(path), league::write_progress_text(next));
}

TEST_F(ProgressFile, ADamagedFileIsReportedAndNeverReplaced) {
  std::string text = league::write_progress_text(fake_season(8, 3, Stage::MID_SEASON));
  text[text.find("game ") + 5] = 'x';
  const std::string damaged_line = std::to_string(line_starting(text, "game "));
  const struct {
    const char* what;
    std::string bytes;
    ProgressError error;
    std::string reason;
  } cases[] = {
      {"a damaged line", text, ProgressError::DAMAGED,
       "damaged at line " + damaged_line + " (not a game's clubs)"},
      {"cut short", text.substr(0, 300), ProgressError::CUT_SHORT, "cut short"},
      {"another file", "87 Ironclads\n", ProgressError::NOT_PROGRESS,
       "not a season's progress file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(path, c.bytes);
    const league::ReadProgress r = league::load_progress(path);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.message, "\"" + path + "\" is " + c.reason + "; it is kept as it is");
    EXPECT_EQ(league::save_progress(path, fake_season(8, 3, Stage::OVER)),
              "\"" + path + "\" is " + c.reason +
                  "; it is kept as it is and the season's progress is not saved");
    EXPECT_EQ(contents(path), c.bytes);
  }
}

TEST_F(ProgressFile, MissingFileAndAProgressThatWouldNotReadBack) {
  const league::ReadProgress r = league::load_progress(path);
  EXPECT_EQ(r.error, ProgressError::MISSING);
  EXPECT_EQ(r.message, "no season's progress in \"" + path + "\"");

  SEASON_PROGRESS bad = fake_season(6, 1, Stage::MID_SEASON);
  bad.player_club = 6;
  EXPECT_EQ(league::save_progress(path, bad).rfind("the season's progress is not saved", 0), 0u);
  bad = fake_season(6, 1, Stage::MID_SEASON);
  std::swap(bad.games.front(), bad.games.back());  // weeks going back
  EXPECT_NE(league::save_progress(path, bad), "");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
