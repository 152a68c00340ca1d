// Drawing: the field, the menus, text in a window and the scoreboard clock,
// all into the console's page memory (what the terminal is then sent is the
// terminal backend's business).
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "screen/menus.h"
#include "screen/windows.h"

namespace {

// The field half holding the ball, with markers and ball, the ball moving
// across the whole field.
void BM_DisplayField(benchmark::State& state) {
  bench::MidGame game;
  bench::MidGame::series(TEAM2, 60);
  int16_t ball = 11;
  for (auto _ : state) {
    BALLPOSITION = ball;
    LTG = static_cast<int16_t>(ball > 20 ? ball - 10 : 10);
    DISPLAY_FIELD();
    ball = static_cast<int16_t>(ball == 109 ? 11 : ball + 1);
  }
}
BENCHMARK(BM_DisplayField);

// The formations and huddles drawn around the ball.
void BM_FormationsAndHuddles(benchmark::State& state) {
  bench::MidGame game;
  bench::MidGame::series(TEAM1, 40);
  OPLAY = 9;
  DPLAY = 6;
  for (auto _ : state) {
    SHOW_HUDDLE();
    DISPLAYTEAMS();
  }
}
BENCHMARK(BM_FormationsAndHuddles);

void BM_PlayMenu(benchmark::State& state) {
  bench::MidGame game;
  bench::MidGame::series(TEAM2, 60);
  for (auto _ : state) SHOW_AVAILABLE_OFFENSES();
}
BENCHMARK(BM_PlayMenu);

void BM_DefenseScreen(benchmark::State& state) {
  bench::MidGame game;
  bench::MidGame::series(TEAM1, 40);
  DPLAY = 1;
  for (auto _ : state) {
    DISPLAY_DEFENSE_SELECTION_SCREEN();
    DPLAY = static_cast<int16_t>(DPLAY % 8 + 1);
  }
}
BENCHMARK(BM_DefenseScreen);

// A line of text in the bottom window, which wraps and scrolls it.
void BM_WindowLine(benchmark::State& state) {
  bench::MidGame game;
  bench::MidGame::series(TEAM2, 60);
  CLEAR_BOTTOM_WINDOW();
  for (auto _ : state) pf::writeln("The ball is run back 12 yards.");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 30);
}
BENCHMARK(BM_WindowLine);

// One play-clock second on the scoreboard: the play clock and the game clock.
void BM_ClockTick(benchmark::State& state) {
  bench::MidGame game;
  for (auto _ : state) {
    if (MINUTES == 0 && SECONDS == 0) MINUTES = 15;
    PLAYCLOCK = static_cast<int16_t>(PLAYCLOCK > 0 ? PLAYCLOCK - 1 : 25);
    WRITE_PLAY_CLOCK();
    DECREMENT_CLOCK();
  }
}
BENCHMARK(BM_ClockTick);

}  // namespace
