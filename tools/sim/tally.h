// Counting what the game's own statistics counters do not: scrambles and
// sacks, field goals tried and made, touchdowns and the other scores, and the
// plays each side ran. The tally looks at the game state at every wait of the
// game and never changes it.
#pragma once
#include <algorithm>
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
  void observe() {
    // Most waits come between the events counted here: when none of the
    // values they change has moved, there is nothing to do.
    if (TOTALPLAYS == play_number_ && !SCRAMBLE && !(kick_under_way() && !kick_counted_) &&
        !(kick_counted_ && DISTANCE <= 0) && TMOFFSET[TEAM1].STATS[14] == series_[TEAM1] &&
        TMOFFSET[TEAM2].STATS[14] == series_[TEAM2] && points(TEAM1) == points_[TEAM1] &&
        points(TEAM2) == points_[TEAM2])
      return;
    if (TOTALPLAYS != play_number_) {
      finish_play();
      play_number_ = TOTALPLAYS;
      play_ = Play{};
      play_.offense = POSSESSION;
      play_.quarter = QUARTER;
      side[play_.offense].plays++;
    }
    for (POSSESSION_TYPE s : {TEAM1, TEAM2}) {
      const int series = TMOFFSET[s].STATS[14];
      // A series for the side that ran the play, not one after the
      // half-time kickoff.
      if (series > series_[s] && play_number_ != 0 && s == play_.offense &&
          !(play_.quarter == 2 && QUARTER == 3))
        side[s].first_downs_by_play += series - series_[s];
      series_[s] = series;
    }
    if (SCRAMBLE) {
      play_.scramble = true;
      play_.least_gain = std::min<int>(play_.least_gain, PR);
    }
    // A place kick has drawn its distance once the try is under way; a call
    // cancelled by a foul before the snap never does. The kick is counted once,
    // also when a try after a return touchdown counts a play in the middle of it.
    if (DISTANCE <= 0) kick_counted_ = false;
    if (!kick_counted_ && kick_under_way()) {
      kick_counted_ = true;
      play_.field_goal = true;
      play_.kicker = POSSESSION;
      play_.kick_yards = DISTANCE_TO_GOAL_LINE + 16;
      play_.fg_range = fg_range(play_.kick_yards);
      SideTally& k = side[POSSESSION];
      k.fg_tries++;
      k.fg_tries_by_range[static_cast<size_t>(play_.fg_range)]++;
      k.longest_fg_tried = std::max(k.longest_fg_tried, play_.kick_yards);
    }
    for (POSSESSION_TYPE s : {TEAM1, TEAM2}) {
      const int total = points(s);
      const int gained = total - points_[s];
      if (gained == 0) continue;
      points_[s] = total;
      SideTally& t = side[s];
      switch (gained) {
        case 0:
          break;
        case 1:
          t.ones++;
          break;
        case 2:
          t.twos++;
          break;
        case 3:
          t.fg_made++;
          if (play_.field_goal && play_.kicker == s) {
            t.fg_made_by_range[static_cast<size_t>(play_.fg_range)]++;
            t.longest_fg_made = std::max(t.longest_fg_made, play_.kick_yards);
          }
          break;
        case 6:
          t.touchdowns++;
          break;
        default:
          odd_score_changes++;
          break;
      }
    }
  }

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
  static bool kick_under_way() {
    if (OPLAY != 34 || DISTANCE <= 0 || DOWN < 1) return false;
    return DISTANCE_TO_GOAL_LINE == (POSSESSION == TEAM2 ? BALLPOSITION - 10 : 110 - BALLPOSITION);
  }

  static int points(POSSESSION_TYPE s) {
    const TEAM_RECORD_TYPE& team = TMOFFSET[s];
    return team.SCORE[1] + team.SCORE[2] + team.SCORE[3] + team.SCORE[4];
  }

  void finish_play() {
    if (play_number_ == 0) return;
    if (play_.scramble) {
      SideTally& t = side[play_.offense];
      t.scrambles++;
      if (play_.least_gain < 0) {
        t.sacks++;
        t.sack_yards -= play_.least_gain;
      }
    }
    play_ = Play{};
  }

  uint16_t play_number_ = 0;
  bool kick_counted_ = false;  // the place kick of this play is counted
  Play play_;
  std::array<int, 2> points_{};
  std::array<int, 2> series_{};
};

}  // namespace sim
