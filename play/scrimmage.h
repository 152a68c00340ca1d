// The parts of a down from scrimmage that an ordinary play and a two-point
// try share: both sides' calls, showing them, and a run or pass resolved.
#pragma once
#include "data/variable.h"

// The computer's call and then the player's for the side each has. With
// defense_against_kicks false the player picks no defense against a punt or
// a place kick.
void GET_CALLS(bool defense_against_kicks);
// No play called voids the defense too (DPLAY 0); otherwise both calls, the
// field and the teams are shown. True when a play is to be run.
bool SHOW_CALLS();
// Resolves a run, a screen, a shuttle pass or a drop-back pass (plays 1 to
// 25); any other play is left alone.
void RESOLVE_RUN_OR_PASS();
