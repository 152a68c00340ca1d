#include "game/endgame.h"

void END_GAME() {}
