#include "play/runs.h"

void RUNNING_PLAY() {}

void BROKENFIELDRUN() {}

void SNEAK() {}

void QB_FLOP() {}

void DELIBERATE_SAFETY() {}
