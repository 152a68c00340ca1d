#include "league/leaders.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/endgame.h"

namespace {

using league::ClubTotals;
using league::Figure;

// Each figure reads the line the end-of-game screen labels with its name.
TEST(Figures, ReadTheLinesOfTheirNames) {
  struct Case {
    Figure figure;
    std::string_view label;  // on the end-of-game screen; empty for the points
    bool more_is_better;
  };
  const std::vector<Case> cases = {
      {Figure::RUSHING_YARDS, "Rushing Yards", true},
      {Figure::PASSING_YARDS, "Passing Yards", true},
      {Figure::TOTAL_YARDS, "Total Yards", true},
      {Figure::FIRST_DOWNS, "First Downs", true},
      {Figure::INTERCEPTIONS, "Interceptions", false},
      {Figure::FUMBLES_LOST, "Fumbles Lost", false},
      {Figure::PUNTS, "Number of Punts", false},
      {Figure::PENALTIES, "Penalties", false},
      {Figure::POINTS_FOR, "", true},
      {Figure::POINTS_AGAINST, "", false},
  };
  ASSERT_EQ(cases.size(), league::FIGURES.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    const league::FigureInfo& info = league::FIGURES[k];
    EXPECT_EQ(info.figure, cases[k].figure) << k;
    EXPECT_EQ(&league::figure_info(cases[k].figure), &info) << k;
    EXPECT_EQ(info.more_is_better, cases[k].more_is_better) << info.name;
    if (cases[k].label.empty()) {
      EXPECT_EQ(info.stats_line, 0) << info.name;
    } else {
      ASSERT_GE(info.stats_line, 1) << info.name;
      EXPECT_EQ(STATSTRING[info.stats_line], cases[k].label);
      EXPECT_EQ(info.name, cases[k].label);
    }
  }
}

TEST(Totals, SumGamesAndTotalYardsFromRushingAndPassing) {
  ClubTotals club;
  STATS_TYPE game{};
  for (int line = 1; line <= 18; ++line) game[line] = static_cast<int16_t>(line);
  game[17] = 0;  // a game stopped before its end screen filled the line
  club.add_game(game, 21, 14);
  game[17] = static_cast<int16_t>(game[2] + game[9]);
  club.add_game(game, 3, 3);
  for (int line = 1; line <= 16; ++line) EXPECT_EQ(club.stats[line], 2 * line) << line;
  EXPECT_EQ(club.stats[17], 2 * (2 + 9));
  EXPECT_EQ(club.points_for, 24);
  EXPECT_EQ(club.points_against, 17);
  EXPECT_EQ(club.games, 2);
  EXPECT_EQ(league::figure_total(club, Figure::TOTAL_YARDS), 22);
  EXPECT_EQ(league::figure_total(club, Figure::POINTS_AGAINST), 17);
}

// Four clubs' totals; level figures go by club index.
std::vector<ClubTotals> four_clubs() {
  std::vector<ClubTotals> clubs(4);
  const int rushing[] = {900, 1400, 1400, 300};
  const int passing[] = {2000, 1000, 1500, 2600};
  const int firsts[] = {150, 160, 170, 140};
  const int picks[] = {12, 7, 12, 20};
  const int fumbles[] = {5, 5, 3, 9};
  const int punts[] = {60, 70, 50, 50};
  const int penalties[] = {80, 60, 100, 60};
  const int scored[] = {300, 280, 410, 150};
  const int allowed[] = {250, 250, 200, 420};
  for (size_t c = 0; c < clubs.size(); ++c) {
    STATS_TYPE game{};
    game[2] = static_cast<int16_t>(rushing[c]);
    game[9] = static_cast<int16_t>(passing[c]);
    game[14] = static_cast<int16_t>(firsts[c]);
    game[8] = static_cast<int16_t>(picks[c]);
    game[3] = static_cast<int16_t>(fumbles[c]);
    game[12] = static_cast<int16_t>(punts[c]);
    game[10] = static_cast<int16_t>(penalties[c]);
    game[11] = static_cast<int16_t>(1000 - 10 * penalties[c]);  // yardage is not the count
    clubs[c].add_game(game, scored[c], allowed[c]);
  }
  return clubs;
}

TEST(Leaders, EachFigureBestFirst) {
  const std::vector<ClubTotals> clubs = four_clubs();
  struct Case {
    Figure figure;
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
      {Figure::RUSHING_YARDS, {1, 2, 0, 3}},  // 1400 and 1400 by index
      {Figure::PASSING_YARDS, {3, 0, 2, 1}},
      {Figure::TOTAL_YARDS, {0, 2, 3, 1}},  // 2900 for 0, 2 and 3, by index
      {Figure::FIRST_DOWNS, {2, 1, 0, 3}},
      {Figure::INTERCEPTIONS, {1, 0, 2, 3}},  // fewest thrown first
      {Figure::FUMBLES_LOST, {2, 0, 1, 3}},
      {Figure::PUNTS, {2, 3, 0, 1}},
      {Figure::PENALTIES, {1, 3, 0, 2}},
      {Figure::POINTS_FOR, {2, 0, 1, 3}},
      {Figure::POINTS_AGAINST, {2, 0, 1, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(league::rank_clubs(clubs, c.figure), c.order) << league::figure_info(c.figure).name;
  const std::vector<league::LeaderBoard> boards = league::season_leaders(clubs);
  ASSERT_EQ(boards.size(), cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    EXPECT_EQ(boards[k].figure, cases[k].figure);
    EXPECT_EQ(boards[k].clubs, cases[k].order);
  }
}

}  // namespace
