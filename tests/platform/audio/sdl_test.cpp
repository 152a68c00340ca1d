// The speaker on a real SDL audio path: SDL's disk driver writes what the
// device would have played to a file, which must hold the tones that were
// asked for, in their order and at their pitches. How long each one lasted
// depends on how the host kept up meanwhile; bench/audio_timing.cpp measures
// that (the schedule that keeps the lengths is checked in sound_stream_test).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio/sdl_audio.h"
#include "platform/host_clock.h"
#include "tests/platform/audio/captured_sound.h"
#include "tests/platform/audio/disk_recording.h"

namespace {

using namespace audio_check;
constexpr int RATE = 48000;

TEST(SdlAudioTest, DiskDriverRecordsTheToneAtItsPitch) {
  constexpr int HZ = 440;
  bool opened = false;
  const std::vector<int16_t> samples = record_on_disk(
      "audio",
      [](pf::SdlAudio& audio) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        audio.tone(HZ);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        audio.tone(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      },
      &opened);
  ASSERT_TRUE(opened) << "SDL's disk audio driver did not open";
  const std::vector<Stretch> got = stretches(samples, RATE);
  ASSERT_EQ(got.size(), 1u) << "one tone, unbroken";
  EXPECT_NEAR(got[0].hz, timer_hz(HZ), HZ * 0.005);
}

TEST(SdlAudioTest, ALongSilenceClosesTheDeviceAndTheNextToneOpensIt) {
  constexpr int64_t S = 1'000'000'000;
  bool opened = false;
  record_on_disk(
      "idle",
      [](pf::SdlAudio& audio) {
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
      },
      &opened);
  ASSERT_TRUE(opened) << "SDL's disk audio driver did not open";
}

// The game's sounds through the real audio path: every tone, none lost or
// merged with the next, each at its pitch; the kick's sweep rising.
TEST(SdlAudioTest, TheSoundsKeepTheirTonesAndPitches) {
  const std::vector<Written> want = written(the_sounds_written());
  constexpr size_t TUNE = 65, WHISTLE_BLASTS = 9;
  ASSERT_EQ(want.size(), TUNE + WHISTLE_BLASTS + 1);

  bool opened = false;
  int keys_read = 0;
  const std::vector<int16_t> samples = record_the_sounds(&opened, &keys_read);
  ASSERT_TRUE(opened) << "SDL's disk audio driver did not open";
  EXPECT_EQ(keys_read, 0) << "a sound read a key";
  const std::vector<Stretch> got = stretches(samples, RATE);
  ASSERT_EQ(got.size(), want.size()) << "a gap was lost or a tone is missing";
  for (size_t k = 0; k + 1 < want.size(); ++k)
    EXPECT_NEAR(got[k].hz, timer_hz(want[k].hz), timer_hz(want[k].hz) * 0.005) << "tone " << k;
  // The sweep rises from about 405 Hz to about 445 Hz.
  const Stretch& kick = got.back();
  const int64_t tenth = (kick.end - kick.begin) / 10;
  EXPECT_NEAR(pitch(samples, kick.begin, kick.begin + tenth, RATE), 407, 4);
  EXPECT_NEAR(pitch(samples, kick.end - tenth, kick.end, RATE), 443, 4);
}

}  // namespace
