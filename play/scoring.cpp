#include "play/scoring.h"

void TOUCHDOWN() {}

void SAFETY() {}

void PLAYER_PAT() {}

void RESOLVE_COMPUTER_PAT() {}

void RESOLVE_PAT_KICK() {}

void RESOLVE_TWO_POINT_PLAY() {}
