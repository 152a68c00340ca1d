#include "tools/sim/tally.h"

#include <algorithm>

namespace sim {

// Looks at the state as the game left it at this wait.
void Tally::observe() {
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

bool Tally::kick_under_way() {
  if (OPLAY != 34 || DISTANCE <= 0 || DOWN < 1) return false;
  return DISTANCE_TO_GOAL_LINE == (POSSESSION == TEAM2 ? BALLPOSITION - 10 : 110 - BALLPOSITION);
}

int Tally::points(POSSESSION_TYPE s) {
  const TEAM_RECORD_TYPE& team = TMOFFSET[s];
  return team.SCORE[1] + team.SCORE[2] + team.SCORE[3] + team.SCORE[4];
}

void Tally::finish_play() {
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

}  // namespace sim
