// Running plays, the broken-field run and the special plays.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Resolves a run (plays 1 to 10).
void RUNNING_PLAY();
// Adds a broken-field run to PR, never past the goal line.
void BROKENFIELDRUN();
// The quarterback sneak.
void SNEAK();
// The kneel-down.
void QB_FLOP();
// The ball to the player's end zone for a safety.
void DELIBERATE_SAFETY();
