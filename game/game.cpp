#include "game/game.h"

void RUN_GAME() {}

void RESOLVE_TD_OR_SAFETY() {}
