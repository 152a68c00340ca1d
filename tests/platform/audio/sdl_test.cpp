// The speaker on a real SDL audio path: SDL's disk driver writes what the
// device would have played to a file, which must hold the tone that was asked
// for, at its pitch and for as long as it sounded.
#include "platform/audio/sdl_audio.h"

#include <gtest/gtest.h>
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

#include "platform/terminal/clock.h"

namespace {

struct ToneRun {
  int hz;
  int ms;
};

// Samples the disk driver wrote, signed 16-bit mono at the device's rate.
std::vector<int16_t> read_samples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  return samples;
}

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
  const auto samples = read_samples(file);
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
  // The length follows the times of the two changes, whatever the callbacks did.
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
    audio.idle(pf::term::monotonic_ns() + 60 * S);
    EXPECT_TRUE(audio.sounding_device()) << "closed while a tone sounds";
    audio.tone(0);
    audio.idle(pf::term::monotonic_ns() + S);
    EXPECT_TRUE(audio.sounding_device()) << "closed after a short rest";
    audio.idle(pf::term::monotonic_ns() + 10 * S);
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

}  // namespace
