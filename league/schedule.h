// The regular season's schedule: which clubs meet in which week, and who rests.
// Clubs are indices 0..clubs-1; the seed decides which club takes which slot
// of the pattern, so two seasons of one file differ.
#pragma once
#include <cstdint>
#include <vector>

namespace league {

constexpr int MIN_CLUBS = 2;
constexpr int MAX_CLUBS = 60;

struct Game {
  int home;
  int away;
  bool operator==(const Game&) const = default;
};

struct Week {
  std::vector<Game> games;
  // The clubs without a game this week, in ascending order. An odd count of
  // fewer than 18 has exactly one a week; an odd count of 19 or more has one
  // from the round robin and, in a few weeks, pairs of clubs whose game there
  // is left out so that every club plays 16 (one a week cannot give 16 each:
  // 16 * clubs / 2 games in weeks of (clubs - 1) / 2 games would need
  // clubs - 1 to divide 16).
  std::vector<int> byes;
};

using Schedule = std::vector<Week>;

// Games each club plays: 17 for an even count of at least 18, 16 for an odd
// count of at least 19, and two against each other club below 18.
int games_per_club(int clubs);

// Weeks in the schedule: 17 from 18 clubs up, else a double round robin of
// 2 * (clubs - 1) weeks (even) or 2 * clubs weeks (odd, one club resting).
int weeks_in_season(int clubs);

// The whole schedule; throws std::invalid_argument for a count outside 2..60.
Schedule make_schedule(int clubs, uint64_t seed);

}  // namespace league
