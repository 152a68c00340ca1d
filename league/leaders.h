// The season's leaders among clubs, from each club's totals of the game's
// team figures (the STATS lines of a game, 1..17) and its points.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/variable.h"

namespace league {

// A club's season so far: each STATS line summed over its games, and points.
struct ClubTotals {
  RANGE_ARRAY<int32_t, 1, 17> stats{};
  int32_t points_for = 0;
  int32_t points_against = 0;
  int32_t games = 0;

  // Adds one game's figures (the club's own STATS) and its score.
  void add_game(const STATS_TYPE& game, int points_scored, int points_allowed);
};

enum class Figure {
  RUSHING_YARDS,
  PASSING_YARDS,
  TOTAL_YARDS,
  FIRST_DOWNS,
  INTERCEPTIONS,
  FUMBLES_LOST,
  PUNTS,
  PENALTIES,
  POINTS_FOR,
  POINTS_AGAINST,
};

struct FigureInfo {
  Figure figure;
  std::string_view name;
  int stats_line;  // the STATS line it reads, 0 for the points
  bool more_is_better;
};

// Every figure with its line and which way is best, in Figure's order.
extern const std::array<FigureInfo, 10> FIGURES;
const FigureInfo& figure_info(Figure figure);

// A club's season total of a figure.
int32_t figure_total(const ClubTotals& club, Figure figure);

// The clubs (indices into totals) best first by a figure; level clubs by index.
std::vector<int> rank_clubs(std::span<const ClubTotals> totals, Figure figure);

struct LeaderBoard {
  Figure figure;
  std::vector<int> clubs;  // best first
};
// One board for each figure, in Figure's order.
std::vector<LeaderBoard> season_leaders(std::span<const ClubTotals> totals);

}  // namespace league
