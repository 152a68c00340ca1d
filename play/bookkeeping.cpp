#include "play/bookkeeping.h"

void RE_INITIALIZE_VARIABLES() {}

void SETPLAYOFFSETS() {}

void RECORDSELECTIONS() {}

void WIND_DOWN_CLOCK() {}

void OUTOFBOUNDSCHECK() {}

void CHECK_FOR_FIRST_DOWN() {}

void CHANGEPOSSESSION() {}

void END_ZONE_CHECK() {}

void TOUCHBACK() {}

void GET_DISTANCE_TO_GOAL_LINE() {}

void LIMITPR() {}

void UPDATE_STATS(int16_t LINE, int16_t ADJUSTMENT) {}

void ADJUST_MOMENTUM(int16_t NUMBER) {}

int16_t SITUATION_INDEX() {
  return 0;
}
