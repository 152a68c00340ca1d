#include "coach/offense.h"

void GET_COMPUTER_OFFENSE() {}

void ADJUST_TEMP_VARIABLE() {}

void CHOOSE_AREA_TO_ATTACK() {}

void RUN_OVER_CENTER() {}

void RUN_OFF_TACKLE() {}

void RUN_WIDE() {}

void SHORT_PASS() {}

void MEDIUM_PASS() {}

void LONG_PASS() {}

void SELECT_FOURTH_DOWN_PLAY() {}

void ADJUST_FOR_SITUATION() {}

void TWOMINUTEOFFENSE() {}
