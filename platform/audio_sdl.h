// The speaker on the host's audio device: SDL plays a square wave that
// follows the tone changes in time. With no device (or SDL's dummy driver,
// or any failure) the game runs silent and nothing is said about it.
#pragma once
#include <cstdint>
#include <memory>

namespace pf {

class SquareWave;

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts or retunes the tone now (0 Hz stops it).
  void tone(int hz);
  // Holds the device while the game is held (a too-small terminal).
  void pause(bool paused);
  bool sounding_device() const { return device_ != 0; }

 private:
  static void fill(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
  std::unique_ptr<SquareWave> wave_;
};

}  // namespace pf
