// The nine defensive alignments and the labels of the other defensive choices.
#pragma once
#include "data/variable.h"

// Indexed by DPLAY, 1..9.
extern const RANGE_ARRAY<DEFENSE_RECORD, 1, 9> DEFENSES;
extern const RANGE_ARRAY<std::string_view, TIGHT, SPREAD> DEFSET;
extern const RANGE_ARRAY<std::string_view, ZONE, MANTOMAN> PCOVERAGE;
extern const RANGE_ARRAY<std::string_view, STANDARD, SAFETYBLITZ> PASSR;
using DEFENSE_PROMPTS_TYPE = RANGE_ARRAY<std::string_view, 0, 7>;
extern const DEFENSE_PROMPTS_TYPE DEFENSE_PROMPTS;
