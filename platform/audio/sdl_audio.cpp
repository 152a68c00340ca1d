#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include "platform/audio/square_wave.h"
#include "platform/terminal/clock.h"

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
  usable_ = open_device();
  if (!usable_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  initialised_ = true;
  silent_since_ns_ = term::monotonic_ns();
}

SdlAudio::~SdlAudio() {
  close_device();
  // Also after a device that failed to open again: SDL was started.
  if (!initialised_) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

bool SdlAudio::open_device() {
  // SDL's audio thread starts here, with the game's signals held.
  SignalsHeld held;
  SDL_AudioSpec want{}, have{};
  want.freq = RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) return false;
  wave_ = std::make_unique<SquareWave>(have.freq, have.samples);
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return true;
}

void SdlAudio::close_device() {
  if (device_ == 0) return;
  // Waits for a callback under way; none runs afterwards.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlAudio::fill(void* self, uint8_t* stream, int bytes) {
  // SDL holds the device lock while it calls back.
  auto* audio = static_cast<SdlAudio*>(self);
  audio->wave_->render(reinterpret_cast<int16_t*>(stream), bytes / 2, term::monotonic_ns());
}

void SdlAudio::tone(int hz) {
  const int64_t now = term::monotonic_ns();
  if (hz > 0 && device_ == 0 && usable_ && !open_device()) usable_ = false;
  silent_ = hz <= 0;
  if (silent_) silent_since_ns_ = now;
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // A device that stopped calling back loses the old changes, not the last.
  if (wave_->queued() >= MAX_QUEUED) wave_->drop_queued();
  wave_->change(now, hz);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::pause(bool paused) {
  paused_ = paused;
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::idle(int64_t now_ns) {
  // Long enough that the rests of a tune and the gaps between the sounds of
  // a play keep the device open; short against a player thinking.
  constexpr int64_t CLOSE_AFTER_NS = 3'000'000'000;
  if (device_ != 0 && silent_ && now_ns - silent_since_ns_ > CLOSE_AFTER_NS) close_device();
}

}  // namespace pf
