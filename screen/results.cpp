#include "screen/results.h"

void SELECTIONS() {}

void DISPLAY_RESULTS() {}
