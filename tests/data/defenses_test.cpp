// The defensive alignments, their diagrams and the labels of the other choices.
#include "data/defenses.h"

#include <algorithm>
#include <bit>

#include "data/plays.h"
#include "tests/testkit.h"

namespace {

using DefensesTable = GameTest;

// Each alignment is compared field by field with a literal row, so an intended change to the table
// has to be made here as well.
TEST_F(DefensesTable, RowsAcrossEveryColumn) {
  // The rows are filled by position, so a field moved here must move in all nine rows too.
  struct Row {
    std::string_view name;
    FORMATIONS_TYPE formation;
    // First index is the group C, OT, E. The second is the band S, M, L counted from 0, while the
    // table itself is indexed by the area value.
    int16_t run[3][3];
    int16_t pass[3];
    COVERAGE_TYPE coverage;
    RUSH_TYPE rush;
    LINESET set;
  };
  // Entry 0 is alignment 1. The third row, "60", expects 10, -3 and 0 for group C, read from
  // RUNOFFSETS[C][S], [C][M] and [C][L] of alignment 3.
  const Row rows[9] = {
      {"Eagle", EAGLE, {{5, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}, ZONE, STANDARD, NORMAL},
      {"52", FIVE, {{0, 0, 0}, {10, 6, 0}, {13, 9, 0}}, {0, -20, -10}, ZONE, STANDARD, NORMAL},
      {"60", SIX, {{10, -3, 0}, {0, -2, 0}, {3, -3, 0}}, {-3, 0, 5}, MANTOMAN, LBBLITZ, TIGHT},
      {"43 Defense",
       FOUR,
       {{5, 0, 5}, {0, 0, 5}, {-5, 3, 8}},
       {-5, -5, -10},
       ZONE,
       STANDARD,
       NORMAL},
      {"34 Defense",
       THREE,
       {{5, 5, 8}, {-3, 5, 8}, {-5, 0, 8}},
       {-2, -8, -10},
       ZONE,
       STANDARD,
       NORMAL},
      {"44", STACK, {{10, 3, 3}, {6, 8, 3}, {-3, 5, 8}}, {0, 5, -5}, ZONE, STANDARD, NORMAL},
      {"Punt", PUNTR, {{-5, -2, 0}, {6, 8, 3}, {10, 0, -4}}, {-5, 10, 0}, MANTOMAN, LBBLITZ, TIGHT},
      {"Kick", KR, {{20, 0, 0}, {20, 9, 1}, {15, 4, 0}}, {-5, 0, -15}, MANTOMAN, CBBLITZ, TIGHT},
      {"Goal Line",
       EIGHT,
       {{20, 20, 3}, {15, 20, 0}, {20, 15, 0}},
       {-5, 0, -15},
       MANTOMAN,
       CBBLITZ,
       TIGHT},
  };
  for (int k = 1; k <= 9; ++k) {
    const DEFENSE_RECORD& d = DEFENSES[k];
    const Row& r = rows[k - 1];
    // The trace lasts for one pass of the loop and adds the alignment number to each failure,
    // which the plain comparisons below do not print.
    SCOPED_TRACE(testing::Message() << "alignment " << k);
    EXPECT_EQ(d.NAME, r.name);
    EXPECT_LE(d.NAME.size(), 13u);
    EXPECT_EQ(d.FORMATION, r.formation);
    // Subtracting S turns the bands S to L into columns 0 to 2 of the expected row. This relies on
    // S, M and L being consecutive.
    for (int g = C; g <= E; ++g)
      for (int b = S; b <= L; ++b) EXPECT_EQ(d.RUNOFFSETS[g][b], r.run[g][b - S]);
    for (int b = S; b <= L; ++b) EXPECT_EQ(d.PASSOFFSETS[b], r.pass[b - S]);
    EXPECT_EQ(d.COVERAGE, r.coverage);
    EXPECT_EQ(d.RUSH, r.rush);
    EXPECT_EQ(d.DSET, r.set);
    // SHIFT has no column in Row because its ten entries are zero for all nine alignments.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(d.SHIFT[i], 0);
  }
}

// Ties two tables together: a diagram must draw as many defenders as its formation has bits set,
// so changing one without the other fails here.
TEST_F(DefensesTable, DiagramsShowTheFormationsDefenders) {
  for (int k = 1; k <= 9; ++k) {
    const DEFENSE_RECORD& d = DEFENSES[k];
    int marks = 0;
    for (int line = 1; line <= 8; ++line) {
      const std::string_view text = d.DEFENSE_SELECTION[line];
      EXPECT_LE(text.size(), 35u) << "alignment " << k << " line " << line;
      // The unsigned type matters. Where plain char is signed, byte 0xDC would read as -36 and
      // never equal 0xDC, so no mark would be counted.
      for (unsigned char ch : text) {
        // Only plain characters and the defender mark.
        EXPECT_TRUE(ch == 0xDC || (ch >= 32 && ch < 127)) << "alignment " << k << " line " << line;
        if (ch == 0xDC) ++marks;
      }
    }
    // Each set bit in a lane is one player. Alignment 4 uses FOUR, which has 10, so its diagram
    // needs 10 marks; the others need 11.
    int players = 0;
    for (int lane = 1; lane <= 9; ++lane) players += std::popcount(FORMATIONS[d.FORMATION][lane]);
    EXPECT_EQ(marks, players) << "alignment " << k;
    // The title must end right after its first "DEFENSE", so even a trailing space fails.
    EXPECT_EQ(d.DEFENSE_SELECTION[1].find("DEFENSE") + 7, d.DEFENSE_SELECTION[1].size());
  }
}

TEST_F(DefensesTable, DiagramLinesExactly) {
  struct Line {
    int k, line;
    std::string_view text;
  };
  // A hex escape takes in every hex digit that follows it. That is why one text is split into two
  // literals before its final 4; joined, it would read as \xDC4.
  const Line lines[] = {
      {1, 1, "         EAGLE DEFENSE"},
      {1, 3, " "},
      {1, 5, "      \xDC        \xDC         "},
      {1, 8, "     3      2  1  2      3"},
      {2, 2, "         \xDC     6"},
      {2, 3, "   "},
      {2, 5, "    \xDC                      4"},
      {3, 5, "   \xDC \xDC"},
      {3, 6,
       " 4         \xDC     \xDC      \xDC"
       "4"},
      {3, 8, "      3   2   1   2    3"},
      {4, 1, "          43 DEFENSE"},
      {4, 6, " 4    \xDC        \xDC           \xDC"},
      {5, 4, "      5  \xDC            \xDC     5"},
      {5, 7, "         \xDC     \xDC     \xDC "},
      {5, 8, "      3     2  1  2     3"},
      {6, 3, "           \xDC"},
      {6, 5, "    \xDC "},
      {7, 2, "              \xDC 6"},
      {7, 5, ""},
      {7, 7, "  \xDC  \xDC  \xDC  \xDC  \xDC   \xDC   \xDC    \xDC"},
      {8, 1, "          KICK DEFENSE"},
      {8, 6, " \xDC            \xDC      \xDC      4"},
      {9, 1, "       GOAL LINE DEFENSE"},
      {9, 7, "  \xDC \xDC   \xDC  \xDC    \xDC  \xDC   \xDC  \xDC"},
  };
  for (const Line& l : lines)
    EXPECT_EQ(DEFENSES[l.k].DEFENSE_SELECTION[l.line], l.text)
        << "alignment " << l.k << " line " << l.line;
  // "Kick" and "Goal Line" share the diagram, not the title.
  for (int line = 2; line <= 8; ++line)
    EXPECT_EQ(DEFENSES[8].DEFENSE_SELECTION[line], DEFENSES[9].DEFENSE_SELECTION[line]);
}

TEST_F(DefensesTable, Labels) {
  EXPECT_EQ(DEFSET[TIGHT], "Tight");
  EXPECT_EQ(DEFSET[NORMAL], "Normal");
  EXPECT_EQ(DEFSET[SPREAD], "Spread");
  EXPECT_EQ(PCOVERAGE[ZONE], "Zone");
  EXPECT_EQ(PCOVERAGE[MANTOMAN], "Man-To-Man");
  EXPECT_EQ(PASSR[STANDARD], "Standard");
  EXPECT_EQ(PASSR[CBBLITZ], "Blitz Around Ends");
  EXPECT_EQ(PASSR[LBBLITZ], "Blitz Over Center");
  EXPECT_EQ(PASSR[SAFETYBLITZ], "Blitz Over Tackle");
  // The digit that opens each prompt equals its index. The space after "Off Tackle" is part of the
  // expected text.
  const char* prompts[8] = {"0   Goal Line Defense", "1   Over Center",
                            "2   Off Tackle ",       "3   Wide",
                            "4   Short Zones",       "5   Medium Pass Zones",
                            "6   Long Pass Zones",   "7   Balanced Defense"};
  for (int k = 0; k <= 7; ++k) {
    EXPECT_EQ(DEFENSE_PROMPTS[k], prompts[k]);
    EXPECT_LE(DEFENSE_PROMPTS[k].size(), 34u);
  }
  // Upper limits on label length, checked apart from the wording. "Normal", "Spread" and
  // "Man-To-Man" already fill theirs, so a longer wording there fails even if the texts above are
  // updated.
  for (int k = TIGHT; k <= SPREAD; ++k) EXPECT_LE(DEFSET[k].size(), 6u);
  for (int k = ZONE; k <= MANTOMAN; ++k) EXPECT_LE(PCOVERAGE[k].size(), 10u);
  for (int k = STANDARD; k <= SAFETYBLITZ; ++k) EXPECT_LE(PASSR[k].size(), 20u);
}

}  // namespace
