// Season files, read and turned into team records by the game's own team
// selection code.
#include <stdexcept>

#include "input/team_select.h"
#include "platform/files.h"
#include "tools/sim/sim.h"

namespace sim {

Season read_season(const std::filesystem::path& path) {
  Season season{path, {}, {}};
  // The game reads into its team list; a game run afterwards starts afresh.
  SOURCE.assign(path.string());
  SOURCE.reset();
  LCV3 = 0;
  try {
    while (READ_NEXT_TEAM()) {
      const TEAMARRAY_RECORD& team = TEAMARRAY[LCV3];
      season.teams.push_back({team.TEAMNAME, team.OFFSETS});
    }
  } catch (const pf::RunTimeError& e) {
    // The team the error came in is left out; its games will say why.
    season.error = e.what();
  }
  SOURCE.close();
  if (season.teams.empty() && season.error.empty())
    throw std::runtime_error(path.string() + " holds no teams");
  return season;
}

void fill_records(const Team& computer, const Team& player) {
  TMOFFSET[TEAM1].TEAMNAME = computer.name;
  TMOFFSET[TEAM2].TEAMNAME = player.name;
  FILL_RECORDS(computer.rating, player.rating);
}

}  // namespace sim
