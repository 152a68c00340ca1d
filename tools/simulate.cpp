// Plays whole headless games of the real main program, the player's side
// called by a scripted coach and the other by the computer coach, and prints
// the averages per team and game. See --help.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tools/sim/sim.h"

namespace fs = std::filesystem;

namespace {

// Printed to standard output by --help and to standard error by usage_error. The defaults it
// quotes are plain text, not taken from Options, so a default changed there must be changed here
// too.
const char* const USAGE = R"(Usage: simulate [options]

Plays whole games headless, from team selection to the record file, and prints
the averages per team-game. The player's side is called by a scripted coach
that answers the game's prompts from the game state, the other side by the
game's computer coach.

Without --teams, every team of each season plays every other team of the same
season: each ordered pair (scripted coach's team, computer's team) --rounds
times, the home team alternating.

Options:
  --season FILE    a season file, its name starting with 19 as the game lists
                   only those; repeat for several (default: the shipped
                   seasons that assets/shipped.txt lists)
  --teams A,B      only teams A and B of the (first) season, by their numbers
                   in the file; the scripted coach takes A and B in turn, and
                   the home team changes every two games
  --games N        games to play with --teams (default 100)
  --rounds R       times each ordered pair plays in a season (default 2)
  --seed S         seed of the whole run; the same seed plays the same games
                   (default 1)
  --assets DIR     where the screen images are looked for; missing ones are
                   replaced by blank pictures of the right size (default: the
                   source tree's assets folder)
  --per-team       also print every team's record and points
  --by-season      also print the main figures of each season
  --markdown       print the tables as Markdown
  --quick          the scripted coach answers at once instead of after a
                   human pause (it still lets the play clock run down when
                   protecting a lead); faster, and the game clock runs the same
  --jobs N, -j N   play the games on N worker processes (default: one per
                   core of the machine); the tables are the same for any N
  --verbose        print one line per game
  --only G         play only game G of the run (as numbered by --verbose),
                   the same game as in the whole run, and print its details
  --help           this text

The run is reproducible: the seed and the game's number fix its starting clock,
from which the game seeds its generator, and the scripted coach's choices and
timing; so the tables are the same on any number of jobs.

After the tables comes the longest place kick any club of each season may try,
from its field-goal rating: as the player's side (allowed up to FG - 25 yards
out) and as the computer's side (fixed by its own rules).
)";

using sim::read_season;
using sim::Season;
using sim::Team;

// Zero in team_a or only means the option was not given. A non-zero team_a switches schedule from
// the round robin to the two-team series, and a non-zero only narrows the run to one game.
struct Options {
  std::vector<fs::path> seasons;
  int team_a = 0, team_b = 0;
  int games = 100;
  int rounds = 2;
  uint64_t seed = 1;
  // The path of this source file at build time, two levels up, plus assets. The default therefore
  // follows the tree the program was built from, not the folder it is started in.
  fs::path assets = fs::path(__FILE__).parent_path().parent_path() / "assets";
  bool per_team = false, by_season = false, markdown = false, verbose = false, quick = false;
  long only = 0;
  // hardware_concurrency may return 0 when the number of cores is unknown; the maximum keeps at
  // least one job.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Exits with status 2, so that a mistyped command can be told from a run that failed, which ends
// with 1. Because it never returns, the lambdas in parse need no value to return after calling it.
[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "simulate: " << message << "\n\n" << USAGE;
  std::exit(2);
}

// The shipped seasons, as the list of what the game ships names them.
std::vector<fs::path> shipped_seasons() {
  const fs::path root = fs::path(__FILE__).parent_path().parent_path();
  const fs::path list_path = root / "assets" / "shipped.txt";
  std::ifstream list(list_path);
  std::vector<fs::path> seasons;
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string kind, path;
    if (fields >> kind >> path && kind == "season") seasons.push_back(root / path);
  }
  if (seasons.empty()) usage_error("no season listed in " + list_path.string());
  return seasons;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage_error(arg + " needs a value");
      return argv[++i];
    };
    auto number = [&](const std::string& text) -> long {
      char* end = nullptr;
      long v = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0') usage_error("not a number: " + text);
      return v;
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << USAGE;
      std::exit(0);
    } else if (arg == "--season") {
      o.seasons.push_back(fs::absolute(value()));
    } else if (arg == "--teams") {
      const std::string v = value();
      const size_t comma = v.find(',');
      if (comma == std::string::npos) usage_error("--teams wants A,B");
      o.team_a = static_cast<int>(number(v.substr(0, comma)));
      o.team_b = static_cast<int>(number(v.substr(comma + 1)));
    } else if (arg == "--games") {
      o.games = static_cast<int>(number(value()));
    } else if (arg == "--rounds") {
      o.rounds = static_cast<int>(number(value()));
    } else if (arg == "--seed") {
      o.seed = static_cast<uint64_t>(number(value()));
    } else if (arg == "--assets") {
      o.assets = fs::absolute(value());
    } else if (arg == "--per-team") {
      o.per_team = true;
    } else if (arg == "--by-season") {
      o.by_season = true;
    } else if (arg == "--markdown") {
      o.markdown = true;
    } else if (arg == "--quick") {
      o.quick = true;
    } else if (arg == "--jobs" || arg == "-j") {
      o.jobs = static_cast<int>(number(value()));
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--only") {
      o.only = number(value());
      o.verbose = true;
    } else {
      usage_error("unknown option " + arg);
    }
  }
  if (o.seasons.empty()) o.seasons = shipped_seasons();
  if (o.team_a) o.seasons.resize(1);  // two teams of one season
  // The game offers only these files at team selection.
  for (const auto& season : o.seasons)
    if (!pf::wildcard_match("19*.*", season.filename().string()))
      usage_error(
          "the game lists only season files whose names start with 19 (such as 1989.tms): " +
          season.string());
  if (o.games < 1 || o.rounds < 1) usage_error("--games and --rounds must be at least 1");
  if (o.jobs < 1) usage_error("--jobs must be at least 1");
  return o;
}

// One game to play: which team each side takes, and where.
struct Fixture {
  // An index from 0 into the seasons vector, whereas the team numbers below count from 1 and need
  // 1 taken off before they index teams.
  size_t season;
  int player_team, computer_team;  // numbers in the season file
  bool player_home;
};

std::vector<Fixture> schedule(const Options& o, const std::vector<Season>& seasons) {
  std::vector<Fixture> list;
  if (o.team_a) {
    const int n = static_cast<int>(seasons[0].teams.size());
    // A file the game cannot read to the end is played all the same: its
    // games stop at the game's own error.
    const bool known = seasons[0].error.empty();
    if (known && (o.team_a < 1 || o.team_a > n || o.team_b < 1 || o.team_b > n))
      usage_error("--teams: the season has teams 1 to " + std::to_string(n));
    for (int g = 0; g < o.games; ++g) {
      const bool a_scripted = g % 2 == 0;
      const bool a_home = (g / 2) % 2 == 0;
      list.push_back({0, a_scripted ? o.team_a : o.team_b, a_scripted ? o.team_b : o.team_a,
                      a_scripted == a_home});
    }
    return list;
  }
  for (size_t s = 0; s < seasons.size(); ++s) {
    const int n = static_cast<int>(seasons[s].teams.size());
    for (int r = 0; r < o.rounds; ++r)
      for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b)
          if (a != b) list.push_back({s, a, b, (r + a + b) % 2 == 0});
  }
  return list;
}

// ---- Adding up ----

// Sums over team-games of everything the table shows.
struct Totals {
  // Grows by one for each call of add, so a game entered for both of its sides counts as two. The
  // averages per team-game divide by this.
  long team_games = 0;
  long points = 0, first_downs = 0, rushes = 0, rush_yards = 0, attempts = 0, completions = 0,
       pass_yards = 0, interceptions = 0, fumbles_lost = 0, scrambles = 0, sacks = 0,
       sack_yards = 0, punts = 0, punt_yards = 0, fg_tries = 0, fg_made = 0, penalties = 0,
       penalty_yards = 0, plays = 0, touchdowns = 0, return_yards = 0, first_downs_by_play = 0;
  std::array<long, sim::FG_RANGES> fg_tries_by_range{}, fg_made_by_range{};
  int longest_fg_tried = 0, longest_fg_made = 0;  // the longest kicks of all the team-games

  // Draws on two sources: the game's own counters, read by their index in st, and the tally
  // gathered by watching the state during play. Call it only for finished games, as main does, or
  // partial figures would pull the averages down.
  void add(const sim::SideResult& s) {
    const STATS_TYPE& st = s.stats;
    team_games++;
    points += s.points;
    first_downs += st[14];
    rushes += st[1];
    rush_yards += st[2];
    attempts += st[5];
    completions += st[6];
    pass_yards += st[9];
    interceptions += st[8];
    fumbles_lost += st[3];
    penalties += st[10];
    penalty_yards += st[11];
    punts += st[12];
    punt_yards += st[13];
    return_yards += st[15];
    const sim::SideTally& t = s.tally;
    scrambles += t.scrambles;
    sacks += t.sacks;
    sack_yards += t.sack_yards;
    fg_tries += t.fg_tries;
    fg_made += t.fg_made;
    // The longest kicks are maxima, not sums, so they must not be divided by team_games.
    longest_fg_tried = std::max(longest_fg_tried, t.longest_fg_tried);
    longest_fg_made = std::max(longest_fg_made, t.longest_fg_made);
    for (int r = 0; r < sim::FG_RANGES; ++r) {
      fg_tries_by_range[static_cast<size_t>(r)] += t.fg_tries_by_range[static_cast<size_t>(r)];
      fg_made_by_range[static_cast<size_t>(r)] += t.fg_made_by_range[static_cast<size_t>(r)];
    }
    plays += t.plays;
    touchdowns += t.touchdowns;
    first_downs_by_play += t.first_downs_by_play;
  }
};

// Games, wins and so on over whole games.
struct Outcomes {
  // Ties enter neither home_wins nor scripted_wins. favourite_games leaves out ties and also games
  // between teams of equal strength, so it can be smaller than the number of decided games.
  long games = 0, home_wins = 0, ties = 0, scripted_wins = 0, favourite_games = 0,
       favourite_wins = 0, total_plays = 0;
};

// A ratio; with nothing to divide by it is no number and is shown as "-".
double per(long a, long b) {
  // The casts keep the fraction: 7 and 2 give 3.5, not 3. The not-a-number result survives a later
  // multiplication by 100, so percentages need no test of their own.
  return b ? static_cast<double>(a) / static_cast<double>(b) : std::nan("");
}

// The one place where a missing figure turns into "-"; share in main looks for exactly that text.
std::string fixed(double v, int decimals) {
  if (std::isnan(v)) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The range of a figure in professional football, and how a simulated figure
// stands against it: in the range as shown (rounded), off, or a figure the
// game's rules fix whatever the ratings.
struct Target {
  std::string text;
  // Stay not a number for figures without a range; mark returns before comparing them.
  double low = std::nan(""), high = std::nan("");
  bool fixed_by_rules = false;

  std::string mark(double value, int decimals) const {
    if (text.empty()) return "";
    if (fixed_by_rules) return "fixed by the rules";
    if (std::isnan(value)) return "-";  // no games to judge
    const double shown = std::stod(fixed(value, decimals));
    return shown >= low && shown <= high ? "in range" : "off";
  }
};
Target range(std::string text, double low, double high) { return {std::move(text), low, high}; }
Target by_rules(std::string text) { return {std::move(text), std::nan(""), std::nan(""), true}; }

struct Row {
  std::string figure;
  std::array<double, 3> value;  // all, scripted side, computer side
  // Used for the printed cells and for the mark alike.
  int decimals;
  Target target;
};

// Gives the same rows in the same order whatever the totals hold. The table by season depends on
// this, since it puts row i of every season on one line.
std::vector<Row> figure_rows(const std::array<Totals, 3>& t) {
  auto row = [&](std::string figure, auto f, int decimals, Target target = {}) {
    Row r{std::move(figure), {f(t[0]), f(t[1]), f(t[2])}, decimals, std::move(target)};
    return r;
  };
  // Takes a pointer to a member of Totals and returns a function that averages it. The inner
  // lambda must capture field by value, because the parameter is gone by the time row calls it.
  auto avg = [](long Totals::*field) {
    return [field](const Totals& x) { return per(x.*field, x.team_games); };
  };
  std::vector<Row> rows;
  rows.push_back(row("Points", avg(&Totals::points), 1, range("21.7-24.8", 21.7, 24.8)));
  rows.push_back(row("Touchdowns", avg(&Totals::touchdowns), 2));
  rows.push_back(row("First downs (game's counter)", avg(&Totals::first_downs), 1));
  rows.push_back(row("First downs gained by play", avg(&Totals::first_downs_by_play), 1));
  rows.push_back(row("Rushes", avg(&Totals::rushes), 1));
  rows.push_back(row(
      "Yards per rush", [](const Totals& x) { return per(x.rush_yards, x.rushes); }, 2,
      range("4.1-4.4", 4.1, 4.4)));
  rows.push_back(row("Pass attempts", avg(&Totals::attempts), 1));
  // A ratio of the sums, not a mean of each game's ratio: 10 of 20 in one game and 30 of 40 in
  // another give 66.7, not 62.5. The other ratios below work the same way.
  rows.push_back(row(
      "Completion %", [](const Totals& x) { return 100.0 * per(x.completions, x.attempts); }, 1,
      range("61-65", 61, 65)));
  rows.push_back(row(
      "Yards per attempt", [](const Totals& x) { return per(x.pass_yards, x.attempts); }, 2));
  rows.push_back(row("Interceptions", avg(&Totals::interceptions), 2));
  rows.push_back(row("Fumbles lost", avg(&Totals::fumbles_lost), 2));
  rows.push_back(row(
      "Turnovers",
      [](const Totals& x) { return per(x.interceptions + x.fumbles_lost, x.team_games); }, 2,
      range("1.3-1.6", 1.3, 1.6)));
  rows.push_back(row("Scrambles (sacks included)", avg(&Totals::scrambles), 2));
  // "About 2": what rounds to 2.
  rows.push_back(
      row("Sacks (scrambles for a loss)", avg(&Totals::sacks), 2, range("about 2", 1.5, 2.49)));
  rows.push_back(row("Punts", avg(&Totals::punts), 2, range("4-5", 4, 5)));
  rows.push_back(row(
      "Punt average", [](const Totals& x) { return per(x.punt_yards, x.punts); }, 1));
  rows.push_back(row("Field goals tried", avg(&Totals::fg_tries), 2));
  rows.push_back(row("Field goals made", avg(&Totals::fg_made), 2));
  rows.push_back(row(
      "Field goal %", [](const Totals& x) { return 100.0 * per(x.fg_made, x.fg_tries); }, 1,
      range("84-86", 84, 86)));
  // The labels stand in the order of the groups that sim::fg_range returns, so new limits or
  // another FG_RANGES need this list changed as well.
  const char* ranges[] = {"FG % under 30 yards", "FG % 30-39 yards", "FG % 40-49 yards",
                          "FG % 50 yards and over"};
  for (int r = 0; r < sim::FG_RANGES; ++r)
    rows.push_back(row(
        ranges[r],
        [r](const Totals& x) {
          return 100.0 * per(x.fg_made_by_range[static_cast<size_t>(r)],
                             x.fg_tries_by_range[static_cast<size_t>(r)]);
        },
        1));
  // In these fields 0 means that no such kick took place, so it becomes not a number and is shown
  // as "-" instead of as a kick of 0 yards.
  auto longest = [](int Totals::*field) {
    return [field](const Totals& x) {
      return x.*field ? static_cast<double>(x.*field) : std::nan("");
    };
  };
  rows.push_back(row("Longest field goal tried (yards)", longest(&Totals::longest_fg_tried), 0));
  rows.push_back(row("Longest field goal made (yards)", longest(&Totals::longest_fg_made), 0));
  rows.push_back(row("Penalties", avg(&Totals::penalties), 2, by_rules("about 6")));
  rows.push_back(row("Penalty yards", avg(&Totals::penalty_yards), 1, by_rules("about 50")));
  rows.push_back(row("Plays called (game's play counter)", avg(&Totals::plays), 1));
  rows.push_back(row(
      "Scrimmage plays (rushes, passes, sacks, kicks)",
      [](const Totals& x) {
        // Of the scrambles only the sacks are a term of their own here.
        return per(x.rushes + x.attempts + x.sacks + x.punts + x.fg_tries, x.team_games);
      },
      1));
  return rows;
}

// Each body row must have exactly as many cells as head: a shorter one would be read past its end
// while the widths are found, and a longer one would run past width when it is printed.
void print_table(const std::vector<std::string>& head,
                 const std::vector<std::vector<std::string>>& body, bool markdown) {
  std::vector<size_t> width(head.size());
  // Widths are taken over the head and all rows before anything is printed. That is why the
  // padding, an unsigned subtraction in line, cannot go below zero.
  for (size_t c = 0; c < head.size(); ++c) {
    width[c] = head[c].size();
    for (const auto& r : body) width[c] = std::max(width[c], r[c].size());
  }
  // The first column, which holds names, is padded on the right and the others on the left, so
  // that figures line up at their last digit.
  auto line = [&](const std::vector<std::string>& cells) {
    std::string out = markdown ? "|" : "";
    for (size_t c = 0; c < cells.size(); ++c) {
      std::string cell = cells[c];
      const size_t pad = width[c] - cell.size();
      if (c == 0) {
        cell += std::string(pad, ' ');
      } else {
        cell = std::string(pad, ' ') + cell;
      }
      out += markdown ? " " + cell + " |" : (c ? "  " : "") + cell;
    }
    std::cout << out << "\n";
  };
  line(head);
  if (markdown) {
    // The colon asks Markdown for right alignment. A column 5 wide gets 7 dashes if it is the
    // first, or 6 dashes and a colon, matching the cell with its two spaces.
    std::string sep = "|";
    for (size_t c = 0; c < head.size(); ++c)
      sep += c == 0 ? std::string(width[c] + 2, '-') + "|" : std::string(width[c] + 1, '-') + ":|";
    std::cout << sep << "\n";
  } else {
    // Two spaces stand before every column but the first, so widths of 10, 5 and 4 give a rule of
    // 10 + 7 + 6 = 23 dashes.
    std::size_t total = 0;
    for (size_t c = 0; c < width.size(); ++c) total += width[c] + (c ? 2 : 0);
    std::cout << std::string(total, '-') << "\n";
  }
  for (const auto& r : body) line(r);
}

// Everything counted in one game, for a closer look.
void print_details(const sim::GameResult& r) {
  std::cout << (r.finished ? "finished" : "not finished: " + r.error) << ", " << r.virtual_ms / 1000
            << " virtual seconds, play counter " << r.total_plays << "\n";
  for (POSSESSION_TYPE s : {TEAM1, TEAM2}) {
    // The sides are indexed by POSSESSION_TYPE: TEAM1 is the computer coach's side and TEAM2 the
    // scripted one, as everywhere in main.
    const sim::SideResult& side = r.side[s];
    const sim::SideTally& t = side.tally;
    std::cout << (s == TEAM1 ? "computer " : "scripted ") << side.name << ": " << side.points
              << " points; touchdowns " << t.touchdowns << ", kicks after " << t.ones
              << ", two-point scores " << t.twos << ", field goals " << t.fg_made << " of "
              << t.fg_tries << ", scrambles " << t.scrambles << " (sacks " << t.sacks << " for "
              << t.sack_yards << " yards), plays " << t.plays << "\n  stats:";
    // The raw counters by index, including those that Totals does not add up.
    for (int k = 1; k <= 18; ++k) std::cout << " " << side.stats[k];
    std::cout << "\n";
  }
  std::cout
      << "The scripted coach's calls (down&distance at ball position; offense: keys; defense:\n"
         "alignment, shift, then set, coverage and rush keys when changed):\n";
  for (const auto& line : r.calls) std::cout << "  " << line << "\n";
  if (r.unrecognised_prompts)
    std::cout << r.unrecognised_prompts << " prompts not recognised; the first:\n"
              << r.unrecognised_screen;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  std::vector<Season> seasons;
  try {
    for (const auto& path : o.seasons) seasons.push_back(read_season(path));
  } catch (const std::exception& e) {
    std::cerr << "simulate: " << e.what() << "\n";
    return 1;
  }
  for (const Season& s : seasons)
    if (!s.error.empty())
      std::cerr << "simulate: " << s.path.filename().string() << " is read only up to an error ("
                << s.error << "); its games will not finish\n";
  const std::vector<Fixture> fixtures = schedule(o, seasons);

  std::array<Totals, 3> totals;  // all team-games, the scripted side's, the computer's
  std::vector<std::array<Totals, 3>> season_totals(seasons.size());
  Outcomes outcomes;
  std::vector<Outcomes> season_outcomes(seasons.size());
  struct Record {
    long games = 0, wins = 0, losses = 0, ties = 0, points_for = 0, points_against = 0;
  };
  std::map<std::pair<size_t, int>, Record> records;
  long failures = 0, anomalies = 0, unrecognised = 0, played = 0;
  std::string first_problem;

  std::vector<fs::path> files;
  for (const auto& s : seasons) files.push_back(s.path);
  const auto started = std::chrono::steady_clock::now();
  std::vector<size_t> games;
  for (size_t g = 0; g < fixtures.size(); ++g)
    if (!o.only || static_cast<long>(g + 1) == o.only) games.push_back(g);
  // Each game is seeded from the run's seed and its number alone, so that it
  // plays the same in any process and after any other game.
  auto play = [&](size_t g) {
    const Fixture& f = fixtures[g];
    const std::string file = seasons[f.season].path.filename().string();
    autoplay::CoachSetup setup{file, f.player_team, file, f.computer_team, f.player_home, o.quick};
    return sim::play_game(setup, o.seed * 1000003ull + g, o.only != 0);
  };
  try {
    sim::GameStream stream(o.assets, files, games, o.jobs, play);
    for (const size_t g : games) {
      const Fixture& f = fixtures[g];
      const sim::GameResult r = stream.next();
      played++;

      if (o.only) print_details(r);
      if (!r.finished) {
        failures++;
        if (first_problem.empty())
          first_problem = "game " + std::to_string(g + 1) + " did not finish: " + r.error;
        continue;
      }
      unrecognised += r.unrecognised_prompts;
      if (r.unrecognised_prompts && first_problem.empty())
        first_problem = "game " + std::to_string(g + 1) + ": a prompt the coach did not know:\n" +
                        r.unrecognised_screen;
      // Checks that the figures hang together.
      for (const auto& s : r.side) {
        const sim::SideTally& t = s.tally;
        const int explained = 6 * t.touchdowns + 3 * t.fg_made + t.ones + 2 * t.twos;
        const STATS_TYPE& st = s.stats;
        // Completions cannot outnumber attempts; incompletions can, since a
        // pass thrown away to stop the clock is no attempt.
        const bool odd = explained != s.points || st[6] > st[5] || t.fg_made > t.fg_tries ||
                         st[1] < 0 || st[5] < 0 || st[12] < 0;
        if (odd) {
          anomalies++;
          if (first_problem.empty())
            first_problem =
                "game " + std::to_string(g + 1) + ": figures that do not add up for " + s.name;
        }
      }
      anomalies += r.odd_score_changes;

      const sim::SideResult& player = r.side[TEAM2];
      const sim::SideResult& computer = r.side[TEAM1];
      for (auto* t : {&totals, &season_totals[f.season]}) {
        (*t)[0].add(player);
        (*t)[0].add(computer);
        (*t)[1].add(player);
        (*t)[2].add(computer);
      }
      const Team& pt = seasons[f.season].teams[static_cast<size_t>(f.player_team - 1)];
      const Team& ct = seasons[f.season].teams[static_cast<size_t>(f.computer_team - 1)];
      for (Outcomes* out : {&outcomes, &season_outcomes[f.season]}) {
        out->games++;
        out->total_plays += r.total_plays;
        if (player.points == computer.points) {
          out->ties++;
        } else {
          const bool player_won = player.points > computer.points;
          if (player_won == r.player_home) out->home_wins++;
          if (player_won) out->scripted_wins++;
          if (pt.strength() != ct.strength()) {
            out->favourite_games++;
            if (player_won == (pt.strength() > ct.strength())) out->favourite_wins++;
          }
        }
      }
      for (int side = 0; side < 2; ++side) {
        const sim::SideResult& me = side ? player : computer;
        const sim::SideResult& them = side ? computer : player;
        Record& rec = records[{f.season, side ? f.player_team : f.computer_team}];
        rec.games++;
        rec.points_for += me.points;
        rec.points_against += them.points;
        if (me.points > them.points) {
          rec.wins++;
        } else if (me.points < them.points) {
          rec.losses++;
        } else {
          rec.ties++;
        }
      }
      if (o.verbose)
        std::cout << "game " << g + 1 << ": " << player.name << " (scripted"
                  << (r.player_home ? ", home" : "") << ") " << player.points << ", "
                  << computer.name << " (computer" << (r.player_home ? "" : ", home") << ") "
                  << computer.points << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "simulate: " << e.what() << "\n";
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // ---- The tables ----
  std::cout << (o.markdown ? "" : "\n") << "Games played: " << outcomes.games;
  std::cout << " (seasons:";
  for (const auto& s : seasons) std::cout << " " << s.path.filename().string();
  std::cout << "; seed " << o.seed << ")\n\n";

  std::vector<std::vector<std::string>> body;
  for (const Row& r : figure_rows(totals))
    body.push_back({r.figure, fixed(r.value[0], r.decimals), fixed(r.value[1], r.decimals),
                    fixed(r.value[2], r.decimals), r.target.text,
                    r.target.mark(r.value[0], r.decimals)});
  print_table({"Per team-game", "All", "Scripted coach", "Computer coach", "Target", "Mark"}, body,
              o.markdown);

  auto share = [](long a, long b) {
    const std::string v = fixed(100.0 * per(a, b), 1);
    return v == "-" ? v : v + " %";
  };
  const long decided = outcomes.games - outcomes.ties;
  std::cout << "\n";
  std::vector<std::vector<std::string>> games_body = {
      {"Plays per game (game's play counter)", fixed(per(outcomes.total_plays, outcomes.games), 1),
       "", ""},
      {"Ties", share(outcomes.ties, outcomes.games), "under 1 %", "fixed by the rules"},
      {"Home team won (of games not tied)", share(outcomes.home_wins, decided), "55-57 %",
       "fixed by the rules"},
      {"Scripted coach's side won (of games not tied)", share(outcomes.scripted_wins, decided), "",
       ""},
      {"Team with the higher rating index won",
       share(outcomes.favourite_wins, outcomes.favourite_games), "", ""},
  };
  print_table({"Per game", "Value", "Target", "Mark"}, games_body, o.markdown);

  // What the ratings allow, whatever the games played: the longest kick a
  // club may try as the player's side, and the computer's, which its own
  // rules fix.
  std::cout << "\n";
  std::vector<std::vector<std::string>> reach_rows;
  for (const Season& s : seasons) {
    if (s.teams.empty()) continue;  // an unreadable file
    auto reach_of = [](const Team& t) { return sim::player_kick_reach(t.rating[10]); };
    const Team& longest =
        *std::max_element(s.teams.begin(), s.teams.end(),
                          [&](const Team& a, const Team& b) { return reach_of(a) < reach_of(b); });
    const int reach = reach_of(longest);
    reach_rows.push_back({s.path.filename().string(), reach ? std::to_string(reach) : "none",
                          longest.name, std::to_string(sim::COMPUTER_KICK_REACH)});
  }
  print_table({"Longest place kick any club may try", "Player's side", "Club", "Computer's side"},
              reach_rows, o.markdown);

  if (o.by_season && seasons.size() > 1) {
    std::cout << "\n";
    std::vector<std::string> head = {"Per team-game"};
    for (const auto& s : seasons) head.push_back(s.path.filename().string());
    head.push_back("Target");
    std::vector<std::vector<Row>> per_season;
    for (const auto& t : season_totals) per_season.push_back(figure_rows(t));
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < per_season[0].size(); ++i) {
      if (per_season[0][i].target.text.empty()) continue;
      std::vector<std::string> cells = {per_season[0][i].figure};
      for (const auto& ps : per_season) cells.push_back(fixed(ps[i].value[0], ps[i].decimals));
      cells.push_back(per_season[0][i].target.text);
      rows.push_back(cells);
    }
    std::vector<std::string> home = {"Home team won %"};
    std::vector<std::string> fav = {"Higher rating index won %"};
    for (const auto& so : season_outcomes) {
      home.push_back(fixed(100.0 * per(so.home_wins, so.games - so.ties), 1));
      fav.push_back(fixed(100.0 * per(so.favourite_wins, so.favourite_games), 1));
    }
    home.push_back("");
    fav.push_back("");
    rows.push_back(home);
    rows.push_back(fav);
    print_table(head, rows, o.markdown);
  }

  if (o.per_team) {
    for (size_t s = 0; s < seasons.size(); ++s) {
      std::cout << "\n" << seasons[s].path.filename().string() << "\n";
      std::vector<std::vector<std::string>> rows;
      for (size_t n = 0; n < seasons[s].teams.size(); ++n) {
        auto it = records.find({s, static_cast<int>(n + 1)});
        if (it == records.end()) continue;
        const Record& rec = it->second;
        rows.push_back({std::to_string(n + 1) + " " + seasons[s].teams[n].name,
                        std::to_string(seasons[s].teams[n].strength()), std::to_string(rec.games),
                        std::to_string(rec.wins) + "-" + std::to_string(rec.losses) + "-" +
                            std::to_string(rec.ties),
                        fixed(100.0 * per(2 * rec.wins + rec.ties, 2 * rec.games), 1),
                        fixed(per(rec.points_for, rec.games), 1),
                        fixed(per(rec.points_against, rec.games), 1)});
      }
      print_table({"Team", "Index", "Games", "W-L-T", "Win %", "PF/G", "PA/G"}, rows, o.markdown);
    }
  }

  std::cout << "\nChecks: " << failures << " games did not finish, " << anomalies
            << " figures did not add up, " << unrecognised << " prompts not recognised.\n";
  if (!first_problem.empty()) std::cout << "First problem: " << first_problem << "\n";
  std::cout.flush();
  std::cerr << played << " games in " << fixed(seconds, 2) << " s ("
            << fixed(static_cast<double>(played) / std::max(seconds, 1e-9), 0) << " games/s, "
            << std::min<size_t>(static_cast<size_t>(o.jobs), std::max<size_t>(1, games.size()))
            << (o.jobs > 1 && games.size() > 1 ? " jobs)\n" : " job)\n");
  return failures || anomalies ? 1 : 0;
}
