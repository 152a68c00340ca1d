// The playoffs after the regular season: the field by the standings' order,
// single games at the better seed's home, re-seeded every round.
#pragma once
#include <optional>
#include <span>
#include <vector>

namespace league {

// Clubs in the playoffs: 8, or 4 for fewer than 12 clubs, or 2 for fewer than 4.
int playoff_field_size(int clubs);

// Seeds are 1 (the best) upwards; the better seed is the lower number.
struct PlayoffGame {
  int home_seed;  // the better seed
  int away_seed;
};

struct PlayoffResult {
  int home_points;
  int away_points;
  int winner_seed;
  bool tie_to_better_seed;  // level at the end: the better seed goes through
};

// The games of a round from the seeds still in (any order, an even count):
// the best remaining plays the worst remaining, the second best the second
// worst, and so on; best pairing first.
std::vector<PlayoffGame> make_playoff_round(std::span<const int> seeds_in);

// The outcome of a game from its score: no overtime, a tie goes to the home
// (better) seed.
PlayoffResult settle_playoff_game(const PlayoffGame& game, int home_points, int away_points);

struct PlayoffRound {
  std::vector<PlayoffGame> games;
  std::vector<std::optional<PlayoffResult>> results;  // one per game, empty until played
  bool complete() const;
};

struct Bracket {
  std::vector<int> club_of_seed;     // club_of_seed[seed - 1]
  std::vector<PlayoffRound> rounds;  // the rounds made so far, the current one last

  int club(int seed) const { return club_of_seed.at(static_cast<size_t>(seed - 1)); }
  bool finished() const;
  // The champion's seed once the final is played, else nullopt.
  std::optional<int> champion_seed() const;
  // The seeds not yet knocked out, best first.
  std::vector<int> seeds_still_in() const;
};

// The bracket with its first round, from the standings' order of all clubs.
Bracket start_bracket(std::span<const int> standings_order);

// Records game (an index into the current round's games) and, once the round
// is complete and more than one seed is left, makes the next round. Throws
// std::logic_error for a game out of range or played already, or a finished
// bracket.
void record_playoff_game(Bracket& bracket, size_t game, int home_points, int away_points);

// The rounds a field plays: 3 for 8, 2 for 4, 1 for 2.
int playoff_rounds(int field_size);

}  // namespace league
