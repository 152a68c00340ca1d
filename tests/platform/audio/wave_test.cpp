#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/square_wave.h"

namespace {

constexpr int RATE = 8000;
constexpr int BUFFER = 80;  // 10 ms a callback
constexpr int64_t MS = 1'000'000;

// Drives a wave the way the audio device does: a callback every 10 ms of host
// time, with the game's tone changes queued in between. Keeps every sample.
class WaveTest : public testing::Test {
 protected:
  WaveTest() : wave(RATE, BUFFER) {}

  // Runs the callbacks due up to host time until_ms.
  void run_until(int64_t until_ms) {
    while (next_callback_ms <= until_ms) {
      int16_t buffer[BUFFER];
      wave.render(buffer, BUFFER, next_callback_ms * MS);
      samples.insert(samples.end(), buffer, buffer + BUFFER);
      next_callback_ms += 10;
    }
  }
  // A tone change made by the game at host time at_ms (0 Hz stops).
  void change(int64_t at_ms, int hz) {
    run_until(at_ms);
    wave.change(at_ms * MS, hz);
  }
  // Index of the first sample from `from` on that is (or is not) silent.
  size_t first(bool sounding, size_t from) const {
    size_t i = from;
    while (i < samples.size() && (samples[i] != 0) != sounding) ++i;
    return i;
  }
  // Rising edges of the square wave in samples [a, b).
  int rising_edges(size_t a, size_t b) const {
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += samples[i - 1] < 0 && samples[i] > 0;
    return n;
  }

  pf::SquareWave wave;
  int64_t next_callback_ms = 1000;
  std::vector<int16_t> samples;
};

TEST_F(WaveTest, ATonePlaysForTheTimeBetweenItsChangesAtItsPitch) {
  change(1003, 440);
  change(1503, 0);
  run_until(1700);
  const size_t start = first(true, 0);
  const size_t stop = first(false, start);
  ASSERT_LT(start, samples.size());
  ASSERT_LT(stop, samples.size());
  EXPECT_EQ(stop - start, 500u * RATE / 1000) << "half a second of tone";
  // The wave runs a little behind the game, by less than two callbacks.
  const int64_t late = static_cast<int64_t>(start) - (1003 - 1000) * RATE / 1000;
  EXPECT_GE(late, 0);
  EXPECT_LT(late, 2 * BUFFER);
  // 440 Hz through the speaker's divider: 220 periods in half a second.
  EXPECT_NEAR(rising_edges(start, stop), 220, 1);
  EXPECT_EQ(first(true, stop), samples.size()) << "silent after the stop";
}

TEST_F(WaveTest, ChangesKeepTheirSpacingInTime) {
  change(1002, 1000);
  change(1052, 2000);
  change(1077, 0);
  run_until(1300);
  const size_t start = first(true, 0);
  const size_t stop = first(false, start);
  EXPECT_EQ(stop - start, 75u * RATE / 1000);
  // 50 ms of 1000 Hz, then 25 ms of 2000 Hz.
  const size_t retune = start + 50 * RATE / 1000;
  EXPECT_NEAR(rising_edges(start, retune), 50, 1);
  EXPECT_NEAR(rising_edges(retune, stop), 50, 1);
}

TEST_F(WaveTest, ChangesWithNoWaitBetweenThemAreEachHeard) {
  // A sweep made of retunes at one instant, then a stop at the same instant.
  change(1002, 3000);
  change(1002, 1500);
  change(1002, 0);
  run_until(1200);
  const size_t start = first(true, 0);
  const size_t stop = first(false, start);
  ASSERT_LT(start, samples.size());
  EXPECT_EQ(static_cast<int64_t>(stop - start), 2 * wave.min_change_samples());
  EXPECT_EQ(first(true, stop), samples.size());
  EXPECT_EQ(wave.queued(), 0u);
}

TEST_F(WaveTest, LateChangesAreSpacedAsTheGameMadeThem) {
  run_until(1010);  // the device has already played past these changes
  wave.change(1001 * MS, 1000);
  wave.change(1003 * MS, 0);
  wave.change(1005 * MS, 1000);
  wave.change(1007 * MS, 0);
  run_until(1200);
  const size_t a = first(true, 0);
  const size_t b = first(false, a);
  const size_t c = first(true, b);
  const size_t d = first(false, c);
  ASSERT_LT(d, samples.size());
  const size_t two_ms = 2 * RATE / 1000;
  EXPECT_EQ(b - a, two_ms);
  EXPECT_EQ(c - b, two_ms);
  EXPECT_EQ(d - c, two_ms);
}

TEST_F(WaveTest, ARetuneKeepsThePhaseRunning) {
  // 500 Hz is 16 samples a period; a retune a quarter into a period must
  // not restart the period (a click).
  change(1000, 500);
  run_until(1100);
  const size_t start = first(true, 0);
  wave.change(1100 * MS + MS / 2, 250);
  run_until(1300);
  // Every run of equal samples is at most half a period of the slower tone
  // (16 samples); a restarted period would make one of 4 + 16.
  size_t run = 1;
  for (size_t i = start + 1; i < samples.size() && samples[i] != 0; ++i) {
    if (samples[i] == samples[i - 1]) {
      ++run;
      ASSERT_LE(run, 16u) << "sample " << i;
    } else {
      run = 1;
    }
  }
}

TEST_F(WaveTest, SilenceWithoutChanges) {
  run_until(1500);
  EXPECT_EQ(first(true, 0), samples.size());
}

}  // namespace
