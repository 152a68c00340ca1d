#include "game/quarters.h"

void END_OF_QUARTER() {}

void GET_OPTIONS() {}
