// One play: its resolution alone, and a whole play cycle with both calls.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "data/plays.h"
#include "game/one_play.h"
#include "play/passes.h"
#include "play/runs.h"

namespace {

// The called play against a 43 Defense keyed balanced, resolved as the
// driver does after both calls; state.range(0) is the play number.
void resolve(int16_t play) {
  OPLAY = play;
  TEMPOFFSETS = PLAYOFFSETS[play];
  DPLAY = 4;
  DEFENSE = 7;
  DSET = NORMAL;
  PASSCOVERAGE = ZONE;
  PASSRUSH = STANDARD;
  SETPLAYOFFSETS();
  BLITZ = false;
  if (play <= 10) {
    RUNNING_PLAY();
  } else {
    PASS_PLAY();
  }
}

void BM_PlayResolution(benchmark::State& state) {
  bench::MidGame game;
  const auto play = static_cast<int16_t>(state.range(0));
  long yards = 0;
  for (auto _ : state) {
    bench::MidGame::series(TEAM2, 60);
    resolve(play);
    yards += PR;
  }
  state.counters["yards/play"] =
      benchmark::Counter(static_cast<double>(yards) / static_cast<double>(state.iterations()));
}
// Off Tackle, Sweep, Slant Pass, Comeback Pass, Bomb.
BENCHMARK(BM_PlayResolution)->ArgName("play")->Arg(4)->Arg(9)->Arg(13)->Arg(20)->Arg(25);

// One play cycle as the driver runs it: the computer's call, the player's
// defense from the scripted coach (answering at once), the snap, the foul
// draw, the resolution and the result screens.
void BM_PlayCycle(benchmark::State& state) {
  bench::MidGame game;
  autoplay::ScriptedCoach coach({"1986.tms", 2, "1986.tms", 1, true, true}, 1);
  game.host.set_key_source([&](uint64_t now) { return coach.key(now, game.host.blocking()); });
  for (auto _ : state) {
    bench::MidGame::series(TEAM1, 40);
    RESOLVE_ONE_PLAY();
  }
  game.host.set_key_source(nullptr);
}
BENCHMARK(BM_PlayCycle);

}  // namespace
