#include "league/schedule.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "league/seed_draw.h"

namespace league {
namespace {

constexpr int FULL_SEASON_CLUBS = 18;  // from here on a single round robin, cut short
constexpr int SEASON_WEEKS = 17;

// The pairs of one round robin by the circle method, on slots 0..clubs-1:
// round s pairs the slots i, j with i + j = s (mod the odd count of the
// circle); an even count adds its last slot against the one the sum leaves
// alone, an odd count gives that one the bye. Games are unoriented here.
Schedule round_robin(int clubs) {
  const int circle = clubs % 2 == 0 ? clubs - 1 : clubs;
  Schedule rounds(static_cast<size_t>(circle));
  for (int s = 0; s < circle; ++s) {
    Week& week = rounds[static_cast<size_t>(s)];
    for (int i = 0; i < circle; ++i) {
      const int j = ((s - i) % circle + circle) % circle;
      if (i < j) week.games.push_back({i, j});
      if (i == j) {
        if (clubs % 2 == 0)
          week.games.push_back({i, clubs - 1});
        else
          week.byes.push_back(i);
      }
    }
  }
  return rounds;
}

// Turns each game so every club's home and away games differ by at most one:
// the clubs of odd degree are joined to one extra vertex, which makes every
// degree even, and each closed trail along unused games is walked and each
// game turned the way it was walked (in = out at every vertex of the walk);
// leaving out the extra joins changes a club's count by at most one.
void balance_homes(int clubs, std::vector<Game*>& games) {
  struct Edge {
    int a, b;
    Game* game;  // nullptr for a join to the extra vertex
  };
  std::vector<Edge> edges;
  std::vector<int> degree(static_cast<size_t>(clubs), 0);
  for (Game* g : games) {
    edges.push_back({g->home, g->away, g});
    ++degree[static_cast<size_t>(g->home)];
    ++degree[static_cast<size_t>(g->away)];
  }
  const int extra = clubs;
  for (int c = 0; c < clubs; ++c)
    if (degree[static_cast<size_t>(c)] % 2 != 0) edges.push_back({c, extra, nullptr});

  std::vector<std::vector<size_t>> touching(static_cast<size_t>(clubs + 1));
  for (size_t e = 0; e < edges.size(); ++e) {
    touching[static_cast<size_t>(edges[e].a)].push_back(e);
    touching[static_cast<size_t>(edges[e].b)].push_back(e);
  }
  std::vector<bool> used(edges.size(), false);
  std::vector<size_t> next(touching.size(), 0);  // first entry of touching not yet looked at
  for (int start = 0; start <= clubs; ++start) {
    int at = start;
    for (;;) {
      auto& list = touching[static_cast<size_t>(at)];
      size_t& k = next[static_cast<size_t>(at)];
      while (k < list.size() && used[list[k]]) ++k;
      if (k == list.size()) break;  // back where the trail began: every degree was even
      const size_t e = list[k];
      used[e] = true;
      Edge& edge = edges[e];
      const int to = edge.a == at ? edge.b : edge.a;
      if (edge.game != nullptr) *edge.game = {at, to};
      at = to;
    }
  }
}

void balance_homes(int clubs, Schedule& weeks) {
  std::vector<Game*> games;
  for (Week& week : weeks)
    for (Game& g : week.games) games.push_back(&g);
  balance_homes(clubs, games);
}

// Below 18 clubs: the round robin, then again in the same order with the
// homes swapped. Round s of the circle gives slot i the opponent s - i (or
// the last slot, or the bye), so the last round of one half and the first of
// the next never pair a club with the same opponent (but for 2 clubs).
Schedule double_round_robin(int clubs) {
  Schedule season = round_robin(clubs);
  balance_homes(clubs, season);
  const size_t rounds = season.size();
  for (size_t r = 0; r < rounds; ++r) {
    Week week = season[r];
    for (Game& g : week.games) std::swap(g.home, g.away);
    season.push_back(std::move(week));
  }
  return season;
}

// An odd count from 19: the first 17 rounds give 17 clubs their bye and 16
// games, and the other clubs 17 games. Those clubs (an even number) are
// paired off along games of the 17 rounds, and each such game is left out,
// spread over the weeks: the club with the fewest such games left to choose
// from goes first, and takes the week that has lost the fewest games so far.
void leave_out_extra_games(int clubs, Schedule& weeks) {
  std::vector<bool> rested(static_cast<size_t>(clubs), false);
  for (const Week& week : weeks)
    for (int c : week.byes) rested[static_cast<size_t>(c)] = true;
  std::vector<int> dropped_in(weeks.size(), 0);
  struct Choice {
    size_t week;
    size_t game;
  };
  auto choices = [&](int c) {
    std::vector<Choice> found;
    for (size_t w = 0; w < weeks.size(); ++w)
      for (size_t k = 0; k < weeks[w].games.size(); ++k) {
        const Game& g = weeks[w].games[k];
        const int other = g.home == c ? g.away : g.away == c ? g.home : -1;
        if (other >= 0 && !rested[static_cast<size_t>(other)]) found.push_back({w, k});
      }
    return found;
  };
  for (;;) {
    int pick = -1;
    std::vector<Choice> pick_choices;
    for (int c = 0; c < clubs; ++c) {
      if (rested[static_cast<size_t>(c)]) continue;
      std::vector<Choice> found = choices(c);
      if (pick < 0 || found.size() < pick_choices.size()) {
        pick = c;
        pick_choices = std::move(found);
      }
    }
    if (pick < 0) break;
    if (pick_choices.empty())
      throw std::logic_error("no game left to take out for slot " + std::to_string(pick));
    const Choice best = *std::min_element(
        pick_choices.begin(), pick_choices.end(),
        [&](const Choice& x, const Choice& y) { return dropped_in[x.week] < dropped_in[y.week]; });
    Week& week = weeks[best.week];
    const Game g = week.games[best.game];
    week.games.erase(week.games.begin() + static_cast<std::ptrdiff_t>(best.game));
    week.byes.push_back(g.home);
    week.byes.push_back(g.away);
    rested[static_cast<size_t>(g.home)] = rested[static_cast<size_t>(g.away)] = true;
    ++dropped_in[best.week];
  }
}

Schedule shortened_round_robin(int clubs) {
  Schedule weeks = round_robin(clubs);
  weeks.resize(SEASON_WEEKS);
  if (clubs % 2 != 0) leave_out_extra_games(clubs, weeks);
  balance_homes(clubs, weeks);
  return weeks;
}

}  // namespace

int games_per_club(int clubs) {
  if (clubs >= FULL_SEASON_CLUBS) return clubs % 2 == 0 ? 17 : 16;
  return 2 * (clubs - 1);
}

int weeks_in_season(int clubs) {
  if (clubs >= FULL_SEASON_CLUBS) return SEASON_WEEKS;
  return clubs % 2 == 0 ? 2 * (clubs - 1) : 2 * clubs;
}

Schedule make_schedule(int clubs, uint64_t seed) {
  if (clubs < MIN_CLUBS || clubs > MAX_CLUBS)
    throw std::invalid_argument("a season has 2 to 60 clubs, not " + std::to_string(clubs));
  Schedule weeks =
      clubs >= FULL_SEASON_CLUBS ? shortened_round_robin(clubs) : double_round_robin(clubs);
  // The pattern is the same for every seed; the draw places the clubs in it.
  const std::vector<int> club_in_slot = shuffled_indices(clubs, seed);
  for (Week& week : weeks) {
    for (Game& g : week.games)
      g = {club_in_slot[static_cast<size_t>(g.home)], club_in_slot[static_cast<size_t>(g.away)]};
    for (int& c : week.byes) c = club_in_slot[static_cast<size_t>(c)];
    std::sort(week.byes.begin(), week.byes.end());
  }
  return weeks;
}

}  // namespace league
