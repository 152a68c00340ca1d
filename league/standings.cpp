#include "league/standings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "league/seed_draw.h"

namespace league {
namespace {

// A pct kept exact as half-wins over games (2W + T) / 2G, 0/1 for no games.
struct Pct {
  int64_t half_wins = 0;
  int64_t halves = 1;
};
int compare(const Pct& a, const Pct& b) {
  const int64_t left = a.half_wins * b.halves;
  const int64_t right = b.half_wins * a.halves;
  return left < right ? -1 : left > right ? 1 : 0;
}
Pct pct_of(int wins, int ties, int games) {
  if (games == 0) return {};
  return {2 * int64_t{wins} + ties, 2 * int64_t{games}};
}

void check_club(int clubs, int club) {
  if (club < 0 || club >= clubs)
    throw std::invalid_argument("no club " + std::to_string(club) + " among " +
                                std::to_string(clubs));
}

class Ranking {
 public:
  Ranking(int clubs, std::span<const GameResult> results, uint64_t seed)
      : results_(results), records_(tally_records(clubs, results)), seed_(seed) {}

  // Orders the clubs of group (all level so far) into out, with the step
  // between each neighbour.
  void rank(std::vector<int> group, Standings& out) const {
    for (int s = static_cast<int>(TieBreak::PCT); s <= static_cast<int>(TieBreak::DRAW); ++s) {
      const auto step = static_cast<TieBreak>(s);
      if (step == TieBreak::HEAD_TO_HEAD && !all_have_met(group)) continue;
      std::vector<Pct> among;
      if (step == TieBreak::HEAD_TO_HEAD) among = pct_among(group);
      // better(a, b) < 0: a ahead of b; 0: still level by this step.
      auto better = [&](size_t i, size_t j) { return -compare_by(step, group, among, i, j); };
      std::vector<size_t> at(group.size());
      for (size_t i = 0; i < at.size(); ++i) at[i] = i;
      std::stable_sort(at.begin(), at.end(), [&](size_t i, size_t j) { return better(i, j) < 0; });
      if (better(at.front(), at.back()) == 0) continue;  // no split: the next step
      for (size_t first = 0; first < at.size();) {
        size_t last = first + 1;
        while (last < at.size() && better(at[first], at[last]) == 0) ++last;
        if (first > 0) out.decided_by.push_back(step);
        std::vector<int> part;
        for (size_t k = first; k < last; ++k) part.push_back(group[at[k]]);
        if (part.size() == 1)
          out.order.push_back(part.front());
        else
          rank(std::move(part), out);
        first = last;
      }
      return;
    }
    // Only a group of one gets here (the draw parts every pair).
    out.order.push_back(group.front());
  }

 private:
  bool all_have_met(const std::vector<int>& group) const {
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j) {
        const int a = group[i], b = group[j];
        const bool met = std::any_of(results_.begin(), results_.end(), [&](const GameResult& g) {
          return (g.home == a && g.away == b) || (g.home == b && g.away == a);
        });
        if (!met) return false;
      }
    return true;
  }

  // Each club's pct in the games between clubs of the group.
  std::vector<Pct> pct_among(const std::vector<int>& group) const {
    std::vector<Pct> out;
    for (int club : group) {
      int wins = 0, ties = 0, games = 0;
      for (const GameResult& g : results_) {
        if (g.home != club && g.away != club) continue;
        const int other = g.home == club ? g.away : g.home;
        if (std::find(group.begin(), group.end(), other) == group.end()) continue;
        const int mine = g.home == club ? g.home_points : g.away_points;
        const int theirs = g.home == club ? g.away_points : g.home_points;
        ++games;
        if (mine > theirs) ++wins;
        if (mine == theirs) ++ties;
      }
      out.push_back(pct_of(wins, ties, games));
    }
    return out;
  }

  // > 0 when group[i] ranks ahead of group[j] by step, < 0 behind, 0 level.
  int compare_by(TieBreak step, const std::vector<int>& group, const std::vector<Pct>& among,
                 size_t i, size_t j) const {
    const Record& a = records_[static_cast<size_t>(group[i])];
    const Record& b = records_[static_cast<size_t>(group[j])];
    auto sign = [](int64_t d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
    switch (step) {
      case TieBreak::PCT:
        return compare(pct_of(a.wins, a.ties, a.games()), pct_of(b.wins, b.ties, b.games()));
      case TieBreak::HEAD_TO_HEAD:
        return compare(among[i], among[j]);
      case TieBreak::POINT_DIFFERENCE:
        return sign(int64_t{a.point_difference()} - b.point_difference());
      case TieBreak::POINTS_FOR:
        return sign(int64_t{a.points_for} - b.points_for);
      case TieBreak::DRAW:
        break;
    }
    // The draw: a number per club from the seed, the same whoever else is level;
    // the lower club index wins the (all but impossible) equal draw.
    const uint64_t da = mix64(seed_ ^ mix64(static_cast<uint64_t>(group[i])));
    const uint64_t db = mix64(seed_ ^ mix64(static_cast<uint64_t>(group[j])));
    if (da != db) return da > db ? 1 : -1;
    return group[i] < group[j] ? 1 : -1;
  }

  std::span<const GameResult> results_;
  std::vector<Record> records_;
  uint64_t seed_;
};

}  // namespace

double Record::pct() const { return games() == 0 ? 0.0 : (wins + ties / 2.0) / games(); }

std::string Record::streak() const {
  if (streak_kind == 0) return "-";
  return std::string(1, streak_kind) + std::to_string(streak_length);
}

std::vector<Record> tally_records(int clubs, std::span<const GameResult> results) {
  if (clubs < 0) throw std::invalid_argument("a negative count of clubs");
  std::vector<Record> records(static_cast<size_t>(clubs));
  auto add = [&](int club, int mine, int theirs) {
    Record& r = records[static_cast<size_t>(club)];
    const char kind = mine > theirs ? 'W' : mine < theirs ? 'L' : 'T';
    if (kind == 'W') ++r.wins;
    if (kind == 'L') ++r.losses;
    if (kind == 'T') ++r.ties;
    r.points_for += mine;
    r.points_against += theirs;
    r.streak_length = r.streak_kind == kind ? r.streak_length + 1 : 1;
    r.streak_kind = kind;
  };
  for (const GameResult& g : results) {
    check_club(clubs, g.home);
    check_club(clubs, g.away);
    if (g.home == g.away)
      throw std::invalid_argument("club " + std::to_string(g.home) + " against itself");
    add(g.home, g.home_points, g.away_points);
    add(g.away, g.away_points, g.home_points);
  }
  return records;
}

const char* tie_break_name(TieBreak step) {
  switch (step) {
    case TieBreak::PCT:
      return "pct";
    case TieBreak::HEAD_TO_HEAD:
      return "head-to-head";
    case TieBreak::POINT_DIFFERENCE:
      return "point difference";
    case TieBreak::POINTS_FOR:
      return "points scored";
    case TieBreak::DRAW:
      return "draw";
  }
  return "?";
}

Standings rank_standings(int clubs, std::span<const GameResult> results, uint64_t seed) {
  Standings out;
  if (clubs <= 0) {
    tally_records(clubs, results);  // a negative count is refused there
    return out;
  }
  const Ranking ranking(clubs, results, seed);
  std::vector<int> all(static_cast<size_t>(clubs));
  for (int c = 0; c < clubs; ++c) all[static_cast<size_t>(c)] = c;
  ranking.rank(std::move(all), out);
  return out;
}

std::vector<int> order_standings(int clubs, std::span<const GameResult> results, uint64_t seed) {
  return rank_standings(clubs, results, seed).order;
}

}  // namespace league
