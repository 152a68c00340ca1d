#include "screen/sounds.h"

void BEEP() {}

void WHISTLE() {}

void KICK_SOUND() {}

void SOUND_BUGLE() {}

void PLAY_MUSIC() {}
