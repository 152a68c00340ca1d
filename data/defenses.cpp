#include "data/defenses.h"

// Filled in with the alignment tables.
const RANGE_ARRAY<DEFENSE_RECORD, 1, 9> DEFENSES{};
const RANGE_ARRAY<std::string_view, TIGHT, SPREAD> DEFSET{};
const RANGE_ARRAY<std::string_view, ZONE, MANTOMAN> PCOVERAGE{};
const RANGE_ARRAY<std::string_view, STANDARD, SAFETYBLITZ> PASSR{};
const DEFENSE_PROMPTS_TYPE DEFENSE_PROMPTS{};
