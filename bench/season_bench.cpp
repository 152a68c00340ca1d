// A season: one week's other games (everything but the player's game), a
// whole season with its playoffs every game simulated, and the size of its
// progress file, for the shipped 24-club file and for 60 clubs.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "game/season.h"
#include "league/progress.h"
#include "tools/sim/sim.h"

namespace {

league::SEASON_PROGRESS new_season(int clubs) {
  const sim::Season shipped = sim::read_season(bench::assets() / "1987.tms");
  league::SEASON_PROGRESS p;
  p.season_file = "1987.tms";
  p.seed = 1987;
  for (int c = 0; c < clubs; ++c) {
    const sim::Team& team = shipped.teams[static_cast<size_t>(c) % shipped.teams.size()];
    p.clubs.push_back(
        {team.name + (c < static_cast<int>(shipped.teams.size()) ? "" : "'"), team.rating});
  }
  return p;
}

// Every game of the week but the player's (club 0's).
void BM_WeekOfOtherGames(benchmark::State& state) {
  bench::game_folder();
  for (auto _ : state) {
    state.PauseTiming();
    league::SEASON_PROGRESS p = new_season(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    PLAY_THE_OTHER_GAMES(p);
    benchmark::DoNotOptimize(p.games.size());
  }
}
BENCHMARK(BM_WeekOfOtherGames)->Arg(24)->Arg(60)->Unit(benchmark::kMillisecond);

// The whole season and its playoffs, the player's games played by the coach too.
void BM_WholeSeason(benchmark::State& state) {
  bench::game_folder();
  size_t bytes = 0;
  for (auto _ : state) {
    league::SEASON_PROGRESS p = new_season(static_cast<int>(state.range(0)));
    for (int guard = 0; !p.over && guard < 200; ++guard) {
      int home = 0, away = 0;
      if (PLAYERS_NEXT_GAME(p, &home, &away)) {
        const auto club = [&p](int c) {
          return TEAMARRAY_RECORD{p.clubs[static_cast<size_t>(c)].name,
                                  p.clubs[static_cast<size_t>(c)].ratings};
        };
        ENTER_GAME_RESULT(p, home, away,
                          PLAY_COACH_GAME(club(home), club(away), static_cast<uint64_t>(guard)));
      }
      PLAY_THE_OTHER_GAMES(p);
    }
    bytes = league::write_progress_text(p).size();
  }
  state.counters["progress_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeSeason)->Arg(24)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
