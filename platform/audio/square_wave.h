// The speaker as a stream of samples: tone changes, each due on a sample of
// the stream, become a square wave. Used by the SDL audio callback; nothing
// here touches a device or a lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pf {

class SquareWave {
 public:
  explicit SquareWave(int rate);

  // Queues a change (hz 0 silences) due on sample at; changes come in the
  // order of their samples, and one whose sample is past plays at once.
  void change(int64_t at, int hz);
  // Renders the next n samples into out.
  void render(int16_t* out, int n);
  // The sample the next render starts on (0 at first).
  int64_t next_sample() const { return next_; }

  size_t queued() const { return events_.size(); }
  // Forgets the changes not yet played.
  void drop_queued() { events_.clear(); }
  int rate() const { return rate_; }

 private:
  struct Event {
    int64_t at;
    int hz;
  };
  void apply(const Event& e);

  int rate_;
  std::deque<Event> events_;
  int64_t next_ = 0;
  double phase_ = 0, step_ = 0;
  bool sounding_ = false;
};

}  // namespace pf
