#include "platform/audio/square_wave.h"

#include <algorithm>
#include <cstdlib>

namespace pf {

namespace {

constexpr int64_t NS = 1'000'000'000;
// The speaker's timer divides this clock by a whole number.
constexpr int TIMER_HZ = 1193182;
// A modest level: a square wave at full scale is harsh.
constexpr int16_t LEVEL = 3000;
// Longest wait between two changes that is always kept whole, even when the
// sound runs late (after the kick's many changes); longer waits give up their
// surplus so the sound catches up with the game.
constexpr int64_t KEPT_GAP_NS = 60'000'000;

}  // namespace

SquareWave::SquareWave(int rate, int buffer_samples)
    : rate_(rate),
      // Plays each change one and a half buffers after it was made, so the
      // changes of a buffer's whole span have arrived when it is filled.
      latency_ns_(NS * buffer_samples * 3 / 2 / rate),
      slack_ns_(NS * buffer_samples * 3 / rate),
      // Each tone change sounds for at least half a millisecond: changes made
      // with no wait between them (the kick's sweep) are heard one by one.
      min_change_(std::max<int64_t>(1, rate / 2000)),
      keep_gap_(KEPT_GAP_NS * rate / NS) {}

void SquareWave::change(int64_t at_ns, int hz) { events_.push_back({at_ns, hz}); }

int64_t SquareWave::sample_at(int64_t at_ns) const {
  const int64_t d = at_ns - window_ns_;
  // Floor division, for times before the window too.
  const int64_t q = d * rate_ / NS;
  return window_sample_ + ((d * rate_) % NS < 0 ? q - 1 : q);
}

void SquareWave::apply(const Event& e) {
  if (e.hz <= 0) {
    sounding_ = false;
    return;
  }
  // The tone the timer really makes: its clock over the nearest whole divisor.
  const int divisor = std::max(1, TIMER_HZ / e.hz);
  step_ = static_cast<double>(TIMER_HZ) / divisor / rate_;
  sounding_ = true;  // the phase runs on, so a retune does not click
}

void SquareWave::render(int16_t* out, int n, int64_t now_ns) {
  // The window follows the callbacks' clock, sample by sample; it is set
  // afresh only when the two drift apart by more than the slack.
  const int64_t target = now_ns - latency_ns_;
  if (!anchored_ || std::llabs(window_ns_ - target) > slack_ns_) {
    window_ns_ = target;
    anchored_ = true;
  }
  for (int i = 0; i < n; ++i) {
    const int64_t s = window_sample_ + i;
    while (!events_.empty()) {
      const Event& e = events_.front();
      int64_t due = sample_at(e.at_ns);
      if (any_applied_) {
        // A late change keeps its distance to the one before it (up to the
        // kept gap), and no change is shorter than the minimum.
        const int64_t gap = (e.at_ns - last_ns_) * rate_ / NS;
        due = std::max(due, last_sample_ + std::max(min_change_, std::min(gap, keep_gap_)));
      }
      if (due > s) break;
      apply(e);
      any_applied_ = true;
      last_ns_ = e.at_ns;
      last_sample_ = s;
      events_.pop_front();
    }
    if (sounding_) {
      out[i] = phase_ < 0.5 ? LEVEL : static_cast<int16_t>(-LEVEL);
      phase_ += step_;
      if (phase_ >= 1) phase_ -= 1;
    } else {
      out[i] = 0;
    }
  }
  window_sample_ += n;
  window_ns_ += NS * n / rate_;
}

}  // namespace pf
