// Kick returns: touchbacks, fair catches, bounces and runbacks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The whole return; the receiving side ends with the ball.
void RETURN_KICK();
// Asks the player for F, L or R into CH.
void GET_PLAYER_RETURN_OPTION();
// Runs a return.
void KICKRETURN();
// Draws the return's length.
void GET_RETURN_DISTANCE();
