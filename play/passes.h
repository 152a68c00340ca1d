// Drop-back passes, screens, the shuttle pass and the throw-away.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Resolves a drop-back pass (plays 13 to 25).
void PASS_PLAY();
// Resolves a screen (play 11) or shuttle pass (play 12).
void SCREEN_PASS();
// Records an incomplete pass.
void INCOMPLETEPASS();
// Reports a completion, adds a possible run after the catch, records statistics.
void COMPLETE_PASS();
// The receiver search.
void CHECK_FOR_OPEN_RECEIVER();
// The quarterback runs.
void QBSCRAMBLE();
// Starting point of a scramble.
void ADJUST_FOR_RUN_STARTING_POINT();
// Length of a scramble.
void GET_SCRAMBLE_DISTANCE();
// The completion threshold, into P.
void ADJUST_COMPLETION_PERCENTAGE();
