// Counting what the game's own statistics counters do not: scrambles and
// sacks, field goals tried and made, touchdowns and the other scores, and the
// plays each side ran. The tally looks at the game state at every wait of the
// game and never changes it.
#pragma once
#include <array>
#include <cstdint>

#include "data/variable.h"

namespace sim {

// Field goal tries are grouped by the length of the kick as the game shows it.
constexpr int FG_RANGES = 4;  // under 30, 30-39, 40-49, 50 and over
inline int fg_range(int kick_yards) {
  if (kick_yards < 30) return 0;
  if (kick_yards < 40) return 1;
  if (kick_yards < 50) return 2;
  return 3;
}

struct SideTally {
  int plays = 0;       // calls counted by the game's play counter with this side on offense
  int scrambles = 0;   // quarterback scrambles, sacks included
  int sacks = 0;       // scrambles that lost yards
  int sack_yards = 0;  // yards lost on them
  int fg_tries = 0;
  int fg_made = 0;
  std::array<int, FG_RANGES> fg_tries_by_range{};
  std::array<int, FG_RANGES> fg_made_by_range{};
  int longest_fg_tried = 0;  // yards of the kick as the game shows it; 0 for none
  int longest_fg_made = 0;
  // New series gained by a play of the side's own (penalties included); the
  // game's counter also counts the series after kickoffs and turnovers.
  int first_downs_by_play = 0;
  int touchdowns = 0;  // six-point scores
  int ones = 0;        // one-point kicks after touchdowns
  int twos = 0;        // two-point scores: tries and safeties
};

class Tally {
 public:
  std::array<SideTally, 2> side{};  // indexed by POSSESSION_TYPE

  // Looks at the state as the game left it at this wait.
  void observe();

  // Closes the last play at the end of the game.
  void finish() { finish_play(); }

  // Score changes that no single score explains (two scores between waits).
  int odd_score_changes = 0;

 private:
  struct Play {
    POSSESSION_TYPE offense = TEAM1;
    int quarter = 1;
    bool scramble = false;
    int least_gain = 0;
    bool field_goal = false;
    POSSESSION_TYPE kicker = TEAM1;
    int fg_range = 0;
    int kick_yards = 0;
  };

  // Every play starts with no distance drawn, and the kick is drawn from the
  // ball's spot on a down of a series, the distance to the goal line reckoned
  // from there. (Other plays leave other numbers in DISTANCE, and a try after
  // a touchdown in the middle of a play can leave the play's number in OPLAY.)
  static bool kick_under_way();

  static int points(POSSESSION_TYPE s);

  void finish_play();

  uint16_t play_number_ = 0;
  bool kick_counted_ = false;  // the place kick of this play is counted
  Play play_;
  std::array<int, 2> points_{};
  std::array<int, 2> series_{};
};

}  // namespace sim
