// The cell renderer: the whole 720×400 frame of a field in play, and the one
// cell a typed key changes (what the window draws between blink edges).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_kit.h"
#include "platform/cell_renderer.h"

namespace {

const uint8_t* field_page() {
  static bench::MidGame game;
  static bool drawn = false;
  if (!drawn) {
    bench::MidGame::series(TEAM2, 60);
    DISPLAY_FIELD();
    drawn = true;
  }
  return pf::page(pf::shown_page());
}

void BM_RenderFrame(benchmark::State& state) {
  const uint8_t* page = field_page();
  std::vector<uint8_t> frame(pf::FRAME_WIDTH * pf::FRAME_HEIGHT * 4);
  bool blink = true;
  for (auto _ : state) {
    pf::render_frame(page, 80, blink, {true, 1, 6}, blink, frame.data());
    blink = !blink;
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_RenderFrame);

void BM_RenderOneCell(benchmark::State& state) {
  const uint8_t* page = field_page();
  std::vector<uint8_t> frame(pf::FRAME_WIDTH * pf::FRAME_HEIGHT * 4);
  int cell = 5 * 80;
  for (auto _ : state) {
    pf::render_cell(page, 80, cell, true, {true, 1, 6}, true, frame.data());
    cell = cell == 5 * 80 + 79 ? 5 * 80 : cell + 1;
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_RenderOneCell);

}  // namespace
