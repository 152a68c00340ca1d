// The speaker's sound as a device's stream of samples: the game's tone
// changes and waits placed on the sound's schedule (SoundClock), and the
// square wave that renders them (SquareWave) when the device calls back.
// Every time is the caller's host time (term::monotonic_ns for the SDL
// speaker), so that a test can drive the stream with a clock of its own. No
// device, lock or clock here; without a device the schedule still keeps the
// waits and nothing is rendered.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/sound_clock.h"
#include "platform/audio/square_wave.h"

namespace pf {

class SoundStream {
 public:
  // With no device at first: rate and buffer stand in for one.
  SoundStream(int rate, int buffer, int64_t now_ns)
      : rate_(rate), buffer_(buffer), clock_(rate, buffer) {
    clock_.restart(now_ns, false);
  }

  // A device just opened at now_ns: its samples start at 0.
  void open(int64_t now_ns, int rate, int buffer) {
    wave_ = std::make_unique<SquareWave>(rate);
    clock_ = SoundClock(rate, buffer);
    clock_.restart(now_ns, true);
  }
  // The device is gone: the waits keep a steady virtual one's time.
  void close(int64_t now_ns) {
    wave_.reset();
    clock_ = SoundClock(rate_, buffer_);
    clock_.restart(now_ns, false);
  }

  // Starts or retunes the tone (0 Hz stops it) at now_ns: the sample it
  // sounds from.
  int64_t tone(int64_t now_ns, int hz) {
    const int64_t at = clock_.change(now_ns, hz);
    if (!wave_) return at;
    // A device that stopped calling back loses the old changes, not the last.
    if (wave_->queued() >= MAX_QUEUED) wave_->drop_queued();
    wave_->change(at, hz);
    return at;
  }
  // A wait of ms (more than 0) begun at now_ns: the host time it ends at.
  int64_t wait_end_ns(int64_t now_ns, int ms) { return clock_.wait(now_ns, ms); }
  // The device calls back at now_ns for the next n samples.
  void render(int64_t now_ns, int16_t* out, int n) {
    clock_.called_back(now_ns, wave_->next_sample(), n);
    wave_->render(out, n);
  }

  const SoundClock& clock() const { return clock_; }

 private:
  // Changes kept waiting for a device that has stopped calling back.
  static constexpr size_t MAX_QUEUED = 8192;

  int rate_, buffer_;
  std::unique_ptr<SquareWave> wave_;
  SoundClock clock_;
};

}  // namespace pf
