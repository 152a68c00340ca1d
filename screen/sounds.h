// Beep, whistle, kick sound, bugle call and the tunes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// 1000 Hz for 25 ms.
void BEEP();
// Nine blasts of 2800 Hz.
void WHISTLE();
// A pause, then a rising warble.
void KICK_SOUND();
// The bugle call, legato; a key cuts it short.
void SOUND_BUGLE();
// The tune in SONG; a key cuts it; afterwards SONG is the touchdown tune.
void PLAY_MUSIC();
