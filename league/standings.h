// The season's table: each club's record and the order of the clubs, with
// the step that put each club above the next.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace league {

// One game played, in the order the games were played.
struct GameResult {
  int home;
  int away;
  int home_points;
  int away_points;
};

struct Record {
  int wins = 0;
  int losses = 0;
  int ties = 0;
  int points_for = 0;
  int points_against = 0;
  char streak_kind = 0;  // 'W', 'L' or 'T' of the latest game, 0 before the first
  int streak_length = 0;

  int games() const { return wins + losses + ties; }
  // (W + T/2) / games, 0 with no games.
  double pct() const;
  // "W3", "L1", "T1", or "-" before the first game.
  std::string streak() const;
  int point_difference() const { return points_for - points_against; }
};

// The records of clubs 0..clubs-1 after the games; throws
// std::invalid_argument for a club outside them or a club against itself.
std::vector<Record> tally_records(int clubs, std::span<const GameResult> results);

// The steps of the order, in the order they are tried.
enum class TieBreak { PCT, HEAD_TO_HEAD, POINT_DIFFERENCE, POINTS_FOR, DRAW };
const char* tie_break_name(TieBreak step);

struct Standings {
  std::vector<int> order;  // clubs, first place first
  // decided_by[i]: the step that put order[i] above order[i + 1].
  std::vector<TieBreak> decided_by;
};

// The table: by pct; clubs level on it are broken as a group by the pct of
// the games among them (only when each has met every other), then point
// difference, then points scored, then a draw from the seed. When a step
// splits a group, each part still level starts again from the first step.
Standings rank_standings(int clubs, std::span<const GameResult> results, uint64_t seed);
std::vector<int> order_standings(int clubs, std::span<const GameResult> results, uint64_t seed);

}  // namespace league
