// The offensive play table, the formation pictures and the two shift tables.
#include "data/plays.h"

#include <bit>

#include "tests/testkit.h"

namespace {

using PlaysTable = GameTest;

// Checks all 34 names by number, so a play inserted or dropped shows up as a run of mismatches
// from that number on.
TEST_F(PlaysTable, NamesInPlayOrder) {
  // Entry 0 is play 1. Plays 26 to 28 have empty names but keep their places, which holds "QB
  // Sneak" at 29 and "Place Kick" at 34.
  const char* names[34] = {"Dive",
                           "QB Keep",
                           "Draw",
                           "Off Tackle",
                           "Trap",
                           "Counter",
                           "End Run",
                           "Pitch Out",
                           "Sweep",
                           "Reverse",
                           "Screen",
                           "Shuttle Pass",
                           "Slant Pass",
                           "Hitch Pass",
                           "Quick Out",
                           "Flare Pass",
                           "Flat Pass",
                           "Drag Pass",
                           "Look In Pass",
                           "Comeback Pass",
                           "Hook Pass",
                           "Stop & Go",
                           "Down & Out",
                           "Down & In",
                           "Bomb",
                           "",
                           "",
                           "",
                           "QB Sneak",
                           "QB Flop",
                           "Safety",
                           "Incl Pass",
                           "Punt",
                           "Place Kick"};
  for (int k = 1; k <= 34; ++k) {
    EXPECT_EQ(PLAYOFFSETS[k].PLAYNAME, names[k - 1]) << "play " << k;
    // "Comeback Pass" is exactly 13 characters, so the limit leaves no room for a longer form of
    // it.
    EXPECT_LE(PLAYOFFSETS[k].PLAYNAME.size(), 13u) << "play " << k;
  }
}

// One row read across every column, for a handful of rows that between them
// hold a non-zero value in each column.
TEST_F(PlaysTable, WholeRowsAcrossEveryColumn) {
  // Filled by position, so the field order must match the rows below.
  struct Row {
    int k;
    FORMATIONS_TYPE formation;
    AREATYPE gap, area;
    // The names shrt and lng stand in for SHORT and LONG because short and long are C++ keywords.
    int16_t shrt, medium, lng, fumble, intercept, time, ob;
    // Counted from 0 here but from 1 in the table: play 20 expects CHECKOFF[1] to be 12 and
    // CHECKOFF[4] to be 4.
    uint8_t checkoff[4];
    // These three use the enum value itself as the index, with no offset. For play 15, coverage
    // {5, -2} means 5 for ZONE and -2 for MANTOMAN.
    int16_t rush[4], coverage[2], line[3];
    bool misdirection;
  };
  // The play number is stored in each row because the selection has gaps. Play 27 stands for the
  // unnamed plays: its numbers are all zero, yet it still has a formation, a gap and an area.
  const Row rows[] = {
      {1,
       POWERI,
       C,
       S,
       66,
       90,
       98,
       3,
       0,
       8,
       -9,
       {0, 0, 0, 0},
       {0, -3, 0, 2},
       {0, 0},
       {-2, 0, 2},
       false},
      {3, I, C, S, 66, 90, 98, 3, 0, 10, -5, {0, 0, 0, 0}, {0, 3, 0, 2}, {0, 0}, {-2, 0, 2}, true},
      {10,
       POWERI,
       E,
       S,
       68,
       88,
       97,
       6,
       0,
       12,
       35,
       {0, 0, 0, 0},
       {0, -1, -3, 2},
       {0, 0},
       {2, 0, -2},
       true},
      {12, PASS, C, S, 0, 0, 0, 0, 5, 7, -9, {0, 0, 0, 0}, {0, -3, 0, 0}, {0, 0}, {-2, 0, 2}, true},
      {15,
       I,
       S,
       E,
       50,
       50,
       50,
       1,
       6,
       3,
       35,
       {6, 4, 2, 1},
       {0, 0, 5, 0},
       {5, -2},
       {2, 0, -1},
       false},
      {20,
       PASS,
       M,
       E,
       50,
       50,
       50,
       1,
       7,
       7,
       15,
       {12, 10, 6, 4},
       {0, 0, 0, 3},
       {0, 3},
       {2, 0, -1},
       false},
      {25,
       PASS,
       L,
       E,
       50,
       50,
       50,
       2,
       9,
       8,
       50,
       {40, 32, 6, 2},
       {0, 0, 0, 5},
       {1, -2},
       {2, 0, -1},
       false},
      {27, PASS, L, C, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0, 0}, false},
      {29,
       POWERI,
       C,
       C,
       100,
       0,
       0,
       0,
       0,
       4,
       -100,
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       {0, 0},
       {-10, 0, 5},
       false},
      {32, PASS, S, E, 0, 0, 0, 2, 0, 2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0, 0}, false},
      {34, KICK, C, C, 0, 0, 0, 2, 0, 4, 10, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0, 0}, false},
  };
  for (const Row& r : rows) {
    const OFFENSE_RECORD& p = PLAYOFFSETS[r.k];
    // Names the play in each failure of this pass, since the comparisons below print only the
    // values.
    SCOPED_TRACE(testing::Message() << "play " << r.k);
    EXPECT_EQ(p.FORMATION, r.formation);
    EXPECT_EQ(p.GAP, r.gap);
    EXPECT_EQ(p.AREA, r.area);
    EXPECT_EQ(p.SHORT, r.shrt);
    EXPECT_EQ(p.MEDIUM, r.medium);
    EXPECT_EQ(p.LONG, r.lng);
    EXPECT_EQ(p.FUMBLE, r.fumble);
    EXPECT_EQ(p.INTERCEPT, r.intercept);
    EXPECT_EQ(p.TIME, r.time);
    EXPECT_EQ(p.OB, r.ob);
    // The only array here that needs the shift by one; the three loops after it run over enum
    // values.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.CHECKOFF[i], r.checkoff[i - 1]);
    for (int i = STANDARD; i <= SAFETYBLITZ; ++i) EXPECT_EQ(p.RUSH[i], r.rush[i]);
    for (int i = ZONE; i <= MANTOMAN; ++i) EXPECT_EQ(p.COVERAGE[i], r.coverage[i]);
    for (int i = TIGHT; i <= SPREAD; ++i) EXPECT_EQ(p.LINE[i], r.line[i]);
    EXPECT_EQ(p.MISDIRECTION, r.misdirection);
  }
}

// Column by column over the whole table: properties a mistyped row breaks.
TEST_F(PlaysTable, ColumnsOverTheWholeTable) {
  // TIME and OB are listed in full, entry 0 being play 1, because they follow no rule that a loop
  // could check.
  const int16_t times[34] = {8, 8, 10, 8, 9, 9, 9, 8, 10, 12, 5, 7, 2, 3, 3, 5, 3,
                             6, 5, 7,  6, 8, 8, 8, 8, 0,  0,  0, 4, 5, 8, 2, 4, 4};
  const int16_t obs[34] = {-9, -9, -5, -5, -5, -5, 25, 35, 35, 35, 60, -9,   -9,   35,  35, 25, 25,
                           95, 20, 15, 10, 15, 45, 10, 50, 0,  0,  0,  -100, -100, -10, 0,  10, 10};
  for (int k = 1; k <= 34; ++k) {
    const OFFENSE_RECORD& p = PLAYOFFSETS[k];
    EXPECT_EQ(p.TIME, times[k - 1]) << "play " << k;
    EXPECT_EQ(p.OB, obs[k - 1]) << "play " << k;
    // Compares the flag with the exact set of plays, so it fails both when one of the six loses it
    // and when another play gains it.
    EXPECT_EQ(p.MISDIRECTION, k == 3 || k == 5 || k == 6 || k == 10 || k == 11 || k == 12)
        << "play " << k;
    // Plays 1 to 10 are the runs. Plays 11 and 12 fall in neither this range nor the pass range
    // below, so they get only the checks above.
    if (k <= 10) {
      // The run bands rise and end inside the 1..100 draw.
      EXPECT_LT(p.SHORT, p.MEDIUM) << "play " << k;
      // Strictly less, so two equal limits fail too. Play 1 passes with 66, 90 and 98.
      EXPECT_LT(p.MEDIUM, p.LONG) << "play " << k;
      EXPECT_LE(p.LONG, 100) << "play " << k;
      // Relies on the order C, OT, E, S, M, L: a run's gap must be one of the first three.
      EXPECT_LE(p.GAP, E) << "play " << k;
      EXPECT_EQ(p.AREA, S) << "play " << k;
    }
    // For these passes the three bands are a flat 50, so the rising order required of the runs
    // must not be applied here.
    if (k >= 13 && k <= 25) {
      EXPECT_EQ(p.SHORT, 50);
      EXPECT_EQ(p.MEDIUM, 50);
      EXPECT_EQ(p.LONG, 50);
      // The other half of the area order: a pass's gap must be S, M or L.
      EXPECT_GE(p.GAP, S) << "play " << k;
      EXPECT_GT(p.CHECKOFF[1], 0) << "play " << k;
    }
    // The unnamed plays must still hold a definite formation, PASS.
    if (k >= 26 && k <= 28) {
      EXPECT_EQ(p.FORMATION, PASS);
    }
  }
  // Single values that the range checks above would let through if mistyped; a LONG of 98 for play
  // 7, for example, could still satisfy them.
  EXPECT_EQ(PLAYOFFSETS[7].LONG, 99);
  EXPECT_EQ(PLAYOFFSETS[5].SHORT, 67);
  EXPECT_EQ(PLAYOFFSETS[33].FORMATION, PUNT);
}

// Counts the set bits over lanes 1 to 9 of each formation, so a mistyped byte usually shows up as
// a wrong total.
TEST_F(PlaysTable, EveryFormationHasElevenPlayersButTwo) {
  for (int f = I; f <= KR; ++f) {
    int players = 0;
    for (int lane = 1; lane <= 9; ++lane) {
      // A lane uses bits 0 to 6 only, so the top bit must be clear.
      EXPECT_EQ(FORMATIONS[f][lane] & 0x80, 0) << "formation " << f << " lane " << lane;
      players += std::popcount(FORMATIONS[f][lane]);
    }
    // FOUR and THREE3 are expected to have exactly 10, so adding a player to either fails as well.
    EXPECT_EQ(players, (f == FOUR || f == THREE3) ? 10 : 11) << "formation " << f;
  }
}

// The totals cannot tell when a player sits in the wrong lane or on the wrong bit; these sample
// cells can.
TEST_F(PlaysTable, FormationLanes) {
  struct Cell {
    FORMATIONS_TYPE f;
    int lane;
    uint8_t bits;
  };
  // A lane may be empty, as lane 4 of EAGLE is with 0x00.
  const Cell cells[] = {{I, 5, 0x63},      {POWERI, 5, 0x65}, {T, 4, 0x44},        {WINGT, 8, 0x20},
                        {PROSET, 7, 0x44}, {PASS, 9, 0x40},   {WISHBONE, 5, 0x70}, {PUNT, 1, 0x40},
                        {KICK, 6, 0x41},   {THREE, 1, 0x10},  {FOUR, 7, 0x41},     {EAGLE, 4, 0x00},
                        {SIX, 2, 0x50},    {FIVE, 5, 0x4A},   {STACK, 3, 0x42},    {EIGHT, 8, 0x50},
                        {SEVEN3, 5, 0x4A}, {SEVEN2, 9, 0x10}, {THREE3, 5, 0x54},   {PUNTR, 1, 0x08},
                        {KR, 5, 0x01}};
  // The comparisons below cover all lanes, so a sample for one of a pair also fixes its twin:
  // PUNTR's 0x08 in lane 1 holds for FIVE too.
  for (const Cell& c : cells) EXPECT_EQ(FORMATIONS[c.f][c.lane], c.bits) << "formation " << c.f;
  // Two pairs of pictures are drawn alike.
  EXPECT_EQ(FORMATIONS[PUNTR], FORMATIONS[FIVE]);
  // An edit to either of these two formations must be repeated in the other.
  EXPECT_EQ(FORMATIONS[SEVEN2], FORMATIONS[STACK]);
}

// The table is indexed by defense number 0 to 7, then group C, OT or E, then band S, M or L.
TEST_F(PlaysTable, RunShifts) {
  struct Cell {
    int defense;
    AREATYPE group;
    int16_t s, m, l;
  };
  // Samples for defenses 0 to 6. Defense 7 has none because the loop at the end checks all of its
  // cells.
  const Cell cells[] = {{0, C, 15, 15, 0}, {0, OT, 10, 15, 0}, {0, E, 5, 10, 0},  {1, C, 5, 2, -2},
                        {1, E, -2, -1, 0}, {2, OT, 5, 2, -2},  {3, C, 0, -3, -3}, {3, E, 5, 2, -2},
                        {4, OT, 0, -3, 0}, {4, E, 3, 3, 2},    {5, C, 0, -5, 0},  {5, E, 0, -2, 0},
                        {6, OT, 0, -3, 5}};
  for (const Cell& c : cells) {
    const BANDS& b = RUNSHIFTS[c.defense][c.group];
    EXPECT_EQ(b[S], c.s) << c.defense << "/" << c.group;
    EXPECT_EQ(b[M], c.m) << c.defense << "/" << c.group;
    EXPECT_EQ(b[L], c.l) << c.defense << "/" << c.group;
  }
  // Long pass zones shift every group alike; balanced shifts nothing.
  for (int g = C; g <= E; ++g) {
    // Together with the sample for defense 6 and OT, this fixes all three groups at 0, -3 and 5.
    EXPECT_EQ(RUNSHIFTS[6][g], RUNSHIFTS[6][C]);
    for (int b = S; b <= L; ++b) EXPECT_EQ(RUNSHIFTS[7][g][b], 0);
  }
}

// Checks the whole table. Unlike the run shifts it has no group index, so each defense has just
// three numbers.
TEST_F(PlaysTable, PassShifts) {
  // The columns are S, M and L. Defense 6 expects 5, 0 and -7, while defenses 0 and 7 shift
  // nothing.
  const int16_t rows[8][3] = {{0, 0, 0},   {-3, -5, 5},  {-3, -5, 5}, {-3, -5, 5},
                              {-5, -3, 5}, {-5, -5, -2}, {5, 0, -7},  {0, 0, 0}};
  for (int d = 0; d <= 7; ++d) {
    EXPECT_EQ(PASSSHIFTS[d][S], rows[d][0]) << "defense " << d;
    EXPECT_EQ(PASSSHIFTS[d][M], rows[d][1]) << "defense " << d;
    EXPECT_EQ(PASSSHIFTS[d][L], rows[d][2]) << "defense " << d;
  }
}

}  // namespace
