// The computer coach's offensive call.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Sets OPLAY to the computer's call, 1..34.
void GET_COMPUTER_OFFENSE();
// Weights of the six areas.
void ADJUST_TEMP_VARIABLE();
// The area and the play selector K.
void CHOOSE_AREA_TO_ATTACK();
// A play over center.
void RUN_OVER_CENTER();
// A play off tackle.
void RUN_OFF_TACKLE();
// A play wide.
void RUN_WIDE();
// A short pass.
void SHORT_PASS();
// A medium pass.
void MEDIUM_PASS();
// A long pass.
void LONG_PASS();
// Sneak, punt or place kick on fourth down.
void SELECT_FOURTH_DOWN_PLAY();
// Third-down, field-position and late-game rules.
void ADJUST_FOR_SITUATION();
// The hurry-up play call late in a half.
void TWOMINUTEOFFENSE();
