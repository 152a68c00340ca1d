#include "data/tendencies.h"

#include "tests/testkit.h"

namespace {

using Tendencies = GameTest;

TEST_F(Tendencies, SecondGuessRowsHoldTheirShareOfEachArea) {
  // Counts of C, OT, E, S, M, L in each row of 21.
  const int counts[6][6] = {
      {7, 6, 4, 1, 2, 1}, {4, 8, 5, 1, 2, 1}, {3, 5, 9, 1, 2, 1},
      {4, 5, 4, 4, 3, 1}, {3, 5, 5, 0, 7, 1}, {2, 2, 6, 0, 6, 5},
  };
  for (int row = C; row <= L; ++row) {
    int seen[6] = {};
    for (int i = 1; i <= 21; ++i) ++seen[NEWPLAY[row][i]];
    for (int a = C; a <= L; ++a)
      EXPECT_EQ(seen[a], counts[row][a]) << "row " << row << " area " << a;
    // Each row runs from the inside out: areas never go backwards.
    for (int i = 2; i <= 21; ++i) EXPECT_LE(NEWPLAY[row][i - 1], NEWPLAY[row][i]) << "row " << row;
  }
}

TEST_F(Tendencies, GameStartsFromTheStartingTallies) {
  EXPECT_EQ(OCALLS, OCALLS_AT_START);
  EXPECT_EQ(DCALLS, DCALLS_AT_START);
  EXPECT_EQ(OCALLS[7][M], 13);
  EXPECT_EQ(OCALLS[10][L], 17);
  EXPECT_EQ(DCALLS[6][L], 12);
  EXPECT_EQ(DCALLS[8][C], 4);
  EXPECT_EQ(BLITZCALLS[STANDARD], 4);
  EXPECT_EQ(BLITZCALLS[CBBLITZ] + BLITZCALLS[LBBLITZ] + BLITZCALLS[SAFETYBLITZ], 0);
}

}  // namespace
