#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/square_wave.h"

namespace {

constexpr int RATE = 8000;
constexpr int BUFFER = 80;

// Renders a wave buffer by buffer, as the audio callback does, keeping every sample.
class WaveTest : public testing::Test {
 protected:
  WaveTest() : wave(RATE) {}

  void render_to(int64_t end) {
    while (wave.next_sample() < end) {
      int16_t buffer[BUFFER];
      wave.render(buffer, BUFFER);
      samples.insert(samples.end(), buffer, buffer + BUFFER);
    }
  }
  // Index of the first sample from `from` on that is (or is not) silent.
  size_t first(bool sounding, size_t from) const {
    size_t i = from;
    while (i < samples.size() && (samples[i] != 0) != sounding) ++i;
    return i;
  }
  int rising_edges(size_t a, size_t b) const {
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += samples[i - 1] < 0 && samples[i] > 0;
    return n;
  }

  pf::SquareWave wave;
  std::vector<int16_t> samples;
};

TEST_F(WaveTest, ChangesTakeEffectOnTheirOwnSamples) {
  // Mid-buffer on purpose: a change is not held to a buffer's edge.
  wave.change(1003, 440);
  wave.change(1003 + 4000, 2000);
  wave.change(1003 + 4000 + 397, 0);
  render_to(8000);
  const size_t start = first(true, 0);
  const size_t stop = first(false, start);
  EXPECT_EQ(start, 1003u);
  EXPECT_EQ(stop, 1003u + 4000 + 397);
  // 440 Hz through the speaker's divider: 220 periods in half a second.
  EXPECT_NEAR(rising_edges(start, start + 4000), 220, 1);
  EXPECT_NEAR(rising_edges(start + 4000, stop), 99, 1);
  EXPECT_EQ(first(true, stop), samples.size()) << "silent after the stop";
  EXPECT_EQ(wave.queued(), 0u);
}

TEST_F(WaveTest, AChangeWhoseSampleHasPassedPlaysAtOnce) {
  render_to(800);
  wave.change(100, 1000);
  wave.change(880, 0);
  render_to(1600);
  EXPECT_EQ(first(true, 0), 800u);
  EXPECT_EQ(first(false, 800), 880u);
}

TEST_F(WaveTest, ARetuneKeepsThePhaseRunning) {
  // 500 Hz is 16 samples a period; a retune a quarter into a period must
  // not restart the period (a click).
  wave.change(0, 500);
  wave.change(804, 250);
  render_to(2400);
  // Every run of equal samples is at most half a period of the slower tone
  // (16 samples); a restarted period would make one of 4 + 16.
  size_t run = 1;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i] == samples[i - 1]) {
      ++run;
      ASSERT_LE(run, 16u) << "sample " << i;
    } else {
      run = 1;
    }
  }
}

TEST_F(WaveTest, SilenceWithoutChanges) {
  render_to(4000);
  EXPECT_EQ(first(true, 0), samples.size());
}

}  // namespace
