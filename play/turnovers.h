// Fumbles and interceptions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Decides whether an incomplete pass was intercepted and resolves the interception.
void CHECK_FOR_INTERCEPTION();
// Decides whether the ball was fumbled after the play and resolves the recovery.
void FUMBLECHECK();
