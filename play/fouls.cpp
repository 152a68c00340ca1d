#include "play/fouls.h"

void CHECK_FOR_PENALTY() {}

void OFFSIDES() {}

void LIVEBALLFOUL() {}

void PASSINTERFERENCECHECK() {}

void ROUGHINGTHEKICKER() {}

void PERSONALFOUL() {}

void DELAY_OF_GAME_PENALTY() {}

void CHECK_DISTANCE() {}

void IMPLEMENT_PENALTY() {}
