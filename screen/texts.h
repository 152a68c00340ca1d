// Play time, the first-down test and the ball's place in words.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Seconds of game time the play just resolved used; leaves ACTIONTIME.
int16_t ELAPSED_TIME();
// True when the ball is on or past the line to gain.
bool FIRST_DOWN();
// The ball's place in words, built in MSG.
std::string MESSAGE();
