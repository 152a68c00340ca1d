// The player's calls under the play clock, and the option read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The offensive selection; OPLAY 1..34, or DPLAY 0 when the clock ran out.
void GET_PLAYER_OFFENSE();
// The defensive selection.
void GET_PLAYER_DEFENSE();
// One tick of the play clock and, while it runs, of the game clock.
void CLOCK();
// The option read: replaces an option code in OPLAY by a real play.
void GET_OPTION_PLAY();
// One-key menu for DSET.
void GET_DEFENSIVE_SET();
// One-key menu for PASSCOVERAGE.
void GET_PASS_COVERAGE();
// One-key menu for PASSRUSH.
void GET_PASS_RUSH();
