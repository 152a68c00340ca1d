// The sounds the speaker's tests play: the title tune, then a pause, then a
// whistle and at once a kick sound, as the game plays them.
#pragma once
#include <vector>

#include "data/tunes.h"
#include "data/variable.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/speaker.h"
#include "screen/sounds.h"

namespace audio_check {

inline void play_the_sounds() {
  SONG = TITLE_SONG;
  PLAY_MUSIC();
  pf::delay(300);
  WHISTLE();
  KICK_SOUND();
  // The sweep plays out before the device is closed.
  pf::delay(700);
}

// The sounds as a headless backend logs them, in its virtual time.
inline std::vector<pf::ToneEvent> the_sounds_written() {
  pf::HeadlessBackend host;
  pf::set_backend(&host);
  play_the_sounds();
  pf::set_backend(nullptr);
  return host.tones();
}

}  // namespace audio_check
