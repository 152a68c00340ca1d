// Penalties: the foul draw and the enforcement of every kind of foul.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Draws the play's foul.
void CHECK_FOR_PENALTY();
// Enforces the dead-ball foul and cancels the play.
void OFFSIDES();
// The choice between result and penalty, and its enforcement.
void LIVEBALLFOUL();
// Enforces defensive pass interference.
void PASSINTERFERENCECHECK();
// Enforces roughing the kicker; the punt does not happen.
void ROUGHINGTHEKICKER();
// Enforces a personal foul.
void PERSONALFOUL();
// Enforces delay of game and puts the player back to calling the play.
void DELAY_OF_GAME_PENALTY();
// Half the distance to the goal.
void CHECK_DISTANCE();
// Applies PENALTY against OFFEND.
void IMPLEMENT_PENALTY();
