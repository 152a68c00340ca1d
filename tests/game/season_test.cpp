// Whole seasons played headless, the player's games by the scripted coach
// too: every club plays its schedule, the league's wins, losses and points
// add up, the playoffs end in one champion, and the progress reads back as
// it was written, within its size.
#include "game/season.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/season_games.h"
#include "game/sitting.h"
#include "league/playoffs.h"
#include "league/progress.h"
#include "league/schedule.h"
#include "platform/prompt.h"
#include "tests/soak/random_keys.h"
#include "tests/testkit.h"

namespace {

league::SEASON_PROGRESS new_season(int clubs, int player, uint64_t seed) {
  league::SEASON_PROGRESS p;
  p.season_file = "1987.tms";
  p.seed = seed;
  p.player_club = player;
  for (int c = 0; c < clubs; ++c) {
    league::ProgressClub club;
    club.name = "87 Club " + std::to_string(c);
    const int ratings[15] = {0, 12, 1, 13, -3, 2, 4, 4, 5, 40, 60, 0, 50, 3, 0};
    for (int k = 1; k <= 14; ++k) club.ratings[k] = static_cast<int16_t>(ratings[k]);
    club.ratings[1] = static_cast<int16_t>(ratings[1] + c % 7);  // some clubs run better
    p.clubs.push_back(club);
  }
  return p;
}

class WholeSeason : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
  }
};

TEST_P(WholeSeason, AddsUpAndEndsWithOneChampion) {
  const int clubs = GetParam();
  league::SEASON_PROGRESS p = new_season(clubs, clubs / 3, 1000 + clubs);
  int guard = 0;
  while (!p.over && ++guard < 200) {
    int home = 0, away = 0;
    if (PLAYERS_NEXT_GAME(p, &home, &away)) {
      const SEASON_GAME_RESULT_TYPE result = PLAY_COACH_GAME(
          {p.clubs[home].name, p.clubs[home].ratings}, {p.clubs[away].name, p.clubs[away].ratings},
          static_cast<uint64_t>(guard));
      ENTER_GAME_RESULT(p, home, away, result);
    }
    PLAY_THE_OTHER_GAMES(p);
  }
  ASSERT_TRUE(p.over);

  const int field = league::playoff_field_size(clubs);
  std::vector<int> regular(static_cast<size_t>(clubs)), wins(regular), losses(regular);
  int playoff_games = 0;
  long points_for = 0, points_against = 0;
  for (const league::PlayedGame& g : p.games) {
    if (g.playoff) {
      ++playoff_games;
      continue;
    }
    ++regular[static_cast<size_t>(g.home)];
    ++regular[static_cast<size_t>(g.away)];
    if (g.home_points != g.away_points) {
      const bool home_won = g.home_points > g.away_points;
      ++wins[static_cast<size_t>(home_won ? g.home : g.away)];
      ++losses[static_cast<size_t>(home_won ? g.away : g.home)];
    }
    points_for += g.home_points + g.away_points;
    points_against += g.away_points + g.home_points;
    EXPECT_GT(g.home_figures[1] + g.away_figures[1], 0) << "a game was played";
  }
  for (int c = 0; c < clubs; ++c)
    EXPECT_EQ(regular[static_cast<size_t>(c)], league::games_per_club(clubs)) << "club " << c;
  int all_wins = 0, all_losses = 0;
  for (int c = 0; c < clubs; ++c) {
    all_wins += wins[static_cast<size_t>(c)];
    all_losses += losses[static_cast<size_t>(c)];
  }
  EXPECT_EQ(all_wins, all_losses);
  EXPECT_EQ(points_for, points_against);
  EXPECT_EQ(playoff_games, field - 1) << "single games to one champion";
  EXPECT_NE(std::find(p.playoff_field.begin(), p.playoff_field.end(), p.champion),
            p.playoff_field.end());

  const std::string text = league::write_progress_text(p);
  EXPECT_LE(text.size(), 64u * 1024);
  const league::ReadProgress read = league::read_progress_text(text);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(*read.progress, p);
}

INSTANTIATE_TEST_SUITE_P(Clubs, WholeSeason, ::testing::Values(2, 3, 10, 19, 24, 60));

}  // namespace

namespace {

// Thrown by a key source to end a game as a kill would.
struct Killed {};

class SeasonGame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
  }
  void TearDown() override {
    SOURCE.close();
    GameTest::TearDown();
  }
};

// A season started, its first game cut off in the middle, offered at the next
// start and resumed: the game's result goes into its season, which moves on
// to week 2, its Record block written once.
TEST_F(SeasonGame, AGameCutOffResumesIntoItsSeason) {
  auto* first = use_host<pf::HeadlessBackend>(pf::TimeOfDay{14, 32, 0, 0}, pf::Date{1987, 10, 4});
  // The second season file, club 2, then P plays the week's game.
  keys("b");
  keys("2\r");
  keys("p", 10);
  first->set_key_source([keys = RandomKeys(21), left = 300](uint64_t now) mutable {
    if (left == 0) throw Killed{};
    const std::optional<int> key = keys(now);
    if (key) --left;
    return key;
  });
  SITTING_TYPE season{"test", "", true};
  EXPECT_THROW(PLAY_SITTING(*first, season), Killed);
  // The one season kept, named after its season file and club.
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator("Leagues"))
    if (entry.path().extension() == ".txt")
      kept.push_back("Leagues/" + entry.path().filename().string());
  ASSERT_EQ(kept.size(), 1u);
  const std::string& path = kept.front();
  league::ReadProgress before = league::load_progress(path);
  ASSERT_TRUE(before.ok()) << before.message;
  EXPECT_EQ(path,
            league::progress_file_name(before.progress->season_file,
                                       before.progress->clubs[before.progress->player_club].name));
  EXPECT_TRUE(before.progress->game_in_progress);
  EXPECT_TRUE(before.progress->games.empty());

  auto* second = use_host<pf::HeadlessBackend>(pf::TimeOfDay{15, 0, 0, 0}, pf::Date{1987, 10, 4});
  keys("y", 1);
  // The rest of the game with mashed keys; at the season's screens, Q.
  second->set_key_source([keys = RandomKeys(22)](uint64_t now) mutable -> std::optional<int> {
    if (GAME_OVER && std::filesystem::exists("Record") &&
        pf::prompt().kind == pf::Prompt::LETTERS &&
        pf::prompt().keys.find('Q') != std::string_view::npos)
      return 'q';
    return keys(now);
  });
  PLAY_SITTING(*second, SITTING_TYPE{"test", "", false});
  const league::ReadProgress after = league::load_progress(path);
  ASSERT_TRUE(after.ok()) << after.message;
  const league::SEASON_PROGRESS& p = *after.progress;
  EXPECT_FALSE(p.game_in_progress);
  EXPECT_EQ(p.week, 2);
  ASSERT_FALSE(p.games.empty());
  std::ifstream in("Record");
  const std::string record{std::istreambuf_iterator<char>(in), {}};
  // The Record's score line of the player's club ends in its points.
  const std::string club = p.clubs[static_cast<size_t>(p.player_club)].name;
  std::string score_line;
  std::istringstream lines(record);
  // The first line naming it: the score lines come before the figures'.
  for (std::string l; score_line.empty() && std::getline(lines, l);)
    if (l.find_first_not_of(' ') != std::string::npos &&
        l.substr(l.find_first_not_of(' ')).rfind(club + " ", 0) == 0)
      score_line = l;
  ASSERT_FALSE(score_line.empty()) << record;
  while (!score_line.empty() && (score_line.back() == '\r' || score_line.back() == ' '))
    score_line.pop_back();
  const int recorded = std::stoi(score_line.substr(score_line.find_last_of(' ') + 1));
  size_t players = 0;
  for (const league::PlayedGame& g : p.games) {
    if (g.home != p.player_club && g.away != p.player_club) continue;
    ++players;
    EXPECT_EQ(g.home == p.player_club ? g.home_points : g.away_points, recorded) << score_line;
  }
  EXPECT_EQ(players, 1u);
  size_t blocks = 0;
  for (size_t at = record.find("Game Statistics"); at != std::string::npos;
       at = record.find("Game Statistics", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 1u);
}

}  // namespace

namespace {

class OneClubSeason : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
  }
};

// A season file of one club makes no season: the player is told, and
// nothing is kept.
TEST_F(OneClubSeason, IsRefusedWithAMessage) {
  {
    std::ofstream one("1900.tms", std::ios::binary);
    one << "00 Loners\r\n";
    for (int k = 1; k <= 14; ++k) one << "1\r\n";
  }
  use_host<pf::HeadlessBackend>();
  // After each list has emptied the keyboard: 1900.tms, first in the list,
  // its club, and a key at the message.
  keys("a", 5);
  keys("1\r", 3000);
  keys(" ", 6000);
  try {
    PLAY_SITTING(*host, SITTING_TYPE{"test", "", true});
  } catch (const pf::ScriptExhausted&) {
    ADD_FAILURE() << row(1) << "\n"
                  << row(2) << "\n"
                  << row(3) << "\n"
                  << row(10) << "\n"
                  << row(12);
  }
  std::string shown;
  for (int r = 1; r <= 25; ++r) shown += row(r);
  EXPECT_NE(shown.find("a season needs two or more"), std::string::npos) << shown;
  EXPECT_FALSE(std::filesystem::exists("Leagues/1900 Loners.txt"));
}

}  // namespace
