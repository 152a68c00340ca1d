#include "play/returns.h"

void RETURN_KICK() {}

void GET_PLAYER_RETURN_OPTION() {}

void KICKRETURN() {}

void GET_RETURN_DISTANCE() {}
