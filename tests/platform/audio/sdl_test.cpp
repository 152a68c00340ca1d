// The speaker on a real SDL audio path: SDL's disk driver writes what the
// device would have played to a file, which must hold the tone that was asked
// for, at its pitch and for as long as it sounded.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "data/tunes.h"
#include "data/variable.h"
#include "platform/audio/sdl_audio.h"
#include "platform/headless.h"
#include "platform/host_clock.h"
#include "platform/speaker.h"
#include "screen/sounds.h"
#include "tests/platform/audio/captured_sound.h"

namespace {

struct ToneRun {
  int hz;
  int ms;
};

TEST(SdlAudioTest, DiskDriverRecordsTheToneAtItsPitchAndLength) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("gridvane_audio_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const ToneRun run{440, 400};
  {
    pf::SdlAudio audio;
    ASSERT_TRUE(audio.sounding_device()) << "SDL's disk audio driver did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio.tone(run.hz);
    std::this_thread::sleep_for(std::chrono::milliseconds(run.ms));
    audio.tone(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  const auto samples = audio_check::read_samples(file);
  std::filesystem::remove(file);

  // The sounding stretch: from the first to the last sample that is not silent.
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i)
    if (samples[i] != 0) {
      first = std::min(first, i);
      last = i;
    }
  ASSERT_LT(first, last) << "no tone in the recorded output";
  // Rising edges of the square wave within the stretch give its pitch.
  int rises = 0;
  for (size_t i = first + 1; i <= last; ++i)
    if (samples[i - 1] <= 0 && samples[i] > 0) ++rises;
  const double seconds = static_cast<double>(last - first + 1) / 48000.0;
  EXPECT_NEAR(rises / seconds, run.hz, run.hz * 0.02);
  // Off the speaker's schedule (plain sleeps), each change plays from the
  // device's next buffer: the length is the time between the two changes, to
  // a buffer and the driver's pace (the driver runs some per cent fast).
  EXPECT_NEAR(seconds * 1000.0, run.ms, 30.0);
}

TEST(SdlAudioTest, ALongSilenceClosesTheDeviceAndTheNextToneOpensIt) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("gridvane_idle_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  constexpr int64_t S = 1'000'000'000;
  {
    pf::SdlAudio audio;
    ASSERT_TRUE(audio.sounding_device()) << "SDL's disk audio driver did not open";
    audio.tone(440);
    audio.idle(pf::monotonic_ns() + 60 * S);
    EXPECT_TRUE(audio.sounding_device()) << "closed while a tone sounds";
    audio.tone(0);
    audio.idle(pf::monotonic_ns() + S);
    EXPECT_TRUE(audio.sounding_device()) << "closed after a short rest";
    audio.idle(pf::monotonic_ns() + 10 * S);
    EXPECT_FALSE(audio.sounding_device()) << "still open after a long silence";
    audio.tone(0);
    EXPECT_FALSE(audio.sounding_device()) << "a stop opened the device";
    audio.tone(880);
    EXPECT_TRUE(audio.sounding_device()) << "the next tone did not open the device";
    audio.tone(0);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::filesystem::remove(file);
}

// A host for the game's sounds and nothing else: its tones go to the SDL
// speaker and its waits keep to the speaker's schedule, as a backend's do.
class SpeakerHost : public pf::Backend {
 public:
  explicit SpeakerHost(pf::SdlAudio& audio) : audio_(audio) { shows_pages_ = false; }
  void present(const uint8_t*, int) override {}
  void show_cursor(bool, int, int) override {}
  bool key_waiting() override { return false; }
  int take_key() override {
    ADD_FAILURE() << "a sound read a key";
    return 13;
  }
  void sleep_ms(int ms) override {
    const int64_t end = audio_.wait_end_ns(ms);
    const timespec at{static_cast<time_t>(end / 1'000'000'000),
                      static_cast<long>(end % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
  }
  uint64_t now_ms() override { return static_cast<uint64_t>(pf::monotonic_ns() / pf::NS_PER_MS); }
  pf::TimeOfDay time_of_day() override { return {12, 0, 0, 0}; }
  pf::Date today() override { return {2026, 12, 22}; }
  void tone(int hz) override { audio_.tone(hz); }
  void stop_tone() override { audio_.tone(0); }

 private:
  pf::SdlAudio& audio_;
};

// The title tune, then a pause, then a whistle and at once a kick sound, as
// the game plays them.
void play_the_sounds() {
  SONG = TITLE_SONG;
  PLAY_MUSIC();
  pf::delay(300);
  WHISTLE();
  KICK_SOUND();
  // The sweep plays out before the device is closed.
  pf::delay(700);
}

// The game's sounds through the real audio path follow their written times.
// The file is checked sound by sound: each tone change against its time from
// the start of its sound (the whistle and the kick that follows it make one).
TEST(SdlAudioTest, TheSoundsKeepTheirWrittenTimes) {
  using namespace audio_check;
  pf::HeadlessBackend virtual_host;
  pf::set_backend(&virtual_host);
  play_the_sounds();
  const std::vector<Written> want = written(virtual_host.tones());
  pf::set_backend(nullptr);
  constexpr size_t TUNE = 65, WHISTLE_BLASTS = 9;
  ASSERT_EQ(want.size(), TUNE + WHISTLE_BLASTS + 1);

  const auto file = std::filesystem::temp_directory_path() /
                    ("gridvane_sounds_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    pf::SdlAudio audio;
    ASSERT_TRUE(audio.sounding_device()) << "SDL's disk audio driver did not open";
    SpeakerHost host(audio);
    pf::set_backend(&host);
    play_the_sounds();
    pf::set_backend(nullptr);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  const auto samples = read_samples(file);
  std::filesystem::remove(file);
  constexpr int RATE = 48000;
  const std::vector<Stretch> got = stretches(samples, RATE);
  auto ms = [](int64_t samples) { return samples * 1000.0 / RATE; };

  // Figures: lengths of the tune, of its 110 ms notes, of the blasts and gaps.
  const double tune_ms = got.size() >= TUNE ? ms(got[TUNE - 1].end - got[0].begin) : 0;
  double note_min = 1e9, note_max = 0, blast_min = 1e9, blast_max = 0, gap_min = 1e9, gap_max = 0;
  for (size_t k = 0; k < got.size() && k < want.size(); ++k) {
    const double len = ms(got[k].end - got[k].begin);
    if (k < TUNE && want[k].end_ms - want[k].begin_ms == 110) {
      note_min = std::min(note_min, len);
      note_max = std::max(note_max, len);
    } else if (k >= TUNE && k < TUNE + WHISTLE_BLASTS) {
      blast_min = std::min(blast_min, len);
      blast_max = std::max(blast_max, len);
      if (k + 1 < TUNE + WHISTLE_BLASTS && k + 1 < got.size()) {
        const double gap = ms(got[k + 1].begin - got[k].end);
        gap_min = std::min(gap_min, gap);
        gap_max = std::max(gap_max, gap);
      }
    }
  }
  std::printf(
      "tune %.1f ms; 110 ms notes %.2f-%.2f ms; blasts %.2f-%.2f ms; gaps %.2f-%.2f ms; %zu "
      "stretches\n",
      tune_ms, note_min, note_max, blast_min, blast_max, gap_min, gap_max, got.size());

  ASSERT_EQ(got.size(), want.size()) << "a gap was lost or a tone is missing";

  // The kick's sweep has no waits: each of its changes sounds the shortest
  // time a change does, and the sweep lasts as long as they add up to.
  const std::vector<pf::ToneEvent>& log = virtual_host.tones();
  const auto sweep = std::count_if(log.begin(), log.end(), [&](const pf::ToneEvent& e) {
    return e.hz > 0 && e.at_ms == want.back().begin_ms;
  });
  const double sweep_ms = sweep * pf::SHORTEST_CHANGE_NS / 1e6;
  struct Sound {
    const char* name;
    size_t first, last;
  };
  double worst = 0;  // the farthest any tone change lands from its written time
  for (const Sound& sound :
       {Sound{"tune", 0, TUNE - 1}, Sound{"whistle and kick", TUNE, want.size() - 1}}) {
    const int64_t start = got[sound.first].begin;
    const uint64_t written_start = want[sound.first].begin_ms;
    for (size_t k = sound.first; k <= sound.last; ++k) {
      const double begin = static_cast<double>(want[k].begin_ms - written_start);
      const bool kick = k == want.size() - 1;
      const double end =
          kick ? begin + sweep_ms : static_cast<double>(want[k].end_ms - written_start);
      worst = std::max({worst, std::abs(ms(got[k].begin - start) - begin),
                        std::abs(ms(got[k].end - start) - end)});
      EXPECT_NEAR(ms(got[k].begin - start), begin, 1.0)
          << sound.name << ", tone " << k - sound.first + 1 << " starts";
      EXPECT_NEAR(ms(got[k].end - start), end, 1.0)
          << sound.name << ", tone " << k - sound.first + 1 << " ends";
      if (!kick) {
        EXPECT_NEAR(got[k].hz, timer_hz(want[k].hz), timer_hz(want[k].hz) * 0.005)
            << sound.name << ", tone " << k - sound.first + 1;
      }
    }
  }
  std::printf("worst tone change %.2f ms off its written time\n", worst);
  EXPECT_NEAR(tune_ms, 10560, 10560 * 0.005);
  // The sweep rises from about 405 Hz to about 445 Hz.
  const Stretch& kick = got.back();
  const int64_t tenth = (kick.end - kick.begin) / 10;
  EXPECT_NEAR(pitch(samples, kick.begin, kick.begin + tenth, RATE), 407, 4);
  EXPECT_NEAR(pitch(samples, kick.end - tenth, kick.end, RATE), 443, 4);
}

}  // namespace
