// Kickoffs, punts, field goals and blocked kicks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The whole kickoff: choice, kick, return, return touchdowns, foul after the return.
void KICKOFF();
// The player's or the computer's choice of kickoff, in CH.
void GET_KICK_OPTION();
// Deep or squib kick (by SQB).
void DEEPKICK();
// Onside kick.
void ONSIDES_KICK();
// Play 33.
void PUNT_ATTEMPT();
// Play 34.
void FIELD_GOAL_ATTEMPT();
// Blocked punt or place kick.
void KICKBLOCKED();
