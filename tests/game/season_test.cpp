// Whole seasons played headless, the player's games by the scripted coach
// too: every club plays its schedule, the league's wins, losses and points
// add up, the playoffs end in one champion, and the progress reads back as
// it was written, within its size.
#include "game/season.h"

#include "game/season_games.h"
#include "league/playoffs.h"
#include "league/progress.h"
#include "league/schedule.h"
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
