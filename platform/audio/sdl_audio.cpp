#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include "platform/host_clock.h"

namespace pf {

namespace {

constexpr int RATE = 48000;
constexpr int BUFFER_SAMPLES = 512;  // about 11 ms a callback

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

class SdlAudio::Locked {
 public:
  explicit Locked(uint32_t device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~Locked() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  uint32_t device_;
};

SdlAudio::SdlAudio() : stream_(RATE, BUFFER_SAMPLES, monotonic_ns()) {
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
  silent_since_ns_ = monotonic_ns();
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
  // The device opens paused: no callback yet reads the stream.
  stream_.open(monotonic_ns(), have.freq, have.samples);
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return true;
}

void SdlAudio::close_device() {
  if (device_ == 0) return;
  // Waits for a callback under way; none runs afterwards.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  stream_.close(monotonic_ns());
}

void SdlAudio::fill(void* self, uint8_t* stream, int bytes) {
  // SDL holds the device lock while it calls back.
  auto* audio = static_cast<SdlAudio*>(self);
  audio->stream_.render(monotonic_ns(), reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void SdlAudio::tone(int hz) {
  const bool stop = hz <= 0;
  // A stop in silence changes nothing (a tune's rest ends with one).
  if (stop && silent_) return;
  if (!stop && device_ == 0 && usable_ && !open_device()) usable_ = false;
  const int64_t now = monotonic_ns();
  silent_ = stop;
  if (silent_) silent_since_ns_ = now;
  Locked locked(device_);
  stream_.tone(now, hz);
}

int64_t SdlAudio::wait_end_ns(int ms) {
  const int64_t now = monotonic_ns();
  if (ms <= 0) return now;
  Locked locked(device_);
  return stream_.wait_end_ns(now, ms);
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
