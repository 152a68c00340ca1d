// Touchdowns, the try after them, and safeties.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Six points, the try, the ball to the scoring side's kickoff spot.
void TOUCHDOWN();
// Two points for the defense; the ball to the conceding side's own 20.
void SAFETY();
// The player's choice of try.
void PLAYER_PAT();
// The computer's choice of try.
void RESOLVE_COMPUTER_PAT();
// The one-point kick.
void RESOLVE_PAT_KICK();
// The two-point scrimmage play.
void RESOLVE_TWO_POINT_PLAY();
