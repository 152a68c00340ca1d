// The offense's repertoire: the 34 plays, the formation pictures and the
// shifts for what the defense keys on.
#pragma once
#include "data/variable.h"

// Indexed by OPLAY, 1..34.
extern const RANGE_ARRAY<OFFENSE_RECORD, 1, 34> PLAYOFFSETS;
// Lane 1..9 of each formation; bit 6 is a player one yard from the ball,
// bit 0 seven yards.
extern const RANGE_ARRAY<RANGE_ARRAY<uint8_t, 1, 9>, I, KR> FORMATIONS;
// [DEFENSE][run group C..E][band S..L], added to SHORT, MEDIUM, LONG.
extern const RANGE_ARRAY<RANGE_ARRAY<BANDS, C, E>, 0, 7> RUNSHIFTS;
// [DEFENSE][band S..L], added for plays 13 to 27.
extern const RANGE_ARRAY<BANDS, 0, 7> PASSSHIFTS;
