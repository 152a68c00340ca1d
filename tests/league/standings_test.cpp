#include "league/standings.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using league::GameResult;
using league::TieBreak;
using enum league::TieBreak;

TEST(Records, TallyWinsLossesTiesPointsAndStreak) {
  struct Case {
    std::vector<GameResult> games;  // club 0 against club 1
    int wins, losses, ties, points_for, points_against;
    double pct;
    std::string streak;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0, 0, 0, 0, 0.0, "-"},
      {{{0, 1, 10, 3}}, 1, 0, 0, 10, 3, 1.0, "W1"},
      {{{0, 1, 10, 3}, {1, 0, 0, 7}, {0, 1, 21, 20}}, 3, 0, 0, 38, 23, 1.0, "W3"},
      {{{0, 1, 10, 3}, {1, 0, 14, 7}}, 1, 1, 0, 17, 17, 0.5, "L1"},
      {{{0, 1, 10, 3}, {1, 0, 14, 7}, {1, 0, 3, 3}}, 1, 1, 1, 20, 20, 0.5, "T1"},
      {{{1, 0, 3, 3}, {0, 1, 6, 6}, {0, 1, 0, 9}, {0, 1, 9, 10}}, 0, 2, 2, 18, 28, 0.25, "L2"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const league::Record r = league::tally_records(2, c.games)[0];
    EXPECT_EQ(r.wins, c.wins) << "case " << k;
    EXPECT_EQ(r.losses, c.losses) << "case " << k;
    EXPECT_EQ(r.ties, c.ties) << "case " << k;
    EXPECT_EQ(r.points_for, c.points_for) << "case " << k;
    EXPECT_EQ(r.points_against, c.points_against) << "case " << k;
    EXPECT_DOUBLE_EQ(r.pct(), c.pct) << "case " << k;
    EXPECT_EQ(r.streak(), c.streak) << "case " << k;
  }
}

TEST(Records, ClubsOutsideTheLeagueAreRefused) {
  const std::vector<std::vector<GameResult>> bad = {
      {{0, 2, 1, 0}}, {{-1, 0, 1, 0}}, {{1, 1, 0, 0}}};
  for (const auto& games : bad)
    EXPECT_THROW(league::tally_records(2, games), std::invalid_argument);
}

struct OrderCase {
  const char* name;
  int clubs;
  std::vector<GameResult> games;
  std::vector<int> order;
  std::vector<TieBreak> decided_by;
};

const std::vector<OrderCase> ORDER_CASES = {
    {"by pct alone", 3, {{0, 1, 7, 3}, {1, 2, 7, 3}, {2, 0, 3, 7}}, {0, 1, 2}, {PCT, PCT}},
    // 0 and 1 both 2-1, 0 won their game though 1 has the far better
    // difference; 2 and 3 both 1-2, 2 won theirs.
    {"two-way by head-to-head",
     4,
     {{0, 1, 10, 7}, {1, 2, 50, 0}, {1, 3, 50, 0}, {0, 2, 3, 0}, {3, 0, 3, 0}, {2, 3, 1, 0}},
     {0, 1, 2, 3},
     {HEAD_TO_HEAD, PCT, HEAD_TO_HEAD}},
    // 0 and 1 tied their game: level head to head, apart by difference.
    {"two-way by point difference",
     3,
     {{0, 1, 10, 10}, {1, 2, 7, 0}, {0, 2, 30, 0}},
     {0, 1, 2},
     {POINT_DIFFERENCE, PCT}},
    {"two-way by points scored",
     3,
     {{0, 1, 10, 10}, {0, 2, 20, 10}, {1, 2, 10, 0}},
     {0, 1, 2},
     {POINTS_FOR, PCT}},
    // 0, 1 and 2 are 2-1 (2 by 4-2); among them 0 is 2-0, 1 1-1 and 2 0-2,
    // though 2 ran up the biggest difference on 4.
    {"three-way by head-to-head",
     5,
     {{0, 1, 7, 6},
      {0, 2, 7, 6},
      {1, 2, 7, 6},
      {4, 0, 3, 0},
      {1, 4, 3, 0},
      {2, 4, 60, 0},
      {2, 4, 60, 0},
      {2, 4, 60, 0},
      {2, 4, 60, 0}},
     {0, 1, 2, 4, 3},
     {HEAD_TO_HEAD, HEAD_TO_HEAD, PCT, PCT}},
    // A circle among the three (1-1 each): head to head levels them, the
    // difference puts 2 first and leaves 0 and 1 level at -1; they start again,
    // and 0 beat 1, though 1 scored more.
    {"three-way, the pair left starts again",
     3,
     {{0, 1, 12, 10}, {1, 2, 21, 20}, {2, 0, 3, 0}},
     {2, 0, 1},
     {POINT_DIFFERENCE, HEAD_TO_HEAD}},
    // 0, 1 and 2 are 1-1, but 2 has met neither of the others, so head to
    // head is passed over for the three (it would put 0 first); the
    // difference puts 2 first, and 0 and 1, who have met, start again.
    {"three-way, not all have met",
     5,
     {{0, 1, 7, 6}, {1, 3, 8, 7}, {2, 3, 20, 0}, {3, 0, 6, 5}, {4, 2, 3, 2}},
     {4, 2, 0, 1, 3},
     {PCT, POINT_DIFFERENCE, HEAD_TO_HEAD, PCT}},
    // 2 has no games: pct 0, level with 1 (0-1), ahead by difference (0 to -3).
    {"no games counts as 0", 3, {{0, 1, 3, 0}}, {0, 2, 1}, {PCT, POINT_DIFFERENCE}},
};

class OrderTable : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderTable, OrderAndTheStepBetweenNeighbours) {
  const OrderCase& c = GetParam();
  for (uint64_t seed : {0ULL, 99ULL}) {
    const league::Standings s = league::rank_standings(c.clubs, c.games, seed);
    EXPECT_EQ(s.order, c.order) << c.name;
    EXPECT_EQ(s.decided_by, c.decided_by) << c.name;
    EXPECT_EQ(league::order_standings(c.clubs, c.games, seed), c.order) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderTable, ::testing::ValuesIn(ORDER_CASES));

// Clubs level on everything are put in order by the seed: the same order
// every time for one seed, and other seeds give the other orders.
TEST(Draw, StableForASeedAndMovedByIt) {
  struct Case {
    int clubs;
    std::vector<GameResult> games;
    size_t orders;  // how many orders the seeds should show
  };
  const std::vector<Case> cases = {
      {2, {{0, 1, 7, 7}}, 2},
      {3, {{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}}, 6},
  };
  for (const Case& c : cases) {
    std::set<std::vector<int>> seen;
    for (uint64_t seed = 0; seed < 200; ++seed) {
      const league::Standings s = league::rank_standings(c.clubs, c.games, seed);
      EXPECT_EQ(s.decided_by, std::vector<TieBreak>(static_cast<size_t>(c.clubs - 1), DRAW));
      EXPECT_EQ(league::rank_standings(c.clubs, c.games, seed).order, s.order) << seed;
      seen.insert(s.order);
    }
    EXPECT_EQ(seen.size(), c.orders) << c.clubs << " clubs";
  }
}

TEST(TieBreakNames, EachStepHasOne) {
  std::set<std::string> names;
  for (TieBreak t : {PCT, HEAD_TO_HEAD, POINT_DIFFERENCE, POINTS_FOR, DRAW})
    names.insert(league::tie_break_name(t));
  EXPECT_EQ(names.size(), 5u);
}

}  // namespace
