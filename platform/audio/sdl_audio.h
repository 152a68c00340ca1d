// The speaker on the host's audio device: SDL plays a square wave that
// follows the tone changes in time, each on the sample the sound's schedule
// puts it (see SoundStream); a backend's waits keep to the same schedule by
// sleeping until wait_end_ns. With no device (or SDL's dummy driver,
// or any failure) the game runs silent and nothing is said about it. After a
// few seconds of silence the device is closed, so that a game waiting for the
// player wakes nothing but itself, and it opens again at the next tone.
#pragma once
#include <cstdint>

#include "platform/audio/sound_stream.h"

namespace pf {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts or retunes the tone now (0 Hz stops it).
  void tone(int hz);
  // Puts a wait of ms on the sound's schedule and returns the host time
  // (term::monotonic_ns) it ends at, for the backend to sleep until; now for
  // ms 0 or less. A wait with no sound under way lasts its length.
  int64_t wait_end_ns(int ms);
  // Holds the device while the game is held (a too-small terminal).
  void pause(bool paused);
  // Closes the device once it has been silent for a while by now_ns (host
  // monotonic time); called whenever the game looks at its host.
  void idle(int64_t now_ns);
  // Closes the device now, its thread with it; the next tone opens it again.
  void close() { close_device(); }
  // True while a device is open.
  bool sounding_device() const { return device_ != 0; }

 private:
  // Holds the device's callback off while the game thread works on the
  // stream (no device: nothing to hold).
  class Locked;
  static void fill(void* self, uint8_t* stream, int bytes);
  bool open_device();
  void close_device();
  bool initialised_ = false;  // SDL's audio started, to be stopped at the end
  bool usable_ = false;       // a device opened once: worth opening again
  bool paused_ = false;
  bool silent_ = true;
  int64_t silent_since_ns_ = 0;
  uint32_t device_ = 0;
  SoundStream stream_;
};

}  // namespace pf
