#include "screen/sounds.h"

#include "data/tunes.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

void BEEP() {
  pf::sound(1000);
  pf::delay(25);
  pf::nosound();
}

void WHISTLE() {
  for (int blast = 0; blast < 9; ++blast) {
    pf::sound(2800);
    pf::delay(20);
    pf::nosound();
    pf::delay(2);
  }
}

void KICK_SOUND() {
  pf::delay(100);
  // The warble has no pauses of its own: each change only retunes the
  // sounding tone, and the audio output gives every change a short fixed
  // length so that the sweep is heard.
  for (int f = 405; f <= 445; ++f) {
    for (int i = 0; i < 8; ++i) {
      pf::sound(f);
      pf::sound(f - 1);
      pf::sound(f + 1);
    }
  }
  pf::nosound();
}

void SOUND_BUGLE() {
  CLEAR_KBD();
  // Legato: the next note retunes the sounding one, with no stop between.
  for (int j = BUGLE.low(); j <= BUGLE.high(); ++j) {
    pf::sound(BUGLE[j][FREQUENCY]);
    pf::delay(BUGLE[j][DURATION]);
    if (j == BUGLE.high() || BUGLE[j + 1][DURATION] == 0 || pf::key_pressed()) break;
  }
  pf::nosound();
}

void PLAY_MUSIC() {
  CLEAR_KBD();
  for (int j = SONG.low(); j <= SONG.high(); ++j) {
    // A rest starts nothing: the speaker ignores such low frequencies.
    pf::sound(SONG[j][FREQUENCY]);
    pf::delay(SONG[j][DURATION]);
    pf::nosound();
    // A key cuts the tune after this note and stays waiting.
    if (j == SONG.high() || SONG[j + 1][DURATION] == 0 || pf::key_pressed()) break;
  }
  pf::nosound();
  SONG = TOUCHDOWN_SONG;
}
