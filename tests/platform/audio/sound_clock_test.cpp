#include "platform/audio/sound_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int RATE = 8000;
constexpr int BUFFER = 80;  // 10 ms a callback at the device's rate
constexpr int64_t MS = 1'000'000;
constexpr int64_t SAMPLES_PER_MS = RATE / 1000;
constexpr int64_t SHORTEST = pf::SHORTEST_CHANGE_NS * RATE / 1'000'000'000;

// A device and a game on one simulated host clock. The device calls back
// one buffer every `period` (its pace), each call up to 2 ms late; the
// game's sleeps wake as late as a test says.
class SoundClockTest : public testing::Test {
 protected:
  SoundClockTest() : clock(RATE, BUFFER) { clock.restart(now, true); }

  // The device's callbacks due by host time t run; then it is t.
  void run_to(int64_t t) {
    while (calling_back && next_callback() <= t) {
      clock.called_back(next_callback(), rendered, BUFFER);
      rendered += BUFFER;
      ++callbacks;
    }
    now = std::max(now, t);
  }
  int64_t next_callback() const {
    // Lateness that varies from call to call, the same in every run.
    const int64_t late = (callbacks * 7919 % 11) * MS / 5;
    return start + 1 * MS + callbacks * period + late;
  }
  // A tone change by the game now: where it went. It must come before the
  // device renders that sample.
  int64_t change(int hz) {
    const int64_t at = clock.change(now, hz);
    EXPECT_GE(at, rendered) << "a change too late for its sample";
    return at;
  }
  // A wait of the game whose sleep wakes overshoot late.
  void wait(int ms, int64_t overshoot = 0) {
    run_to(std::max(now, clock.wait(now, ms)) + overshoot);
  }

  pf::SoundClock clock;
  const int64_t start = 1000 * MS;
  int64_t now = start, period = 10 * MS, rendered = 0, callbacks = 0;
  bool calling_back = true;
};

TEST_F(SoundClockTest, OversleptWaitsDoNotAddUp) {
  run_to(start + 100 * MS);
  const int64_t began = now;
  std::vector<int64_t> at;
  for (int blast = 0; blast < 9; ++blast) {
    at.push_back(change(2800));
    wait(20, (blast % 4) * MS);
    at.push_back(change(0));
    wait(2, (blast % 3) * MS);
  }
  for (size_t k = 0; k < at.size(); ++k) {
    const int64_t written_ms = static_cast<int64_t>(k / 2) * 22 + (k % 2) * 20;
    EXPECT_EQ(at[k] - at[0], written_ms * SAMPLES_PER_MS) << "change " << k;
  }
  // The game's whistle takes its 198 ms, less the head start it gets on the
  // device (the lead at most), plus the last sleep's overshoot only: the
  // sleeps overslept 21 ms in all.
  EXPECT_GE(now - began, 198 * MS - clock.lead_ns());
  EXPECT_LE(now - began, 198 * MS + 3 * MS);
}

TEST_F(SoundClockTest, TheWaitsFollowADeviceThatRunsFast) {
  period = 9'500'000;  // 80 samples each 9.5 ms: 5 % fast
  run_to(start + 200 * MS);
  const int64_t began = now;
  std::vector<int64_t> tones, stops;
  for (int note = 0; note < 30; ++note) {
    tones.push_back(change(440 + note));
    wait(110, MS);
    stops.push_back(change(0));
  }
  const int64_t note = 110 * SAMPLES_PER_MS;
  for (int k = 0; k < 30; ++k) {
    // A tone right after a stop starts the shortest change late; its note
    // still ends on time.
    EXPECT_EQ(tones[k] - tones[0], k * note + (k > 0 ? SHORTEST : 0)) << "note " << k;
    EXPECT_EQ(stops[k] - tones[0], (k + 1) * note) << "note " << k;
  }
  EXPECT_NEAR(clock.pace(), RATE / 0.95, RATE * 0.01);
  // The game took the device's time for the notes, not the host's, less its
  // head start (the lead at most) and plus its last sleep's overshoot.
  const double took = static_cast<double>(now - began), written = 3300.0 * MS * 0.95;
  EXPECT_GE(took, written - clock.lead_ns() - 5.0 * MS);
  EXPECT_LE(took, written + 5.0 * MS);
}

TEST_F(SoundClockTest, ChangesWithNoWaitBetweenThemAreEachHeard) {
  run_to(start + 100 * MS);
  const int64_t a = change(1000);
  EXPECT_EQ(change(1500), a + SHORTEST);
  EXPECT_EQ(change(0), a + 2 * SHORTEST);
  // The sweep's time counts: the next wait starts after it.
  wait(10);
  EXPECT_EQ(change(1000), a + 2 * SHORTEST + 10 * SAMPLES_PER_MS);
}

TEST_F(SoundClockTest, ASoundAfterAPauseStartsAfresh) {
  run_to(start + 100 * MS);
  change(1000);
  wait(25);
  change(0);
  // The game waits for a key for a fifth of a second.
  run_to(now + 200 * MS);
  // The next sound plays from the device's next buffer: not in the past of
  // the old schedule, and not later than it need be.
  EXPECT_EQ(change(2800), rendered);
  wait(20);
  change(0);
  // And a plain wait after another pause lasts its whole length.
  run_to(now + 200 * MS);
  EXPECT_NEAR(static_cast<double>(clock.wait(now, 300) - now), 300.0 * MS, 3.0 * MS);
}

TEST_F(SoundClockTest, TheFirstToneOfANewDeviceStartsItsStream) {
  EXPECT_EQ(change(440), 0);
  // Its sample is rendered before the game gets to its wait: the wait still
  // counts from it.
  run_to(now + 2 * MS);
  ASSERT_GT(rendered, 0);
  wait(25);
  EXPECT_EQ(change(0), 25 * SAMPLES_PER_MS);
}

TEST_F(SoundClockTest, AWaitWithNoSoundLastsItsLength) {
  run_to(start + 300 * MS);
  // On the device's pace, as measured from callbacks that come late at random.
  EXPECT_NEAR(static_cast<double>(clock.wait(now, 800) - now), 800.0 * MS, 8.0 * MS);
  clock.restart(now, false);  // no device
  calling_back = false;
  const int64_t began = now;
  EXPECT_NEAR(static_cast<double>(clock.wait(now, 800) - now), 800.0 * MS, 0.2 * MS);
  run_to(now + 800 * MS + 5 * MS);
  // Chained, overslept waits on no device keep their schedule too.
  for (int k = 0; k < 9; ++k) wait(100, 5 * MS);
  EXPECT_NEAR(static_cast<double>(now - began), 1705.0 * MS, 0.2 * MS);
}

TEST_F(SoundClockTest, ADeviceThatStopsCallingBackDoesNotRushTheWaits) {
  run_to(start + 100 * MS);
  calling_back = false;
  const int64_t began = now;
  change(440);
  for (int k = 0; k < 10; ++k) wait(100);
  change(0);
  EXPECT_GE(now - began, 1000 * MS - clock.lead_ns() - 5 * MS);
  EXPECT_LE(now - began, 1000 * MS + 5 * MS);
}

}  // namespace
