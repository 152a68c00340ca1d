// How long the speaker's tones last on the real SDL audio path, recorded by
// SDL's disk driver (nothing is heard), against their written times: a tone
// between two plain sleeps, and the game's own sounds on the speaker's
// schedule (the title tune, a whistle and a kick). The figures depend on how
// the host keeps up, so they are measured here and not checked by a test.
//   audio_timing [runs]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/platform/audio/captured_sound.h"
#include "tests/platform/audio/disk_recording.h"

namespace {

using namespace audio_check;
constexpr int RATE = 48000;

double ms(int64_t samples) { return samples * 1000.0 / RATE; }

// A 440 Hz tone for 400 ms between plain sleeps: off the schedule, each
// change plays from the device's next buffer.
void plain_tone() {
  bool opened = false;
  const std::vector<int16_t> samples = record_on_disk(
      "bench_tone",
      [](pf::SdlAudio& audio) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        audio.tone(440);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        audio.tone(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      },
      &opened);
  const std::vector<Stretch> got = stretches(samples, RATE);
  if (!opened || got.empty()) {
    std::printf("plain tone: nothing recorded\n");
    return;
  }
  std::printf("plain 400 ms tone: %.1f ms at %.1f Hz (%zu stretches)\n",
              ms(got.back().end - got.front().begin), got.front().hz, got.size());
}

// The game's sounds, tone by tone against their written times from the start
// of their sound (the whistle and the kick after it make one).
void the_sounds() {
  const std::vector<pf::ToneEvent> log = the_sounds_written();
  const std::vector<Written> want = written(log);
  constexpr size_t TUNE = 65, WHISTLE_BLASTS = 9;
  bool opened = false;
  int keys_read = 0;
  const std::vector<int16_t> samples = record_the_sounds(&opened, &keys_read);
  const std::vector<Stretch> got = stretches(samples, RATE);
  if (!opened || got.size() != want.size()) {
    std::printf("sounds: %zu tones recorded, %zu written\n", got.size(), want.size());
    return;
  }
  double note_min = 1e9, note_max = 0, blast_min = 1e9, blast_max = 0, gap_min = 1e9, gap_max = 0;
  for (size_t k = 0; k < got.size(); ++k) {
    const double len = ms(got[k].end - got[k].begin);
    if (k < TUNE && want[k].end_ms - want[k].begin_ms == 110) {
      note_min = std::min(note_min, len);
      note_max = std::max(note_max, len);
    } else if (k >= TUNE && k < TUNE + WHISTLE_BLASTS) {
      blast_min = std::min(blast_min, len);
      blast_max = std::max(blast_max, len);
      if (k + 1 < TUNE + WHISTLE_BLASTS) {
        const double gap = ms(got[k + 1].begin - got[k].end);
        gap_min = std::min(gap_min, gap);
        gap_max = std::max(gap_max, gap);
      }
    }
  }
  // The kick's sweep: each of its changes sounds the shortest a change does.
  const auto sweep = std::count_if(log.begin(), log.end(), [&](const pf::ToneEvent& e) {
    return e.hz > 0 && e.at_ms == want.back().begin_ms;
  });
  const double sweep_ms = sweep * pf::SHORTEST_CHANGE_NS / 1e6;
  double worst = 0;
  for (const auto& [first, last] : {std::pair{size_t{0}, TUNE - 1}, {TUNE, want.size() - 1}}) {
    for (size_t k = first; k <= last; ++k) {
      const double begin = static_cast<double>(want[k].begin_ms - want[first].begin_ms);
      const double end = k == want.size() - 1
                             ? begin + sweep_ms
                             : static_cast<double>(want[k].end_ms - want[first].begin_ms);
      worst = std::max({worst, std::abs(ms(got[k].begin - got[first].begin) - begin),
                        std::abs(ms(got[k].end - got[first].begin) - end)});
    }
  }
  std::printf(
      "title tune %.1f ms (written 10560); 110 ms notes %.2f-%.2f ms; blasts %.2f-%.2f ms "
      "(20); gaps %.2f-%.2f ms (2); farthest change %.2f ms off its written time\n",
      ms(got[TUNE - 1].end - got[0].begin), note_min, note_max, blast_min, blast_max, gap_min,
      gap_max, worst);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  for (int run = 1; run <= runs; ++run) {
    std::printf("run %d\n", run);
    plain_tone();
    the_sounds();
    std::fflush(stdout);
  }
}
