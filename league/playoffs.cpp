#include "league/playoffs.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace league {

int playoff_field_size(int clubs) {
  if (clubs < 2) throw std::invalid_argument("playoffs need 2 clubs at least");
  if (clubs < 4) return 2;
  if (clubs < 12) return 4;
  return 8;
}

int playoff_rounds(int field_size) {
  int rounds = 0;
  for (int left = field_size; left > 1; left /= 2) ++rounds;
  return rounds;
}

std::vector<PlayoffGame> make_playoff_round(std::span<const int> seeds_in) {
  if (seeds_in.size() < 2 || seeds_in.size() % 2 != 0)
    throw std::invalid_argument("a playoff round needs an even count of seeds");
  std::vector<int> seeds(seeds_in.begin(), seeds_in.end());
  std::sort(seeds.begin(), seeds.end());
  std::vector<PlayoffGame> games;
  for (size_t i = 0, j = seeds.size() - 1; i < j; ++i, --j) games.push_back({seeds[i], seeds[j]});
  return games;
}

PlayoffResult settle_playoff_game(const PlayoffGame& game, int home_points, int away_points) {
  PlayoffResult result{home_points, away_points, game.home_seed, false};
  if (away_points > home_points) result.winner_seed = game.away_seed;
  result.tie_to_better_seed = home_points == away_points;
  return result;
}

bool PlayoffRound::complete() const {
  return std::all_of(results.begin(), results.end(), [](const auto& r) { return r.has_value(); });
}

bool Bracket::finished() const { return champion_seed().has_value(); }

std::optional<int> Bracket::champion_seed() const {
  if (rounds.empty() || rounds.back().games.size() != 1 || !rounds.back().complete())
    return std::nullopt;
  return rounds.back().results.front()->winner_seed;
}

std::vector<int> Bracket::seeds_still_in() const {
  if (rounds.empty()) return {};
  const PlayoffRound& round = rounds.back();
  std::vector<int> in;
  for (size_t k = 0; k < round.games.size(); ++k) {
    const auto& result = round.results[k];
    if (result) {
      in.push_back(result->winner_seed);
    } else {
      in.push_back(round.games[k].home_seed);
      in.push_back(round.games[k].away_seed);
    }
  }
  std::sort(in.begin(), in.end());
  return in;
}

Bracket start_bracket(std::span<const int> standings_order) {
  const int field = playoff_field_size(static_cast<int>(standings_order.size()));
  Bracket bracket;
  bracket.club_of_seed.assign(standings_order.begin(), standings_order.begin() + field);
  std::vector<int> seeds;
  for (int s = 1; s <= field; ++s) seeds.push_back(s);
  const std::vector<PlayoffGame> games = make_playoff_round(seeds);
  bracket.rounds.push_back({games, std::vector<std::optional<PlayoffResult>>(games.size())});
  return bracket;
}

void record_playoff_game(Bracket& bracket, size_t game, int home_points, int away_points) {
  if (bracket.rounds.empty() || bracket.finished()) throw std::logic_error("the playoffs are over");
  PlayoffRound& round = bracket.rounds.back();
  if (game >= round.games.size())
    throw std::logic_error("no playoff game " + std::to_string(game) + " this round");
  if (round.results[game]) throw std::logic_error("that playoff game is played already");
  round.results[game] = settle_playoff_game(round.games[game], home_points, away_points);
  if (!round.complete() || round.games.size() == 1) return;
  const std::vector<PlayoffGame> next = make_playoff_round(bracket.seeds_still_in());
  bracket.rounds.push_back({next, std::vector<std::optional<PlayoffResult>>(next.size())});
}

}  // namespace league
