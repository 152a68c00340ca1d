// The speaker as a stream of samples: time-stamped tone changes become a
// square wave, each change applied in order at the sample its time falls on.
// Used by the SDL audio callback; nothing here touches a device or a lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pf {

class SquareWave {
 public:
  SquareWave(int rate, int buffer_samples);

  // Queues a change made at host time at_ns (monotonic): hz 0 silences.
  void change(int64_t at_ns, int hz);
  // Fills out[0..n) for the callback that runs at host time now_ns.
  void render(int16_t* out, int n, int64_t now_ns);

  size_t queued() const { return events_.size(); }
  // Forgets the changes not yet played.
  void drop_queued() { events_.clear(); }
  int rate() const { return rate_; }
  // Samples each change sounds at least, so that changes with no wait
  // between them are still heard.
  int64_t min_change_samples() const { return min_change_; }

 private:
  struct Event {
    int64_t at_ns;
    int hz;
  };
  int64_t sample_at(int64_t at_ns) const;
  void apply(const Event& e);

  int rate_;
  int64_t latency_ns_, slack_ns_, min_change_, keep_gap_;
  std::deque<Event> events_;
  // The host time that sample window_sample_ stands for.
  bool anchored_ = false;
  int64_t window_ns_ = 0, window_sample_ = 0;
  // The last change applied: its host time and the sample it started on.
  bool any_applied_ = false;
  int64_t last_ns_ = 0, last_sample_ = 0;
  double phase_ = 0, step_ = 0;
  bool sounding_ = false;
};

}  // namespace pf
