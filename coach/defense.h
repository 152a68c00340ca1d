// The computer coach's defensive call.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Sets DPLAY, DEFENSE, DSET, PASSCOVERAGE and PASSRUSH.
void GET_COMPUTER_DEFENSE();
// Resets the guess and copies the row of OCALLS.
void SETUP_LOCAL_VARIABLES();
// Field-position weights.
void ADJUST_VARIABLE_FOR_SITUATION();
// The guess, with its random second guess.
void CHOOSE_AREA_TO_DEFEND();
// Goal-line and fourth-and-short rules.
void ADJUST_DEFENSE_FOR_SITUATION();
// The coverage.
void SELECT_PASS_COVERAGE();
// The rush.
void SELECT_PASS_RUSH();
