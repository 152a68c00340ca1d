#include "platform/audio_sdl.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include "platform/audio_sdl_wave.h"
#include "platform/terminal_clock.h"

namespace pf {

namespace {

constexpr int RATE = 48000;
constexpr int BUFFER_SAMPLES = 512;  // about 11 ms a callback
// Changes kept waiting for a device that has stopped calling back.
constexpr size_t MAX_QUEUED = 8192;

// Blocks, for the threads SDL starts, the signals the game waits for, so that
// they always wake the game's own thread.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaddset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

SdlAudio::SdlAudio() {
  SignalsHeld held;
  // The game handles Ctrl-C and termination itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  wave_ = std::make_unique<SquareWave>(have.freq, have.samples);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

void SdlAudio::fill(void* self, uint8_t* stream, int bytes) {
  // SDL holds the device lock while it calls back.
  auto* audio = static_cast<SdlAudio*>(self);
  audio->wave_->render(reinterpret_cast<int16_t*>(stream), bytes / 2, term::monotonic_ns());
}

void SdlAudio::tone(int hz) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // A device that stopped calling back loses the old changes, not the last.
  if (wave_->queued() >= MAX_QUEUED) wave_->drop_queued();
  wave_->change(term::monotonic_ns(), hz);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::pause(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace pf
