// The game's sounds through the real SDL speaker, recorded by SDL's disk
// audio driver (nothing is heard): shared by the speaker's tests and its
// timing benchmark.
#pragma once
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/sdl_audio.h"
#include "platform/backend.h"
#include "platform/host_clock.h"
#include "tests/platform/audio/captured_sound.h"
#include "tests/platform/audio/game_sounds.h"

namespace audio_check {

// A host for the game's sounds and nothing else: its tones go to the SDL
// speaker and its waits sleep until the speaker's schedule says, as a
// backend's do.
class SpeakerHost : public pf::Backend {
 public:
  explicit SpeakerHost(pf::SdlAudio& audio) : audio_(audio) { shows_pages_ = false; }
  void present(const uint8_t*, int) override {}
  void show_cursor(bool, int, int) override {}
  bool key_waiting() override { return false; }
  int take_key() override {
    ++keys_read;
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

  int keys_read = 0;  // a sound reads none

 private:
  pf::SdlAudio& audio_;
};

// Runs play on an SDL speaker whose device is SDL's disk driver and returns
// what the driver wrote, 48 kHz mono; opened is false when the driver did not
// open (nothing is played then).
inline std::vector<int16_t> record_on_disk(const std::string& tag,
                                           const std::function<void(pf::SdlAudio&)>& play,
                                           bool* opened) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("gridvane_" + tag + "_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    pf::SdlAudio audio;
    *opened = audio.sounding_device();
    if (*opened) play(audio);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::vector<int16_t> samples = read_samples(file);
  std::filesystem::remove(file);
  return samples;
}

// The game's sounds as recorded through the SDL speaker.
inline std::vector<int16_t> record_the_sounds(bool* opened, int* keys_read) {
  return record_on_disk(
      "sounds",
      [&](pf::SdlAudio& audio) {
        SpeakerHost host(audio);
        pf::set_backend(&host);
        play_the_sounds();
        pf::set_backend(nullptr);
        *keys_read = host.keys_read;
      },
      opened);
}

}  // namespace audio_check
