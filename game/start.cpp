#include "game/start.h"

void START_GAME() {}

void INITIALIZE_VARIABLES() {}

void WRITE_TITLE_SCREEN() {}

void OPENING_SCREEN() {}

void GET_WEATHER_CONDITIONS() {}

void ADJUST_TEAM_OFFSETS() {}

void EXECUTE_COIN_TOSS() {}

void PLAYER_WINS_TOSS() {}

void COMPUTER_WINS_TOSS() {}
