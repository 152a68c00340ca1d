// A season file as the tools read it: team names and their fourteen ratings,
// and the two team records that team selection makes of two teams.
#pragma once
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/variable.h"

namespace sim {

struct Team {
  std::string name;
  std::array<int, 15> rating{};  // 1..14
  // A rough strength from the ratings that act on play: running and passing
  // against the opponent's defence, interceptions, fumbles.
  int strength() const {
    return rating[1] + rating[2] - rating[4] - rating[5] + rating[11] - rating[7] - rating[6];
  }
};

struct Season {
  std::filesystem::path path;
  std::vector<Team> teams;
};

// The longest place kick, in yards as the game shows it, that a club rated fg
// may try as the player's side: the play is refused while the ball is beyond
// position fg - 15, the ball is at most on the kicker's own 1 (position 109)
// and at least a yard out (11), and a kick from d yards out shows as d + 16
// yards. 0 when the club may never try one.
inline int player_kick_reach(int fg) {
  const int spot = std::min(fg - 15, 109);
  return spot >= 11 ? spot - 10 + 16 : 0;
}
// The computer tries a place kick on fourth down beyond position 70 and in the
// last ten seconds of a quarter beyond 65, whatever its rating: at most 44
// yards out.
constexpr int COMPUTER_KICK_REACH = 44 + 16;

// Records of a name line and fourteen number lines; a short last record is dropped.
inline Season read_season(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  Season season{path, {}};
  for (size_t at = 0; at + 15 <= lines.size(); at += 15) {
    Team team;
    team.name = lines[at].substr(0, 13);
    for (int k = 1; k <= 14; ++k)
      team.rating[static_cast<size_t>(k)] = std::atoi(lines[at + k].c_str());
    season.teams.push_back(team);
  }
  if (season.teams.empty()) throw std::runtime_error(path.string() + " holds no teams");
  return season;
}

// Both team records as team selection fills them (before the weather), for
// benchmarks that start in the middle of a game.
inline void fill_records(const Team& computer, const Team& player) {
  for (POSSESSION_TYPE side : {TEAM1, TEAM2}) {
    const auto& o = (side == TEAM1 ? computer : player).rating;
    const auto& p = (side == TEAM1 ? player : computer).rating;
    TEAM_RECORD_TYPE& t = TMOFFSET[side];
    t.TEAMNAME = (side == TEAM1 ? computer : player).name;
    t.RUN = static_cast<int16_t>(o[1] + p[4]);
    t.COMPL = static_cast<int16_t>(o[2] + p[5]);
    t.AIRD = static_cast<int16_t>(o[5]);
    t.KR = static_cast<int16_t>(o[3]);
    t.FUMBLE = static_cast<int16_t>(o[6]);
    t.INT = static_cast<int16_t>(o[7] + p[11]);
    t.SCRAM = static_cast<int16_t>(o[8]);
    t.PUNT = static_cast<int16_t>(o[9]);
    t.FG = static_cast<int16_t>(o[10]);
    t.MIX = static_cast<int16_t>(o[12]);
    t.DEF = static_cast<int16_t>(o[13] >= 0 && o[13] <= 9 ? o[13] : 0);
    t.BONE = static_cast<int16_t>(o[14]);
    const bool c = side == TEAM1;
    t.TBSPOT = c ? 30 : 90;
    t.KICKSPOT = c ? 45 : 75;
    t.MULTIPLIER = c ? -1 : 1;
    t.MOMENTUM = 0;
    t.TEAMCOLOR = c ? 12 : 9;
    t.BALLMARKER = c ? 16 : 17;
    t.SCORE = {};
    t.STATS = {};
  }
}

}  // namespace sim
