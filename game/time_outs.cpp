#include "game/time_outs.h"

void COMPUTER_TIME_OUT() {}

void TIMEOUT() {}
