#include "league/playoffs.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using league::Bracket;
using league::PlayoffGame;

std::vector<std::pair<int, int>> pairs(const std::vector<PlayoffGame>& games) {
  std::vector<std::pair<int, int>> out;
  for (const PlayoffGame& g : games) out.emplace_back(g.home_seed, g.away_seed);
  return out;
}

// The standings' order of n clubs: club n-1 first, club 0 last.
std::vector<int> reversed_clubs(int n) {
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.rbegin(), order.rend(), 0);
  return order;
}

TEST(Field, SizeForEveryCount) {
  for (int n = 2; n <= 60; ++n)
    EXPECT_EQ(league::playoff_field_size(n), n < 4 ? 2 : n < 12 ? 4 : 8) << n << " clubs";
  EXPECT_THROW(league::playoff_field_size(1), std::invalid_argument);
}

TEST(Rounds, BestRemainingPlaysWorstRemaining) {
  struct Case {
    std::vector<int> seeds_in;
    std::vector<std::pair<int, int>> games;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, {{1, 8}, {2, 7}, {3, 6}, {4, 5}}},
      {{8, 2, 3, 5}, {{2, 8}, {3, 5}}},
      {{7, 1, 6, 4}, {{1, 7}, {4, 6}}},
      {{5, 3}, {{3, 5}}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs(league::make_playoff_round(c.seeds_in)), c.games);
  for (const std::vector<int>& bad : {std::vector<int>{}, {1}, {1, 2, 3}})
    EXPECT_THROW(league::make_playoff_round(bad), std::invalid_argument);
}

TEST(Settle, WinnerAndTiesToTheBetterSeed) {
  struct Case {
    int home_points, away_points, winner;
    bool tie;
  };
  const PlayoffGame game{2, 7};
  for (const Case& c : std::vector<Case>{
           {21, 14, 2, false}, {3, 10, 7, false}, {17, 17, 2, true}, {0, 0, 2, true}}) {
    const league::PlayoffResult r = league::settle_playoff_game(game, c.home_points, c.away_points);
    EXPECT_EQ(r.winner_seed, c.winner) << c.home_points << "-" << c.away_points;
    EXPECT_EQ(r.tie_to_better_seed, c.tie) << c.home_points << "-" << c.away_points;
    EXPECT_EQ(r.home_points, c.home_points);
    EXPECT_EQ(r.away_points, c.away_points);
  }
}

// Plays a bracket through: scores[r][g] is (home, away) of game g of round r;
// checks each round's pairings on the way.
void play_through(Bracket& b, const std::vector<std::vector<std::pair<int, int>>>& rounds,
                  const std::vector<std::vector<std::pair<int, int>>>& scores) {
  ASSERT_EQ(rounds.size(), scores.size());
  for (size_t r = 0; r < rounds.size(); ++r) {
    ASSERT_EQ(b.rounds.size(), r + 1);
    ASSERT_EQ(pairs(b.rounds[r].games), rounds[r]) << "round " << r + 1;
    EXPECT_FALSE(b.finished());
    for (size_t g = 0; g < scores[r].size(); ++g)
      league::record_playoff_game(b, g, scores[r][g].first, scores[r][g].second);
  }
}

TEST(Bracket, TwentyFourClubsReseededEachRound) {
  Bracket b = league::start_bracket(reversed_clubs(24));
  ASSERT_EQ(b.club_of_seed, (std::vector<int>{23, 22, 21, 20, 19, 18, 17, 16}));
  EXPECT_EQ(league::playoff_rounds(8), 3);
  // 8 beats 1, 2 beats 7, 3 and 6 tie (3 goes on), 5 beats 4; then 8 at 2 and
  // 5 at 3, where 3 goes on by a tie again; the final is 3 against 8.
  play_through(b, {{{1, 8}, {2, 7}, {3, 6}, {4, 5}}, {{2, 8}, {3, 5}}, {{3, 8}}},
               {{{10, 13}, {24, 3}, {20, 20}, {6, 9}}, {{14, 17}, {14, 14}}, {{7, 10}}});
  ASSERT_TRUE(b.finished());
  EXPECT_EQ(b.champion_seed(), 8);
  EXPECT_EQ(b.club(8), 16);
  EXPECT_EQ(b.seeds_still_in(), std::vector<int>{8});
  EXPECT_TRUE(b.rounds[0].results[2]->tie_to_better_seed);
  EXPECT_EQ(b.rounds[0].results[2]->winner_seed, 3);
  EXPECT_TRUE(b.rounds[1].results[1]->tie_to_better_seed);
  EXPECT_FALSE(b.rounds[2].results[0]->tie_to_better_seed);
  EXPECT_THROW(league::record_playoff_game(b, 0, 1, 0), std::logic_error);
}

TEST(Bracket, TenClubsFieldOfFour) {
  Bracket b = league::start_bracket(reversed_clubs(10));
  ASSERT_EQ(b.club_of_seed, (std::vector<int>{9, 8, 7, 6}));
  // 1 beats 4, 3 beats 2, so 1 is at home to 3 in the final, which 1 wins.
  play_through(b, {{{1, 4}, {2, 3}}, {{1, 3}}}, {{{30, 0}, {3, 6}}, {{21, 20}}});
  EXPECT_EQ(b.champion_seed(), 1);
  EXPECT_EQ(b.club(1), 9);
}

TEST(Bracket, TwoAndThreeClubsPlayOneFinal) {
  for (int n : {2, 3}) {
    Bracket b = league::start_bracket(reversed_clubs(n));
    ASSERT_EQ(b.club_of_seed, (std::vector<int>{n - 1, n - 2})) << n;
    play_through(b, {{{1, 2}}}, {{{0, 3}}});
    EXPECT_EQ(b.champion_seed(), 2) << n;
    EXPECT_EQ(b.rounds.size(), 1u);
  }
}

TEST(Bracket, SeedsStillInAsTheRoundIsPlayed) {
  Bracket b = league::start_bracket(reversed_clubs(12));
  EXPECT_EQ(b.seeds_still_in(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  league::record_playoff_game(b, 1, 0, 7);  // 7 beats 2
  EXPECT_EQ(b.seeds_still_in(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(b.rounds.size(), 1u);
  EXPECT_FALSE(b.rounds[0].complete());
  EXPECT_THROW(league::record_playoff_game(b, 1, 7, 0), std::logic_error);  // played already
  EXPECT_THROW(league::record_playoff_game(b, 4, 7, 0), std::logic_error);  // no such game
}

}  // namespace
