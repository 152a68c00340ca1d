// When the speaker's tone changes sound and the game's waits end, counted in
// the samples of the device that plays them.
//
// A sound's waits are kept on a schedule from its start: each wait ends a
// whole number of samples after the one before, however late the host's
// sleeps woke, and each tone change is placed at the sample its wait ended on.
// The game runs a little ahead of the device (the lead), so that a change is
// queued before its sample is rendered. A change or wait that comes once its
// sample may already be rendered (the game did something else meanwhile: it
// waited for a key, or fell behind) starts a new schedule.
//
// The device's samples are mapped to host time from the times of its
// callbacks, at the pace it really renders (SDL's disk driver, for one, runs
// some per cent fast): the waits follow the device, so that what it plays
// keeps the written lengths. Without a device a steady virtual one stands in.
// Not thread-safe: the SDL speaker calls it under the device's lock.
#pragma once
#include <cstdint>

namespace pf {

// The shortest a tone change sounds: changes made with no wait between them
// (the kick's sweep) are each heard for this long, one after another. Half a
// millisecond: every retune of the kick is heard, and its 984 make a
// half-second sweep.
constexpr int64_t SHORTEST_CHANGE_NS = 500'000;

class SoundClock {
 public:
  // rate: the device's samples per second; buffer: samples per callback.
  SoundClock(int rate, int buffer);

  // Starts afresh at host time now_ns: on a device just opened (its samples
  // start at 0 and its callbacks are due), or on none.
  void restart(int64_t now_ns, bool device);
  // The device called back at now_ns to render n samples from sample first.
  void called_back(int64_t now_ns, int64_t first, int n);

  // A tone change (hz 0 stops) made at now_ns: the sample it takes effect on.
  int64_t change(int64_t now_ns, int hz);
  // A wait of ms (more than 0) begun at now_ns: the host time it ends at.
  int64_t wait(int64_t now_ns, int ms);

  // The host time at which the device renders sample s (by the mapping).
  int64_t time_of(int64_t s) const;
  // The sample the device renders at host time t_ns (by the mapping).
  int64_t sample_at(int64_t t_ns) const;
  // Samples per second the device is found to render.
  double pace() const { return pace_; }
  // How far the game's waits run ahead of the device.
  int64_t lead_ns() const { return lead_ns_; }

 private:
  // Keeps the schedule, or starts it again when its time has passed, for a
  // wait or for a tone change.
  void resume(int64_t now_ns, bool for_wait);

  int rate_;
  int64_t lead_ns_, slack_ns_, shortest_;
  // The mapping: sample mapped_ is rendered at host time mapped_ns_, and
  // pace_ samples a second from there; next_ is the first sample not yet
  // rendered. Callbacks since paced_ns_ / paced_ give the pace.
  bool device_ = false, called_ = false;
  int64_t mapped_ns_ = 0, mapped_ = 0, next_ = 0;
  int64_t paced_ns_ = 0, paced_ = 0;
  double pace_;
  // The schedule: where the next change goes when a wait came last, and
  // where the last change went.
  bool scheduled_ = false, changed_since_wait_ = false;
  int64_t cursor_ = 0, last_change_ = 0;
  int hz_ = 0;  // the tone sounding, 0 for none
};

}  // namespace pf
