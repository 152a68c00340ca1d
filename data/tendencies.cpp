#include "data/tendencies.h"

// The player's offensive calls the computer expects before it has seen any:
// one row per situation index, columns C, OT, E, S, M, L.
const CALLS_TYPE OCALLS_AT_START{{{
    {{{5, 4, 4, 5, 4, 3}}},    // 1
    {{{3, 6, 5, 4, 4, 3}}},    // 2
    {{{3, 5, 5, 5, 4, 4}}},    // 3
    {{{6, 4, 7, 4, 5, 5}}},    // 4
    {{{5, 6, 7, 4, 7, 6}}},    // 5
    {{{2, 6, 8, 5, 9, 7}}},    // 6
    {{{3, 5, 9, 4, 13, 1}}},   // 7
    {{{2, 5, 4, 1, 3, 8}}},    // 8
    {{{1, 2, 3, 0, 11, 7}}},   // 9
    {{{1, 1, 3, 0, 15, 17}}},  // 10
}}};

// The player's defensive shifts the computer expects before it has seen any.
const CALLS_TYPE DCALLS_AT_START{{{
    {{{0, 0, 0, 5, 8, 9}}},   // 1
    {{{0, 0, 0, 4, 7, 9}}},   // 2
    {{{0, 0, 0, 7, 8, 9}}},   // 3
    {{{0, 1, 1, 5, 5, 6}}},   // 4
    {{{0, 1, 2, 4, 3, 5}}},   // 5
    {{{0, 0, 0, 8, 0, 12}}},  // 6
    {{{0, 0, 0, 11, 4, 0}}},  // 7
    {{{4, 4, 3, 8, 0, 5}}},   // 8
    {{{4, 4, 4, 6, 0, 5}}},   // 9
    {{{4, 4, 4, 6, 0, 5}}},   // 10
}}};

// ZONE, MANTOMAN
const RANGE_ARRAY<int16_t, ZONE, MANTOMAN> COVERAGECALLS_AT_START{{{0, 0}}};
// STANDARD, CBBLITZ, LBBLITZ, SAFETYBLITZ
const RANGE_ARRAY<int16_t, STANDARD, SAFETYBLITZ> BLITZCALLS_AT_START{{{4, 0, 0, 0}}};
// TIGHT, NORMAL, SPREAD
const RANGE_ARRAY<int16_t, TIGHT, SPREAD> SETCALLS_AT_START{{{0, 0, 0}}};

// Entries 1 to 21 of each row.
const RANGE_ARRAY<RANGE_ARRAY<AREATYPE, 1, 21>, C, L> NEWPLAY{{{
    // C: 1-7 C, 8-13 OT, 14-17 E, 18 S, 19-20 M, 21 L
    {{{C, C, C, C, C, C, C, OT, OT, OT, OT, OT, OT, E, E, E, E, S, M, M, L}}},
    // OT: 1-4 C, 5-12 OT, 13-17 E, 18 S, 19-20 M, 21 L
    {{{C, C, C, C, OT, OT, OT, OT, OT, OT, OT, OT, E, E, E, E, E, S, M, M, L}}},
    // E: 1-3 C, 4-8 OT, 9-17 E, 18 S, 19-20 M, 21 L
    {{{C, C, C, OT, OT, OT, OT, OT, E, E, E, E, E, E, E, E, E, S, M, M, L}}},
    // S: 1-4 C, 5-9 OT, 10-13 E, 14-17 S, 18-20 M, 21 L
    {{{C, C, C, C, OT, OT, OT, OT, OT, E, E, E, E, S, S, S, S, M, M, M, L}}},
    // M: 1-3 C, 4-8 OT, 9-13 E, 14-20 M, 21 L
    {{{C, C, C, OT, OT, OT, OT, OT, E, E, E, E, E, M, M, M, M, M, M, M, L}}},
    // L: 1-2 C, 3-4 OT, 5-10 E, 11-16 M, 17-21 L
    {{{C, C, OT, OT, E, E, E, E, E, E, M, M, M, M, M, M, L, L, L, L, L}}},
}}};
