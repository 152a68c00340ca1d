// Shared set-up of the benchmarks: the game folder with the shipped assets,
// a clean game state on the simulator's backend, and two teams of 1986.
#pragma once
#include <filesystem>
#include <memory>

#include "data/variable.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "play/bookkeeping.h"
#include "screen/field.h"
#include "screen/scoreboard.h"
#include "tools/sim/sim.h"

namespace bench {

inline std::filesystem::path assets() {
  return std::filesystem::path(GRIDVANE_SOURCE_DIR) / "assets";
}

// The folder every game of the process runs in (the current directory).
inline sim::GameFolder& game_folder() {
  static sim::GameFolder folder(assets(), {assets() / "1986.tms"});
  return folder;
}

// A clean state on a fresh backend, both teams filled from the 1986 season
// (computer's team first), the field pictures read and the scoreboard shown.
class MidGame {
 public:
  explicit MidGame(int computer = 1, int player = 2) : host(pf::TimeOfDay{12, 0, 0, 0}) {
    game_folder();
    // One backend for many plays: no bound on virtual time, and none on the
    // time spent without a key (plays resolved alone read no keys).
    host.limit_ms = UINT64_MAX;
    host.set_poll_limit_ms(UINT64_MAX / 2);
    pf::set_backend(&host);
    pf::reset_platform_state();
    RESET_GAME_STATE();
    const sim::Season season = sim::read_season(assets() / "1986.tms");
    sim::fill_records(season.teams[static_cast<size_t>(computer - 1)],
                      season.teams[static_cast<size_t>(player - 1)]);
    READ_DISPLAY_FILES();
    INITIALIZE_SCOREBOARD();
    QUARTER = 2;
    MINUTES = 10;
    SECONDS = 0;
  }
  ~MidGame() {
    SOURCE.close();
    pf::set_backend(nullptr);
  }
  MidGame(const MidGame&) = delete;
  MidGame& operator=(const MidGame&) = delete;

  // First and ten for a side at a spot; the per-play state cleared.
  static void series(POSSESSION_TYPE side, int16_t ball) {
    POSSESSION = side;
    DEFENDER = side == TEAM1 ? TEAM2 : TEAM1;
    FACTOR = TMOFFSET[side].MULTIPLIER;
    BALLPOSITION = ball;
    DOWN = 1;
    YTG = 10;
    LTG = static_cast<int16_t>(ball - 10 * FACTOR);
    CLOCKSTOPPED = false;
    QUARTER = 2;
    MINUTES = 10;
    SECONDS = 0;
    for (auto& t : TMOFFSET) {
      t.STATS = {};
      t.MOMENTUM = 0;
    }
    RE_INITIALIZE_VARIABLES();
  }

  autoplay::CoachHost host;
};

}  // namespace bench
