// Quarter ends, half time and the kick-or-receive prompt.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Ends the quarter; half time; end of the game.
void END_OF_QUARTER();
// The player chooses to kick off or receive; sets POSSESSION to the kicking team.
void GET_OPTIONS();
