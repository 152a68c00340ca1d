#include "game/one_play.h"

void RESOLVE_ONE_PLAY() {}
