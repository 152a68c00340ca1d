#include "league/leaders.h"

#include <algorithm>
#include <numeric>

namespace league {

// The STATS lines as the game fills them (play/ and game/endgame.cpp); each
// is counted for the club that had the ball when it happened.
const std::array<FigureInfo, 10> FIGURES{{
    // Line 2, the yards of the club's runs.
    {Figure::RUSHING_YARDS, "Rushing Yards", 2, true},
    // Line 9, the yards of the club's completed passes.
    {Figure::PASSING_YARDS, "Passing Yards", 9, true},
    // Line 17, rushing plus passing yards.
    {Figure::TOTAL_YARDS, "Total Yards", 17, true},
    // Line 14, first downs the club's offense made.
    {Figure::FIRST_DOWNS, "First Downs", 14, true},
    // Line 8 counts the passes the club threw that were intercepted: fewer is better.
    {Figure::INTERCEPTIONS, "Interceptions", 8, false},
    // Line 3, the club's own fumbles the defense recovered: fewer is better.
    {Figure::FUMBLES_LOST, "Fumbles Lost", 3, false},
    // Line 12, the club's punts: fewer is better, as a drive that needs none went on.
    {Figure::PUNTS, "Number of Punts", 12, false},
    // Line 10, the fouls called on the club (not their yards, line 11): fewer is better.
    {Figure::PENALTIES, "Penalties", 10, false},
    {Figure::POINTS_FOR, "Points Scored", 0, true},
    {Figure::POINTS_AGAINST, "Points Allowed", 0, false},
}};

void ClubTotals::add_game(const STATS_TYPE& game, int points_scored, int points_allowed) {
  for (int line = 1; line <= 16; ++line) stats[line] += game[line];
  // Line 17 is filled only at the end of a game; summed here so any game counts alike.
  stats[17] += game[2] + game[9];
  points_for += points_scored;
  points_against += points_allowed;
  ++games;
}

const FigureInfo& figure_info(Figure figure) { return FIGURES.at(static_cast<size_t>(figure)); }

int32_t figure_total(const ClubTotals& club, Figure figure) {
  if (figure == Figure::POINTS_FOR) return club.points_for;
  if (figure == Figure::POINTS_AGAINST) return club.points_against;
  return club.stats[figure_info(figure).stats_line];
}

std::vector<int> rank_clubs(std::span<const ClubTotals> totals, Figure figure) {
  std::vector<int> order(totals.size());
  std::iota(order.begin(), order.end(), 0);
  const bool more = figure_info(figure).more_is_better;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int32_t x = figure_total(totals[static_cast<size_t>(a)], figure);
    const int32_t y = figure_total(totals[static_cast<size_t>(b)], figure);
    return more ? x > y : x < y;
  });
  return order;
}

std::vector<LeaderBoard> season_leaders(std::span<const ClubTotals> totals) {
  std::vector<LeaderBoard> boards;
  for (const FigureInfo& info : FIGURES)
    boards.push_back({info.figure, rank_clubs(totals, info.figure)});
  return boards;
}

}  // namespace league
