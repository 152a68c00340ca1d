#include "input/play_calling.h"

void GET_PLAYER_OFFENSE() {}

void GET_PLAYER_DEFENSE() {}

void CLOCK() {}

void GET_OPTION_PLAY() {}

void GET_DEFENSIVE_SET() {}

void GET_PASS_COVERAGE() {}

void GET_PASS_RUSH() {}
