#include "platform/audio/sound_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pf {

namespace {

constexpr int64_t NS = 1'000'000'000;
// Callbacks over this long give the device's pace; before, its rate stands.
constexpr int64_t PACE_BASELINE_NS = 60'000'000;
constexpr int64_t LEAD_MARGIN_NS = 20'000'000;

}  // namespace

SoundClock::SoundClock(int rate, int buffer)
    : rate_(rate),
      // Two callbacks and a margin for a busy host: a game thread that wakes
      // up to a callback and the margin late still makes its change in time.
      lead_ns_(2 * NS * buffer / rate + LEAD_MARGIN_NS),
      // A callback this far off the mapping (a held or stalled device) maps it afresh.
      slack_ns_(4 * NS * buffer / rate),
      shortest_(std::max<int64_t>(1, SHORTEST_CHANGE_NS * rate / NS)),
      pace_(rate) {}

void SoundClock::restart(int64_t now_ns, bool device) {
  device_ = device;
  called_ = false;
  mapped_ns_ = paced_ns_ = now_ns;
  mapped_ = next_ = paced_ = 0;
  pace_ = rate_;
  scheduled_ = changed_since_wait_ = false;
  hz_ = 0;
}

void SoundClock::called_back(int64_t now_ns, int64_t first, int n) {
  const int64_t predicted = time_of(first);
  if (!called_ || std::llabs(now_ns - predicted) > slack_ns_) {
    mapped_ns_ = paced_ns_ = now_ns;
    paced_ = first;
  } else {
    // Callbacks come late at the scheduler's whim, never early: an early one
    // moves the mapping at once, a late one only in part, so that the game
    // errs towards waking early.
    mapped_ns_ = std::min(now_ns, predicted + (now_ns - predicted) / 4);
    if (now_ns - paced_ns_ >= PACE_BASELINE_NS) {
      const double pace = static_cast<double>(first - paced_) * NS / (now_ns - paced_ns_);
      pace_ = std::clamp(pace, rate_ * 0.8, rate_ * 1.25);
    }
  }
  mapped_ = first;
  next_ = first + n;
  called_ = true;
}

int64_t SoundClock::time_of(int64_t s) const {
  return mapped_ns_ + static_cast<int64_t>(std::llround((s - mapped_) * (NS / pace_)));
}

int64_t SoundClock::sample_at(int64_t t_ns) const {
  return mapped_ + static_cast<int64_t>(std::floor((t_ns - mapped_ns_) * (pace_ / NS)));
}

void SoundClock::resume(int64_t now_ns, bool for_wait) {
  // Samples before this one are rendered already, or would be by the time
  // a change reached them.
  const int64_t gone = device_ ? std::max(next_, sample_at(now_ns)) : sample_at(now_ns);
  // A change keeps the schedule while its sample is still to come. A wait
  // does while the game comes to it within a lead of the schedule's time,
  // having done only the sound's own work meanwhile (a key test, a screen);
  // its sample may be rendered already, as a sound's first tone often is.
  const bool on_time = for_wait ? now_ns <= time_of(cursor_) + lead_ns_ : cursor_ >= gone;
  if (scheduled_ && on_time) return;
  // A sound that starts with a tone plays it from the device's next callback
  // on, the least latency. One that starts with a wait (or has no device)
  // starts a lead ahead, so that the wait lasts as long as it is written.
  cursor_ = std::max(gone, for_wait || !device_ ? sample_at(now_ns + lead_ns_) : gone);
  scheduled_ = true;
  changed_since_wait_ = false;
}

int64_t SoundClock::change(int64_t now_ns, int hz) {
  resume(now_ns, false);
  int64_t at = cursor_;
  if (changed_since_wait_) {
    at = last_change_ + shortest_;
    // A tone changed again with no wait sounds its shortest, and the sound's
    // time moves on by it (the kick's sweep takes its length). A tone started
    // at once after a stop starts that much late, so that the stop is heard
    // and repeated notes stay apart, and its note still ends on time.
    if (hz_ > 0) cursor_ = at;
  }
  last_change_ = at;
  changed_since_wait_ = true;
  hz_ = hz;
  return at;
}

int64_t SoundClock::wait(int64_t now_ns, int ms) {
  resume(now_ns, true);
  cursor_ += static_cast<int64_t>(ms) * rate_ / 1000;
  changed_since_wait_ = false;
  return time_of(cursor_) - lead_ns_;
}

}  // namespace pf
