/*
 * Supplies the constant data behind a defensive call: the alignments with their yardage offsets
 * and diagrams, and the wording of the choices made alongside them. Position is the key
 * throughout, because RANGE_ARRAY turns index i into i - LO, so moving a block changes what a
 * DPLAY number means; the computer's BY_GUESS list (6, 2, 2, 1, 4, 5) relies on this order.
 * SELECT_PASS_COVERAGE starts from a block's COVERAGE, while the coach sets PASSRUSH and DSET
 * without reading the block. The header's extern declarations give these const tables external
 * linkage. In a diagram, a digit straight after \xDC needs a split literal, as a hex escape would
 * swallow it.
 */
#include "data/defenses.h"

// One alignment per block, in DPLAY order: NAME, FORMATION, RUNOFFSETS (rows C,
// OT, E; each S, M, L), PASSOFFSETS (S, M, L), COVERAGE, RUSH, DSET, the title
// and diagram lines (character 220 marks a defender), SHIFT.
// clang-format off
const RANGE_ARRAY<DEFENSE_RECORD, 1, 9> DEFENSES{{{
    // 1
    {"Eagle", EAGLE,
     {{{{{5, 0, 0}}, {{0, 0, 0}}, {{0, 0, 0}}}}},
     {{0, 0, 0}},
     ZONE, STANDARD, NORMAL,
     {{
         "         EAGLE DEFENSE",
         "           \xDC   6",
         " ",
         " 5 \xDC                   \xDC 5",
         "      \xDC        \xDC         ",
         " 4                     \xDC 4",
         "       \xDC   \xDC   \xDC   \xDC      \xDC",
         "     3      2  1  2      3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 2
    {"52", FIVE,
     {{{{{0, 0, 0}}, {{10, 6, 0}}, {{13, 9, 0}}}}},
     {{0, -20, -10}},
     ZONE, STANDARD, NORMAL,
     {{
         "           52 DEFENSE",
         "         \xDC     6",
         "   ",
         " 5          \xDC           \xDC  5",
         "    \xDC                      4",
         " 4    \xDC                    \xDC",
         "         \xDC  \xDC     \xDC  \xDC  \xDC",
         "      3   2    1    2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 3
    {"60", SIX,
     {{{{{10, -3, 0}}, {{0, -2, 0}}, {{3, -3, 0}}}}},
     {{-3, 0, 5}},
     MANTOMAN, LBBLITZ, TIGHT,
     {{
         "          60 DEFENSE",
         "              6",
         " ",
         " 5                       5",
         "   \xDC \xDC",
         " 4         \xDC     \xDC      \xDC" "4",
         "       \xDC \xDC   \xDC \xDC   \xDC \xDC",
         "      3   2   1   2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 4
    {"43 Defense", FOUR,
     {{{{{5, 0, 5}}, {{0, 0, 5}}, {{-5, 3, 8}}}}},
     {{-5, -5, -10}},
     ZONE, STANDARD, NORMAL,
     {{
         "          43 DEFENSE",
         "               6",
         "   ",
         " 5                         5",
         "    \xDC                \xDC     4",
         " 4    \xDC        \xDC           \xDC",
         "         \xDC  \xDC     \xDC  \xDC  \xDC",
         "      3   2    1    2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 5
    {"34 Defense", THREE,
     {{{{{5, 5, 8}}, {{-3, 5, 8}}, {{-5, 0, 8}}}}},
     {{-2, -8, -10}},
     ZONE, STANDARD, NORMAL,
     {{
         "          34 DEFENSE",
         "               6",
         "             \xDC",
         "      5  \xDC            \xDC     5",
         "     \xDC      \xDC      \xDC      \xDC ",
         "   4                    \xDC   4",
         "         \xDC     \xDC     \xDC ",
         "      3     2  1  2     3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 6
    {"44", STACK,
     {{{{{10, 3, 3}}, {{6, 8, 3}}, {{-3, 5, 8}}}}},
     {{0, 5, -5}},
     ZONE, STANDARD, NORMAL,
     {{
         "           44 DEFENSE",
         "               6",
         "           \xDC",
         " 5                        \xDC 5",
         "    \xDC ",
         " 4    \xDC      \xDC   \xDC     \xDC    4",
         "        \xDC   \xDC     \xDC    \xDC",
         "      3   2    1    2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 7
    {"Punt", PUNTR,
     {{{{{-5, -2, 0}}, {{6, 8, 3}}, {{10, 0, -4}}}}},
     {{-5, 10, 0}},
     MANTOMAN, LBBLITZ, TIGHT,
     {{
         "          PUNT DEFENSE",
         "              \xDC 6",
         " ",
         " 5      \xDC             \xDC     5",
         "",
         " 4                          4",
         "  \xDC  \xDC  \xDC  \xDC  \xDC   \xDC   \xDC    \xDC",
         "      3   2    1    2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 8
    {"Kick", KR,
     {{{{{20, 0, 0}}, {{20, 9, 1}}, {{15, 4, 0}}}}},
     {{-5, 0, -15}},
     MANTOMAN, CBBLITZ, TIGHT,
     {{
         "          KICK DEFENSE",
         "               6",
         " ",
         " 5                          5",
         " 4",
         " \xDC            \xDC      \xDC      4",
         "  \xDC \xDC   \xDC  \xDC    \xDC  \xDC   \xDC  \xDC",
         "      3   2    1    2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // 9
    {"Goal Line", EIGHT,
     {{{{{20, 20, 3}}, {{15, 20, 0}}, {{20, 15, 0}}}}},
     {{-5, 0, -15}},
     MANTOMAN, CBBLITZ, TIGHT,
     {{
         "       GOAL LINE DEFENSE",
         "               6",
         " ",
         " 5                          5",
         " 4",
         " \xDC            \xDC      \xDC      4",
         "  \xDC \xDC   \xDC  \xDC    \xDC  \xDC   \xDC  \xDC",
         "      3   2    1    2    3",
     }},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
}}};

// Looked up by DSET, so the labels must follow the enumerators from TIGHT to SPREAD. A label too
// many fails to compile, but one too few leaves an empty view at the end without an error.
const RANGE_ARRAY<std::string_view, TIGHT, SPREAD> DEFSET{{{"Tight", "Normal", "Spread"}}};

// Look this up with PASSCOVERAGE, not with the alignment's own COVERAGE, since the call may differ
// from the table. With DPLAY 4 the block says ZONE, but at BALLPOSITION 25 SELECT_PASS_COVERAGE
// switches to MANTOMAN, which reads "Man-To-Man".
const RANGE_ARRAY<std::string_view, ZONE, MANTOMAN> PCOVERAGE{{{"Zone", "Man-To-Man"}}};

// Keyed by PASSRUSH in RUSH_TYPE order, STANDARD first and SAFETYBLITZ last. When the computer
// blitzes on a guess of C it picks SAFETYBLITZ, so the matching label is "Blitz Over Tackle".
const RANGE_ARRAY<std::string_view, STANDARD, SAFETYBLITZ> PASSR{{{
    "Standard",
    "Blitz Around Ends",
    "Blitz Over Center",
    "Blitz Over Tackle",
}}};

// Indexed by DEFENSE, the area being keyed on, and the digit that opens each text equals its
// index, so the two must change together. RUNSHIFTS and PASSSHIFTS use the same 0..7 numbering.
// Entry 0 is separate from alignment 9, also called Goal Line: on fourth down with under 3 yards
// to go the computer sets DEFENSE to 0 and leaves DPLAY as it was.
const DEFENSE_PROMPTS_TYPE DEFENSE_PROMPTS{{{
    "0   Goal Line Defense",
    "1   Over Center",
    "2   Off Tackle ",
    "3   Wide",
    "4   Short Zones",
    "5   Medium Pass Zones",
    "6   Long Pass Zones",
    "7   Balanced Defense",
}}};
// clang-format on
