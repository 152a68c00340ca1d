// Time outs called by either coach during play selection.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Charges a time out to the computer if it has one left.
void COMPUTER_TIME_OUT();
// Charges a time out to the player, or a delay of game when none is left.
void TIMEOUT();
