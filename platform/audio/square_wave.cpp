#include "platform/audio/square_wave.h"

#include <algorithm>

namespace pf {

namespace {

// The speaker's timer divides this clock by a whole number.
constexpr int TIMER_HZ = 1193182;
// A modest level: a square wave at full scale is harsh.
constexpr int16_t LEVEL = 3000;

}  // namespace

SquareWave::SquareWave(int rate) : rate_(rate) {}

void SquareWave::change(int64_t at, int hz) { events_.push_back({at, hz}); }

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

void SquareWave::render(int16_t* out, int n) {
  for (int i = 0; i < n; ++i, ++next_) {
    while (!events_.empty() && events_.front().at <= next_) {
      apply(events_.front());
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
}

}  // namespace pf
