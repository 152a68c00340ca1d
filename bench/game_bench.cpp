// Whole games of the real main program, title screen to record file, with the
// scripted coach on the player's side.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"

#ifdef GRIDVANE_BENCH_FRAMES
#include "platform/host/screen_tracker.h"
#endif

namespace {

autoplay::CoachSetup two_teams(uint64_t game, bool quick) {
  return {"1986.tms",    1 + static_cast<int>(game % 24),
          "1986.tms",    1 + static_cast<int>((game + 7) % 24),
          game % 2 == 0, quick};
}

// One game after another, each from its own seed; state.range(0) is 1 for a
// coach that answers at once, 0 for one that pauses like a person (the game
// then polls the keyboard through every pause, as it does for a player).
void BM_WholeGame(benchmark::State& state) {
  bench::game_folder();
  const bool quick = state.range(0) != 0;
  uint64_t game = 0;
  long plays = 0;
  for (auto _ : state) {
    const sim::GameResult r = sim::play_game(two_teams(game, quick), game);
    if (!r.finished) state.SkipWithError(r.error.c_str());
    plays += r.total_plays;
    ++game;
    if (game % 64 == 0) bench::game_folder().empty_record();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["plays/game"] =
      benchmark::Counter(static_cast<double>(plays) / static_cast<double>(game));
}
BENCHMARK(BM_WholeGame)->ArgName("quick")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef GRIDVANE_BENCH_FRAMES
// What a terminal would be sent: the backend compares every presented page
// with the last one as the terminal backend does, and counts changed cells.
void BM_WholeGameScreenChanges(benchmark::State& state) {
  bench::game_folder();
  uint64_t game = 0;
  double cells = 0, frames = 0, changed_frames = 0, plays = 0;
  for (auto _ : state) {
    pf::ScreenTracker shadow(SIZE_MAX);  // every changed cell listed, however many
    sim::GameResult r;
    {
      // The game's own backend is made inside play_game; count through a
      // presenting wrapper installed the same way.
      struct Counting : autoplay::CoachHost {
        explicit Counting(pf::TimeOfDay start) : CoachHost(start) { shows_pages_ = true; }
        pf::ScreenTracker* shadow = nullptr;
        double cells = 0, frames = 0, changed = 0;
        void present(const uint8_t* page, int columns) override {
          const pf::ScreenChanges& changes = shadow->compare({page, columns});
          const size_t n = changes.all ? static_cast<size_t>(25 * (columns == 40 ? 40 : 80))
                                       : changes.cells.size();
          shadow->shown();
          cells += static_cast<double>(n);
          frames += 1;
          if (n) changed += 1;
        }
      };
      Counting host(sim::start_time(game));
      host.shadow = &shadow;
      r = sim::play_game_on(host, two_teams(game, true), game);
      cells += host.cells;
      frames += host.frames;
      changed_frames += host.changed;
    }
    if (!r.finished) state.SkipWithError(r.error.c_str());
    plays += r.total_plays;
    ++game;
    if (game % 64 == 0) bench::game_folder().empty_record();
  }
  state.counters["cells/play"] = benchmark::Counter(cells / plays);
  state.counters["frames/play"] = benchmark::Counter(changed_frames / plays);
  state.counters["cells/frame"] = benchmark::Counter(cells / std::max(changed_frames, 1.0));
  state.counters["full_repaint"] = benchmark::Counter(2000);
}
BENCHMARK(BM_WholeGameScreenChanges)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
