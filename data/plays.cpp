#include "data/plays.h"

// Filled in with the play tables.
const RANGE_ARRAY<OFFENSE_RECORD, 1, 34> PLAYOFFSETS{};
const RANGE_ARRAY<RANGE_ARRAY<uint8_t, 1, 9>, I, KR> FORMATIONS{};
const RANGE_ARRAY<RANGE_ARRAY<BANDS, C, E>, 0, 7> RUNSHIFTS{};
const RANGE_ARRAY<BANDS, 0, 7> PASSSHIFTS{};
