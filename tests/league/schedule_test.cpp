#include "league/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using league::Game;
using league::make_schedule;
using league::Schedule;

// What one club's season looks like, read off a schedule.
struct ClubSeason {
  int home = 0;
  int away = 0;
  int byes = 0;
  std::vector<int> opponents;  // in the order of the weeks
};

std::vector<ClubSeason> seasons_of(int clubs, const Schedule& weeks) {
  std::vector<ClubSeason> out(static_cast<size_t>(clubs));
  for (const league::Week& week : weeks) {
    for (const Game& g : week.games) {
      ++out[static_cast<size_t>(g.home)].home;
      ++out[static_cast<size_t>(g.away)].away;
      out[static_cast<size_t>(g.home)].opponents.push_back(g.away);
      out[static_cast<size_t>(g.away)].opponents.push_back(g.home);
    }
    for (int c : week.byes) ++out[static_cast<size_t>(c)].byes;
  }
  return out;
}

class EveryCount : public ::testing::TestWithParam<int> {};

TEST_P(EveryCount, EachClubPlaysOnceOrRestsEveryWeek) {
  const int n = GetParam();
  const Schedule weeks = make_schedule(n, 7);
  ASSERT_EQ(static_cast<int>(weeks.size()), league::weeks_in_season(n));
  for (size_t w = 0; w < weeks.size(); ++w) {
    std::multiset<int> seen(weeks[w].byes.begin(), weeks[w].byes.end());
    for (const Game& g : weeks[w].games) {
      ASSERT_NE(g.home, g.away) << "week " << w;
      seen.insert(g.home);
      seen.insert(g.away);
    }
    std::multiset<int> all;
    for (int c = 0; c < n; ++c) all.insert(c);
    EXPECT_EQ(seen, all) << "week " << w << " of " << n << " clubs";
  }
}

TEST_P(EveryCount, GamesByesAndHomesPerClub) {
  const int n = GetParam();
  const std::vector<ClubSeason> clubs = seasons_of(n, make_schedule(n, 11));
  // Below 18 the double round robin; from 18, 17 games (even) or 16 (odd).
  const int games = n < 18 ? 2 * (n - 1) : n % 2 == 0 ? 17 : 16;
  const int byes = n % 2 == 0 ? 0 : n < 18 ? 2 : 1;
  EXPECT_EQ(league::games_per_club(n), games);
  for (int c = 0; c < n; ++c) {
    const ClubSeason& s = clubs[static_cast<size_t>(c)];
    EXPECT_EQ(s.home + s.away, games) << "club " << c << " of " << n;
    EXPECT_EQ(s.byes, byes) << "club " << c << " of " << n;
    EXPECT_LE(std::abs(s.home - s.away), 1) << "club " << c << " of " << n;
  }
}

TEST_P(EveryCount, EachPairMeetsTheRightNumberOfTimes) {
  const int n = GetParam();
  std::map<std::pair<int, int>, int> at_home;  // (home, away) -> games
  for (const league::Week& week : make_schedule(n, 3))
    for (const Game& g : week.games) ++at_home[{g.home, g.away}];
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const int ab = at_home[{a, b}], ba = at_home[{b, a}];
      if (n < 18) {
        EXPECT_EQ(ab, 1) << a << " v " << b << " of " << n;
        EXPECT_EQ(ba, 1) << b << " v " << a << " of " << n;
      } else {
        EXPECT_LE(ab + ba, 1) << a << " v " << b << " of " << n;
      }
    }
}

TEST_P(EveryCount, NoOpponentTwiceInARow) {
  const int n = GetParam();
  if (n == 2) GTEST_SKIP() << "two clubs meet every time";
  for (uint64_t seed : {0ULL, 1ULL, 0xfeedULL}) {
    const std::vector<ClubSeason> clubs = seasons_of(n, make_schedule(n, seed));
    for (int c = 0; c < n; ++c) {
      const std::vector<int>& o = clubs[static_cast<size_t>(c)].opponents;
      for (size_t k = 1; k < o.size(); ++k)
        EXPECT_NE(o[k - 1], o[k]) << "club " << c << " of " << n << ", games " << k << " and "
                                  << k + 1;
    }
  }
}

TEST_P(EveryCount, TheSeedPlacesTheClubs) {
  const int n = GetParam();
  const Schedule a = make_schedule(n, 42);
  const Schedule b = make_schedule(n, 42);
  for (size_t w = 0; w < a.size(); ++w) {
    EXPECT_EQ(a[w].games, b[w].games);
    EXPECT_EQ(a[w].byes, b[w].byes);
  }
  // Some seed among a few gives another first week (two clubs: the other home side).
  bool differs = false;
  for (uint64_t seed = 43; seed < 53 && !differs; ++seed)
    differs = make_schedule(n, seed)[0].games != a[0].games;
  EXPECT_TRUE(differs) << n << " clubs";
}

INSTANTIATE_TEST_SUITE_P(Clubs, EveryCount,
                         ::testing::Range(league::MIN_CLUBS, league::MAX_CLUBS + 1));

// An odd count from 19 cannot give every club 16 games with one club resting
// a week; every such count does it in 17 weeks, each club resting once.
TEST(OddCounts, SixteenGamesEachInSeventeenWeeks) {
  for (int n = 19; n <= 59; n += 2) {
    const Schedule weeks = make_schedule(n, static_cast<uint64_t>(n));
    ASSERT_EQ(weeks.size(), 17u);
    size_t games = 0, most_resting = 0;
    for (const league::Week& week : weeks) {
      games += week.games.size();
      most_resting = std::max(most_resting, week.byes.size());
    }
    EXPECT_EQ(games, static_cast<size_t>(8 * n)) << n << " clubs";
    for (const ClubSeason& s : seasons_of(n, weeks)) {
      EXPECT_EQ(s.home + s.away, 16) << n << " clubs";
      EXPECT_EQ(s.byes, 1) << n << " clubs";
    }
    // The (n - 17) / 2 games left out are spread over the weeks: none loses
    // more than two of them (beside the club the round robin rests there).
    EXPECT_LE(most_resting, 5u) << n << " clubs";
  }
}

TEST(Counts, OutsideTwoToSixtyAreRefused) {
  for (int n : {-1, 0, 1, 61, 110}) EXPECT_THROW(make_schedule(n, 0), std::invalid_argument) << n;
}

}  // namespace
