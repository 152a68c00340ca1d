// The game's sounds through the speaker's stream with a device and a host
// clock that the test drives: every tone change must land on the sample its
// written time puts it, and the device must play it there, however late the
// device calls back and the game's sleeps wake (within what a busy host does).
#include "platform/audio/sound_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "tests/platform/audio/captured_sound.h"
#include "tests/platform/audio/game_sounds.h"

namespace {

constexpr int RATE = 48000;
constexpr int BUFFER = 512;
constexpr int64_t MS = 1'000'000;
constexpr int64_t SAMPLES_PER_MS = RATE / 1000;
constexpr int64_t SHORTEST = pf::SHORTEST_CHANGE_NS * RATE / 1'000'000'000;

struct Load {
  const char* name;
  int64_t period_ns;         // the device's time for one buffer
  int64_t callback_late_ns;  // each callback up to this late
  int64_t oversleep_ns;      // each sleep of the game wakes up to this late
};

void PrintTo(const Load& load, std::ostream* os) { *os << load.name; }

// A host on a simulated clock with a device that renders one buffer a
// period; the game's tone changes go to the stream and are logged with the
// sample they were placed on.
class SimulatedHost : public pf::Backend {
 public:
  explicit SimulatedHost(const Load& load) : load_(load), stream_(RATE, BUFFER, now_) {
    shows_pages_ = false;
    stream_.open(now_, RATE, BUFFER);
    start_ = now_;
  }
  void present(const uint8_t*, int) override {}
  void show_cursor(bool, int, int) override {}
  bool key_waiting() override { return false; }
  int take_key() override {
    ADD_FAILURE() << "a sound read a key";
    return 13;
  }
  void sleep_ms(int ms) override {
    const int64_t end = stream_.wait_end_ns(now_, ms);
    ++sleeps_;
    run_to(std::max(now_, end) + (sleeps_ * 104729 % 13) * load_.oversleep_ns / 12);
  }
  uint64_t now_ms() override { return static_cast<uint64_t>(now_ / MS); }
  pf::TimeOfDay time_of_day() override { return {12, 0, 0, 0}; }
  pf::Date today() override { return {2026, 12, 22}; }
  void tone(int hz) override {
    const int64_t at = stream_.tone(now_, hz);
    EXPECT_GE(at, static_cast<int64_t>(samples.size())) << "a change too late for its sample";
    placed.push_back(at);
  }
  void stop_tone() override { tone(0); }

  // The device's callbacks due by host time t run; then it is t.
  void run_to(int64_t t) {
    while (next_callback() <= t) {
      const size_t from = samples.size();
      samples.resize(from + BUFFER);
      stream_.render(next_callback(), samples.data() + from, BUFFER);
      ++callbacks_;
    }
    now_ = std::max(now_, t);
  }

  std::vector<int64_t> placed;   // the sample of every tone change, in order
  std::vector<int16_t> samples;  // what the device rendered

 private:
  int64_t next_callback() const {
    // Lateness that varies from call to call, the same in every run.
    const int64_t late = (callbacks_ * 7919 % 11) * load_.callback_late_ns / 10;
    return start_ + MS + callbacks_ * load_.period_ns + late;
  }

  Load load_;
  int64_t now_ = 5'000 * MS, start_ = 0;
  int64_t callbacks_ = 0, sleeps_ = 0;
  pf::SoundStream stream_;
};

class SoundStreamTest : public testing::TestWithParam<Load> {};

TEST_P(SoundStreamTest, TheGameSoundsLandOnTheirWrittenSamples) {
  using namespace audio_check;
  const std::vector<pf::ToneEvent> log = the_sounds_written();
  SimulatedHost host(GetParam());
  pf::set_backend(&host);
  play_the_sounds();
  pf::set_backend(nullptr);
  host.run_to(host.now_ms() * MS + 1000 * MS);
  ASSERT_EQ(host.placed.size(), log.size());

  // Where each change belongs: its written time from the first tone, or,
  // made right after another change with no wait between, the shortest
  // change after that one.
  std::vector<int64_t> want(log.size());
  for (size_t k = 0; k < log.size(); ++k) {
    const bool at_once = k > 0 && log[k].at_ms == log[k - 1].at_ms;
    want[k] = at_once ? want[k - 1] + SHORTEST
                      : host.placed[0] +
                            static_cast<int64_t>(log[k].at_ms - log[0].at_ms) * SAMPLES_PER_MS;
    ASSERT_EQ(host.placed[k], want[k]) << "change " << k << " of " << log.size() << ", "
                                       << log[k].hz << " Hz at " << log[k].at_ms << " ms";
  }

  // The device plays each tone from its sample to its stop's, at its pitch.
  const std::vector<Stretch> got = stretches(host.samples, RATE);
  const std::vector<Written> tones = written(log);
  ASSERT_EQ(got.size(), tones.size());
  size_t k = 0;
  for (size_t t = 0; t < tones.size(); ++t) {
    while (log[k].hz == 0) ++k;  // to the tone that starts out of silence
    EXPECT_EQ(got[t].begin, want[k]) << "tone " << t;
    while (log[k].hz != 0) ++k;  // to its stop
    EXPECT_EQ(got[t].end, want[k]) << "tone " << t;
    if (t + 1 < tones.size()) {  // the last is the kick's sweep
      EXPECT_NEAR(got[t].hz, timer_hz(tones[t].hz), timer_hz(tones[t].hz) * 0.005) << "tone " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loads, SoundStreamTest,
                         testing::Values(
                             // SDL's own buffer of 512 samples, called back on time or nearly.
                             Load{"IdleHost", BUFFER * 1'000'000'000LL / RATE, 2 * MS, 1 * MS},
                             // A host so busy that callbacks come 10 ms late and sleeps wake
                             // 15 ms late.
                             Load{"BusyHost", BUFFER * 1'000'000'000LL / RATE, 10 * MS, 15 * MS},
                             // SDL's disk driver: a buffer each 10 ms, some per cent fast.
                             Load{"FastDevice", 10 * MS, 2 * MS, 3 * MS}),
                         [](const testing::TestParamInfo<Load>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
