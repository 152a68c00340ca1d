// The season's screens: each draws within the 80x25 screen from any state of
// a season of 4 to 60 clubs, shows the facts of that state, and hands back
// the season key pressed, upper-cased, passing over every other key.
#include "game/season_screens.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "league/leaders.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "league/seed_draw.h"
#include "league/standings.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/keyboard.h"
#include "platform/prompt.h"
#include "tests/testkit.h"

namespace {

using league::PlayedGame;
using league::SEASON_PROGRESS;

constexpr uint8_t MINE = 0x3F;  // the player's club's line

enum class Stage { START, MID_SEASON, BYE, PLAYOFFS, OVER };

league::TeamFigures figures(league::SeedDraw& draw) {
  league::TeamFigures f{};
  for (int line = 1; line <= 16; ++line) f[line] = static_cast<int16_t>(draw.below(60));
  f[17] = static_cast<int16_t>(f[2] + f[9]);
  return f;
}

PlayedGame game(league::SeedDraw& draw, int week, int home, int away) {
  static const int points[] = {0, 3, 7, 10, 13, 14, 17, 20, 21, 24, 27, 28, 31, 35};
  PlayedGame g;
  g.week = week;
  g.home = home;
  g.away = away;
  g.home_points = points[draw.below(std::size(points))];
  g.away_points = points[draw.below(std::size(points))];
  g.home_figures = figures(draw);
  g.away_figures = figures(draw);
  return g;
}

bool plays(const league::Week& week, int club) {
  return std::any_of(week.games.begin(), week.games.end(),
                     [&](const league::Game& g) { return g.home == club || g.away == club; });
}

// A season of clubs played up to the stage with made-up scores: half its
// weeks in mid-season; up to the first week the player rests for a bye; the
// regular season and all but the last three playoff games in the playoffs
// (the first of them level); every game when over.
SEASON_PROGRESS season(int clubs, Stage stage, uint64_t seed = 7) {
  SEASON_PROGRESS p;
  p.season_file = "1987.tms";
  p.seed = seed;
  p.player_club = clubs / 2;
  for (int c = 0; c < clubs; ++c) p.clubs.push_back({"87 Club " + std::to_string(c), {}});
  if (stage == Stage::START) return p;
  league::SeedDraw draw(seed + 1);
  const league::Schedule schedule = league::make_schedule(clubs, seed);
  const int weeks = league::weeks_in_season(clubs);
  int played = stage == Stage::MID_SEASON ? weeks / 2 : weeks;
  if (stage == Stage::BYE) {
    played = 0;
    while (plays(schedule[static_cast<size_t>(played)], p.player_club)) ++played;
  }
  std::vector<league::GameResult> results;
  for (int w = 1; w <= played; ++w)
    for (const league::Game& g : schedule[static_cast<size_t>(w - 1)].games) {
      p.games.push_back(game(draw, w, g.home, g.away));
      results.push_back({g.home, g.away, p.games.back().home_points, p.games.back().away_points});
    }
  p.week = played + 1;
  if (stage == Stage::MID_SEASON || stage == Stage::BYE) return p;

  league::Bracket bracket = league::start_bracket(league::order_standings(clubs, results, seed));
  p.playoff_field = bracket.club_of_seed;
  const size_t to_play = stage == Stage::OVER ? SIZE_MAX : bracket.club_of_seed.size() - 3;
  for (size_t n = 0; n < to_play && !bracket.finished(); ++n) {
    const league::PlayoffRound& round = bracket.rounds.back();
    const size_t k =
        static_cast<size_t>(std::find(round.results.begin(), round.results.end(), std::nullopt) -
                            round.results.begin());
    const int week = weeks + static_cast<int>(bracket.rounds.size());
    PlayedGame g = game(draw, week, bracket.club(round.games[k].home_seed),
                        bracket.club(round.games[k].away_seed));
    g.playoff = true;
    if (n == 0) g.away_points = g.home_points;
    if (g.home_points != g.away_points) g.away_points = g.home_points + 7;  // the away club wins
    g.tie_to_better_seed = g.home_points == g.away_points;
    league::record_playoff_game(bracket, k, g.home_points, g.away_points);
    p.games.push_back(g);
  }
  p.week = weeks + static_cast<int>(bracket.rounds.size());
  p.playoff_round = static_cast<int>(bracket.rounds.size());
  if (const auto champion = bracket.champion_seed()) {
    p.over = true;
    p.champion = bracket.club(*champion);
  }
  return p;
}

// The player's regular-season record, counted here from the games.
std::string record_of(const SEASON_PROGRESS& p, int club) {
  int w = 0, l = 0, t = 0;
  for (const PlayedGame& g : p.games) {
    if (g.playoff || (g.home != club && g.away != club)) continue;
    const int own = g.home == club ? g.home_points : g.away_points;
    const int theirs = g.home == club ? g.away_points : g.home_points;
    (own > theirs ? w : own < theirs ? l : t)++;
  }
  return std::to_string(w) + "-" + std::to_string(l) + "-" + std::to_string(t);
}

class SeasonScreens : public GameTest {
 protected:
  // Keys pressed once the screen is up (the screen empties the keyboard first).
  void press(const std::string& text) { keys(text, host->now_ms() + 1); }
  void press_key(int code) { key(code, host->now_ms() + 1); }

  std::string screen() const {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += row(r) + "\n";
    return all;
  }
  bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
  // The row showing text, 0 for none.
  int row_of(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (row(r).find(text) != std::string::npos) return r;
    return 0;
  }
  // Draws the screen with the keys pressed, and checks that it stayed on the
  // screen: no scroll, no cut line, nothing past row 25 of the page.
  char draw(const std::function<char()>& show, const std::string& typed) {
    uint8_t* page = pf::page(0);
    std::fill(page + 4000, page + pf::PAGE_BYTES, 0xA5);
    const unsigned scrolls = pf::detail::scroll_count();
    press(typed);
    const char key = show();
    EXPECT_EQ(pf::detail::scroll_count(), scrolls) << screen();
    EXPECT_EQ(SEASON_SCREEN_CUTS(), 0) << screen();
    EXPECT_TRUE(
        std::all_of(page + 4000, page + pf::PAGE_BYTES, [](uint8_t b) { return b == 0xA5; }));
    EXPECT_EQ(host->keys_left(), 0u);
    // The box is whole: nothing was written over its sides or its bottom line
    // (but for the page there).
    for (int r = 2; r <= 21; ++r) {
      EXPECT_EQ(chr(1, r), 0xBA) << r << "\n" << screen();
      EXPECT_EQ(chr(80, r), 0xBA) << r << "\n" << screen();
    }
    std::string bottom = row(22);
    const size_t page_at = bottom.find(" Page ");
    if (page_at != std::string::npos) bottom.replace(page_at, 13, 13, '\xCD');
    EXPECT_EQ(bottom, "\xC8" + std::string(78, '\xCD') + "\xBC") << screen();
    return key;
  }
};

struct Case {
  const char* name;
  int clubs;
  Stage stage;
};
const Case CASES[] = {
    {"4 clubs at the start", 4, Stage::START},
    {"4 clubs over", 4, Stage::OVER},
    {"10 clubs in mid-season", 10, Stage::MID_SEASON},
    {"11 clubs, the player's bye", 11, Stage::BYE},
    {"17 clubs in the playoffs", 17, Stage::PLAYOFFS},
    {"24 clubs in the playoffs", 24, Stage::PLAYOFFS},
    {"24 clubs over", 24, Stage::OVER},
    {"59 clubs, the player's bye", 59, Stage::BYE},
    {"60 clubs at the start", 60, Stage::START},
    {"60 clubs in mid-season", 60, Stage::MID_SEASON},
    {"60 clubs over", 60, Stage::OVER},
};

TEST_F(SeasonScreens, EveryScreenStaysOnTheScreenAndShowsTheSeasonsKeys) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const SEASON_PROGRESS p = season(c.clubs, c.stage);
    const int last = p.games.empty() ? 1 : p.games.back().week;
    const std::vector<std::pair<const char*, std::function<char()>>> screens = {
        {"week", [&] { return SHOW_WEEK_SCREEN(p); }},
        {"results", [&] { return SHOW_RESULTS_SCREEN(p, last); }},
        {"standings", [&] { return SHOW_STANDINGS_SCREEN(p); }},
        {"club", [&] { return SHOW_CLUB_SCREEN(p); }},
        {"leaders", [&] { return SHOW_LEADERS_SCREEN(p); }},
        {"bracket", [&] { return SHOW_BRACKET_SCREEN(p); }},
    };
    const bool known = !p.playoff_field.empty();
    for (const auto& [name, show] : screens) {
      SCOPED_TRACE(name);
      // B before the playoffs, P once over, a digit and Escape are no season keys.
      EXPECT_EQ(draw(show, std::string(known ? "" : "b") + (p.over ? "p" : "") + "7\x1bx" + "l"),
                'L');
      EXPECT_EQ(row(1).substr(0, 13), "\xC9\xCD GRIDVANE \xCD");
      EXPECT_EQ(row(22).front(), '\xC8');
      EXPECT_NE(row(23).find("Select a screen by letter."), std::string::npos);
      EXPECT_EQ(shows("P  Play next game"), !p.over);
      EXPECT_EQ(shows("B  Playoff bracket"), known);
      for (const char* entry : {"S  Standings", "R  Week's results", "C  Club schedule",
                                "L  Leaders", "Q  Save and quit"})
        EXPECT_TRUE(shows(entry)) << entry << "\n" << screen();
      const pf::Prompt& prompt = pf::prompt();
      EXPECT_EQ(prompt.kind, pf::Prompt::LETTERS);
      EXPECT_EQ(prompt.takes('B'), known);
      EXPECT_EQ(prompt.takes('P'), !p.over);
      for (char k : std::string("SRCLQ")) EXPECT_TRUE(prompt.takes(static_cast<uint8_t>(k)));
    }
  }
}

TEST_F(SeasonScreens, EachSeasonKeyComesBackUpperCasedInEitherCase) {
  const SEASON_PROGRESS p = season(10, Stage::PLAYOFFS);
  for (const char* typed : {"p", "P", "s", "r", "c", "l", "b", "q", "Q"}) {
    EXPECT_EQ(draw([&] { return SHOW_WEEK_SCREEN(p); }, typed), std::toupper(typed[0])) << typed;
  }
  // An extended key is two reads: its scan code is no letter.
  press_key(0);
  press_key('S');  // the scan code of Alt-R, say: passed over with its 0
  press("c");
  EXPECT_EQ(SHOW_STANDINGS_SCREEN(p), 'C');
}

TEST_F(SeasonScreens, KeysPressedBeforeTheScreenIsUpAreNoAnswer) {
  const SEASON_PROGRESS p = season(4, Stage::START);
  keys("q");  // waiting already when the screen is drawn
  press("s");
  EXPECT_EQ(SHOW_WEEK_SCREEN(p), 'S');
}

TEST_F(SeasonScreens, TheWeekScreenNamesTheWeekTheRecordAndWhatComesNext) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const SEASON_PROGRESS p = season(c.clubs, c.stage);
    draw([&] { return SHOW_WEEK_SCREEN(p); }, "s");
    const int weeks = league::weeks_in_season(c.clubs);
    const int rounds = league::playoff_rounds(league::playoff_field_size(c.clubs));
    const std::string me = p.clubs[static_cast<size_t>(p.player_club)].name;
    EXPECT_TRUE(shows("Your club:  " + me)) << screen();
    EXPECT_TRUE(shows("Record:     " + record_of(p, p.player_club) + " ")) << screen();
    switch (c.stage) {
      case Stage::START:
      case Stage::MID_SEASON: {
        EXPECT_TRUE(shows("Week " + std::to_string(p.week) + " of " + std::to_string(weeks)))
            << screen();
        const league::Schedule schedule = league::make_schedule(c.clubs, p.seed);
        std::string next;
        for (const league::Game& g : schedule[static_cast<size_t>(p.week - 1)].games) {
          if (g.home == p.player_club)
            next = "Next: " + p.clubs[static_cast<size_t>(g.away)].name + " at home";
          if (g.away == p.player_club)
            next = "Next: at " + p.clubs[static_cast<size_t>(g.home)].name;
        }
        ASSERT_FALSE(next.empty());
        EXPECT_TRUE(shows(next)) << next << "\n" << screen();
        break;
      }
      case Stage::BYE:
        EXPECT_TRUE(shows("Week " + std::to_string(p.week) + ": a bye")) << screen();
        EXPECT_TRUE(shows("Next: week ")) << screen();
        break;
      case Stage::PLAYOFFS:
        EXPECT_TRUE(shows("Playoffs, round " + std::to_string(p.week - weeks) + " of " +
                          std::to_string(rounds)))
            << screen();
        break;
      case Stage::OVER:
        EXPECT_TRUE(shows("The season is over")) << screen();
        EXPECT_TRUE(shows("Champions: " + p.clubs[static_cast<size_t>(p.champion)].name))
            << screen();
        break;
    }
    EXPECT_EQ(shows("Last game: "), !p.games.empty() && c.stage != Stage::START) << screen();
  }
}

TEST_F(SeasonScreens, TheWeekScreenTellsAClubOutOfThePlayoffsSo) {
  // 24 clubs: the field of 8 is in its second round; every loser of the first
  // round has its own week screen.
  SEASON_PROGRESS p = season(24, Stage::PLAYOFFS);
  const league::Bracket bracket = league::rebuild_bracket(p);
  int tested = 0;
  for (int seed = 1; seed <= 8; ++seed) {
    p.player_club = bracket.club(seed);
    draw([&] { return SHOW_WEEK_SCREEN(p); }, "q");
    int out = 0;  // the round the club lost in
    for (size_t r = 0; r < bracket.rounds.size(); ++r)
      for (size_t g = 0; g < bracket.rounds[r].games.size(); ++g) {
        const league::PlayoffGame& game = bracket.rounds[r].games[g];
        const auto& result = bracket.rounds[r].results[g];
        if ((game.home_seed == seed || game.away_seed == seed) && result &&
            result->winner_seed != seed)
          out = static_cast<int>(r) + 1;
      }
    EXPECT_EQ(shows("Knocked out of the playoffs in round "), out != 0) << screen();
    if (out) {
      EXPECT_TRUE(shows("in round " + std::to_string(out) + ".")) << screen();
    }
    EXPECT_EQ(shows("Next: "), !out && !shows("This round: ")) << screen();
    tested += out != 0;
  }
  EXPECT_EQ(tested, 5);  // four in round 1, one in round 2
  p.player_club = 0;
  while (std::find(p.playoff_field.begin(), p.playoff_field.end(), p.player_club) !=
         p.playoff_field.end())
    ++p.player_club;
  draw([&] { return SHOW_WEEK_SCREEN(p); }, "q");
  EXPECT_TRUE(shows("Your club is not in the playoffs.")) << screen();
}

TEST_F(SeasonScreens, TheResultsListTheWeeksGamesScoresAndByes) {
  for (const int clubs : {10, 11, 59, 60}) {
    SCOPED_TRACE(clubs);
    const SEASON_PROGRESS p = season(clubs, Stage::MID_SEASON);
    const int week = p.games.back().week;
    draw([&] { return SHOW_RESULTS_SCREEN(p, week); }, "r");
    EXPECT_TRUE(shows("Week " + std::to_string(week) + " of ")) << screen();
    int games = 0;
    for (const PlayedGame& g : p.games) {
      if (g.week != week) continue;
      ++games;
      const std::string away = p.clubs[static_cast<size_t>(g.away)].name;
      const int r = row_of(away + " ");
      ASSERT_NE(r, 0) << away << "\n" << screen();
      const std::string line = row(r);
      // The away club, its points, "at", the home club and its points, in that order.
      char points[64];
      std::snprintf(points, sizeof points, "%-13s%*d", away.c_str(), clubs > 16 ? 3 : 4,
                    g.away_points);
      const size_t at = line.find(points);
      ASSERT_NE(at, std::string::npos) << points << "\n" << screen();
      const std::string home = p.clubs[static_cast<size_t>(g.home)].name;
      char home_part[64];
      std::snprintf(home_part, sizeof home_part, "%-13s%*d", home.c_str(), clubs > 16 ? 3 : 4,
                    g.home_points);
      EXPECT_NE(line.find(home_part, at), std::string::npos) << home_part << "\n" << screen();
      const bool mine = g.home == p.player_club || g.away == p.player_club;
      EXPECT_EQ(attr(static_cast<int>(at) + 1, r) == MINE, mine) << line;
    }
    const league::Schedule schedule = league::make_schedule(clubs, p.seed);
    EXPECT_EQ(games, static_cast<int>(schedule[static_cast<size_t>(week - 1)].games.size()));
    const std::vector<int>& byes = schedule[static_cast<size_t>(week - 1)].byes;
    EXPECT_EQ(shows("Bye"), !byes.empty());
    for (int club : byes) EXPECT_NE(row_of(p.clubs[static_cast<size_t>(club)].name), 0) << screen();
  }
}

TEST_F(SeasonScreens, ALevelPlayoffGameGoesToTheBetterSeedOnItsLine) {
  const SEASON_PROGRESS p = season(24, Stage::PLAYOFFS);
  const PlayedGame& level =
      *std::find_if(p.games.begin(), p.games.end(), [](const PlayedGame& g) { return g.playoff; });
  ASSERT_TRUE(level.tie_to_better_seed);
  draw([&] { return SHOW_RESULTS_SCREEN(p, level.week); }, "r");
  EXPECT_TRUE(shows("Playoffs, round 1 of 3")) << screen();
  const int r = row_of(p.clubs[static_cast<size_t>(level.home)].name);
  ASSERT_NE(r, 0);
  EXPECT_NE(row(r).find("goes to the better seed"), std::string::npos) << screen();
  int notes = 0;
  for (int k = 1; k <= 25; ++k)
    notes += row(k).find("goes to the better seed") != std::string::npos;
  EXPECT_EQ(notes, 1) << screen();
  // And so on the bracket.
  draw([&] { return SHOW_BRACKET_SCREEN(p); }, "b");
  EXPECT_NE(
      row(row_of(p.clubs[static_cast<size_t>(level.home)].name)).find("goes to the better seed"),
      std::string::npos)
      << screen();
}

// The standings' line of a club as the test works it out: W, L, T, pct, for, against.
std::string standings_figures(const SEASON_PROGRESS& p, int club) {
  int w = 0, l = 0, t = 0, pf = 0, pa = 0;
  for (const PlayedGame& g : p.games) {
    if (g.playoff || (g.home != club && g.away != club)) continue;
    const int own = g.home == club ? g.home_points : g.away_points;
    const int theirs = g.home == club ? g.away_points : g.home_points;
    (own > theirs ? w : own < theirs ? l : t)++;
    pf += own;
    pa += theirs;
  }
  // Thousandths, a half rounded up: 4-3-1 is .5625, shown .563.
  const int games = w + l + t;
  const int num = (2 * w + t) * 1000, den = 2 * std::max(games, 1);
  const int thousandths = (2 * num + den) / (2 * den);
  char pct[16];
  std::snprintf(pct, sizeof pct, "%d.%03d", thousandths / 1000, thousandths % 1000);
  const std::string pct_text = pct[0] == '0' ? pct + 1 : pct;
  char line[80];
  std::snprintf(line, sizeof line, "%4d%4d%4d%7s%6d%6d", w, l, t, pct_text.c_str(), pf, pa);
  return line;
}

TEST_F(SeasonScreens, TheStandingsShowEachClubsRecordInTheirOrderPageByPage) {
  const struct {
    int clubs;
    int pages;
  } sizes[] = {{4, 1}, {16, 1}, {17, 2}, {24, 2}, {60, 4}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.clubs);
    const SEASON_PROGRESS p = season(size.clubs, Stage::MID_SEASON);
    std::vector<league::GameResult> results;
    for (const PlayedGame& g : p.games)
      results.push_back({g.home, g.away, g.home_points, g.away_points});
    const std::vector<int> order = league::order_standings(size.clubs, results, p.seed);
    for (int page = 0; page < size.pages; ++page) {
      // Each Space shows the next page.
      draw([&] { return SHOW_STANDINGS_SCREEN(p); },
           std::string(static_cast<size_t>(page), ' ') + "s");
      EXPECT_EQ(shows("Page " + std::to_string(page + 1) + " of " + std::to_string(size.pages)),
                size.pages > 1)
          << screen();
      EXPECT_EQ(shows("Space  Next page"), size.pages > 1);
      for (int k = 0; k < 16; ++k) {
        const size_t at = static_cast<size_t>(page * 16 + k);
        const std::string line = row(4 + k);
        if (at >= order.size()) {
          EXPECT_EQ(line.substr(1, 78), std::string(78, ' ')) << screen();
          continue;
        }
        const int club = order[at];
        const std::string name = p.clubs[static_cast<size_t>(club)].name;
        char rank[24];
        std::snprintf(rank, sizeof rank, "%4zu", at + 1);
        EXPECT_EQ(line.substr(2, 4), rank) << screen();
        EXPECT_EQ(line.substr(9, 13), name + std::string(13 - name.size(), ' ')) << screen();
        EXPECT_NE(line.find(standings_figures(p, club)), std::string::npos)
            << standings_figures(p, club) << "\n"
            << screen();
        EXPECT_EQ(attr(10, 4 + k) == MINE, club == p.player_club) << screen();
      }
    }
  }
  // PgDn, Down and Enter turn on, PgUp and Up back; past the last page is the first.
  const SEASON_PROGRESS p = season(60, Stage::MID_SEASON);
  const auto page_after = [&](const std::vector<int>& codes) {
    for (int code : codes) press_key(code);
    draw([&] { return SHOW_STANDINGS_SCREEN(p); }, "s");
    return row_of("Page ") ? row(row_of("Page ")).substr(row(row_of("Page ")).find("Page "), 11)
                           : std::string();
  };
  EXPECT_EQ(page_after({0, pf::SCAN_PGDN, 0, pf::SCAN_DOWN, '\r'}), "Page 4 of 4");
  EXPECT_EQ(page_after({0, pf::SCAN_PGDN, 0, pf::SCAN_PGUP}), "Page 1 of 4");
  EXPECT_EQ(page_after({0, pf::SCAN_UP}), "Page 1 of 4");
  EXPECT_EQ(page_after({' ', ' ', ' ', ' ', ' '}), "Page 2 of 4");
}

TEST_F(SeasonScreens, ATieBrokenPastPctIsMarkedAndTheLegendSaysHow) {
  // Four clubs, each game once home and once away. Seasons with and without
  // clubs level on pct.
  const auto played = [](std::vector<std::array<int, 4>> games) {
    SEASON_PROGRESS p = season(4, Stage::START);
    for (const auto& g : games) {
      PlayedGame x;
      x.week = 1;
      x.home = g[0];
      x.away = g[1];
      x.home_points = g[2];
      x.away_points = g[3];
      p.games.push_back(x);
    }
    p.week = 2;
    return p;
  };
  struct Tie {
    const char* name;
    SEASON_PROGRESS progress;
    std::string marks;  // by places 1 to 4: the mark of the step that put it above the next
  };
  const std::vector<Tie> ties = {
      // 0 and 1 won, 0 by 20 points, 1 by 3; 3 lost by 3, 2 by 20.
      {"point difference", played({{0, 2, 27, 7}, {1, 3, 10, 7}}), "d d "},
      // Both won by 7, 0 scoring more; both lost by 7, 2 scoring more.
      {"points scored", played({{0, 2, 35, 28}, {1, 3, 14, 7}}), "p p "},
      // Level in everything: a draw.
      {"draw", played({{0, 2, 14, 7}, {1, 3, 14, 7}}), "r r "},
      // 3 is 1-0; 0 and 1 are 1-1, and 0 beat 1 though 1 has the better difference.
      {"head-to-head", played({{0, 1, 14, 10}, {1, 2, 35, 0}, {3, 0, 14, 7}}), " h  "},
      // Every club a pct of its own.
      {"no tie",
       played({{0, 1, 14, 7},
               {0, 2, 14, 7},
               {0, 3, 14, 7},
               {1, 2, 14, 7},
               {1, 3, 14, 7},
               {2, 3, 14, 7}}),
       "    "},
  };
  for (const Tie& t : ties) {
    SCOPED_TRACE(t.name);
    draw([&] { return SHOW_STANDINGS_SCREEN(t.progress); }, "s");
    const bool legend = shows("h head-to-head, d point difference, p points, r draw");
    EXPECT_EQ(legend, t.marks != "    ") << screen();
    std::string marks;
    for (int place = 1; place <= 4; ++place) marks += row(3 + place)[7];
    EXPECT_EQ(marks, t.marks) << screen();
  }
  // Before the first game every club is level, and nothing is marked.
  draw([&] { return SHOW_STANDINGS_SCREEN(season(4, Stage::START)); }, "s");
  EXPECT_FALSE(shows("head-to-head")) << screen();
}

TEST_F(SeasonScreens, TheClubScreenGoesWeekByWeekThroughThePlayersSeason) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const SEASON_PROGRESS p = season(c.clubs, c.stage);
    const league::Schedule schedule = league::make_schedule(c.clubs, p.seed);
    const int me = p.player_club;
    // The lines the screen should show, in order, worked out here.
    std::vector<std::string> expected;
    for (int w = 1; w <= static_cast<int>(schedule.size()); ++w) {
      char head[16];
      std::snprintf(head, sizeof head, "Wk %2d  ", w);
      const auto& games = schedule[static_cast<size_t>(w - 1)].games;
      const auto g = std::find_if(games.begin(), games.end(), [&](const league::Game& x) {
        return x.home == me || x.away == me;
      });
      if (g == games.end()) {
        expected.push_back(std::string(head) + "bye");
        continue;
      }
      const bool home = g->home == me;
      std::string line = std::string(head) + (home ? "home " : "away ") +
                         p.clubs[static_cast<size_t>(home ? g->away : g->home)].name;
      line.resize(std::string(head).size() + 5 + 17, ' ');
      const auto done = std::find_if(p.games.begin(), p.games.end(), [&](const PlayedGame& x) {
        return x.week == w && x.home == g->home && x.away == g->away;
      });
      if (done == p.games.end()) {
        line += "to play";
      } else {
        const int own = home ? done->home_points : done->away_points;
        const int theirs = home ? done->away_points : done->home_points;
        line += std::string(own > theirs   ? "W "
                            : own < theirs ? "L "
                                           : "T ") +
                std::to_string(own) + "-" + std::to_string(theirs);
      }
      expected.push_back(line);
    }
    // Then a line for each playoff game of the player's made so far, or one
    // saying it is not in the field.
    size_t playoff_lines = 0;
    bool out_of_field = false;
    if (!p.playoff_field.empty()) {
      const league::Bracket bracket = league::rebuild_bracket(p);
      const auto at = std::find(p.playoff_field.begin(), p.playoff_field.end(), me);
      out_of_field = at == p.playoff_field.end();
      const int seed = static_cast<int>(at - p.playoff_field.begin()) + 1;
      for (const league::PlayoffRound& round : bracket.rounds)
        for (const league::PlayoffGame& g : round.games)
          playoff_lines += g.home_seed == seed || g.away_seed == seed;
      playoff_lines += out_of_field;
    }
    const size_t lines = expected.size() + playoff_lines;
    const int pages = static_cast<int>((lines + 31) / 32);
    size_t seen = 0, rounds = 0, not_in = 0;
    for (int page = 0; page < pages; ++page) {
      draw([&] { return SHOW_CLUB_SCREEN(p); }, std::string(static_cast<size_t>(page), ' ') + "c");
      EXPECT_EQ(shows("Page " + std::to_string(page + 1) + " of " + std::to_string(pages)),
                pages > 1)
          << screen();
      for (int column : {3, 41})
        for (int r = 5; r <= 20; ++r) {
          const std::string text = cells(r, column, column + 36);
          rounds += text.rfind("Rd ", 0) == 0;
          not_in += text.rfind("Playoffs: not in the field", 0) == 0;
          if (text.rfind("Wk ", 0) != 0) continue;
          ASSERT_LT(seen, expected.size()) << screen();
          EXPECT_EQ(text.substr(0, expected[seen].size()), expected[seen]) << screen();
          ++seen;
        }
    }
    EXPECT_EQ(seen, expected.size());
    EXPECT_EQ(rounds + not_in, playoff_lines);
    EXPECT_EQ(not_in, out_of_field ? 1u : 0u);
  }
}

TEST_F(SeasonScreens, TheLeadersShowTheBestThreeOfEveryFigure) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const SEASON_PROGRESS p = season(c.clubs, c.stage);
    draw([&] { return SHOW_LEADERS_SCREEN(p); }, "l");
    if (c.stage == Stage::START) {
      EXPECT_TRUE(shows("No games played yet.")) << screen();
      continue;
    }
    for (const league::FigureInfo& info : league::FIGURES) {
      // Each club's season total, summed here from the regular season's games.
      std::vector<long> total(static_cast<size_t>(c.clubs));
      for (const PlayedGame& g : p.games) {
        if (g.playoff) continue;
        for (const bool home : {true, false}) {
          const league::TeamFigures& f = home ? g.home_figures : g.away_figures;
          const int own = home ? g.home_points : g.away_points;
          const int theirs = home ? g.away_points : g.home_points;
          long& t = total[static_cast<size_t>(home ? g.home : g.away)];
          if (info.figure == league::Figure::POINTS_FOR)
            t += own;
          else if (info.figure == league::Figure::POINTS_AGAINST)
            t += theirs;
          else
            t += info.stats_line == 17 ? f[2] + f[9] : f[info.stats_line];
        }
      }
      std::vector<int> order(static_cast<size_t>(c.clubs));
      for (int k = 0; k < c.clubs; ++k) order[static_cast<size_t>(k)] = k;
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const long x = total[static_cast<size_t>(a)], y = total[static_cast<size_t>(b)];
        return info.more_is_better ? x > y : x < y;
      });
      const std::string title(info.name);
      const int r = row_of(title);
      ASSERT_NE(r, 0) << title << "\n" << screen();
      const int column = static_cast<int>(row(r).find(title)) + 1;
      for (int place = 1; place <= 3; ++place) {
        const int club = order[static_cast<size_t>(place - 1)];
        char line[40];
        std::snprintf(line, sizeof line, "%d %-13s%7ld", place,
                      p.clubs[static_cast<size_t>(club)].name.c_str(),
                      total[static_cast<size_t>(club)]);
        EXPECT_EQ(cells(r + place, column, column + 21), line) << title << "\n" << screen();
        EXPECT_EQ(attr(column + 2, r + place) == MINE, club == p.player_club);
      }
    }
  }
}

TEST_F(SeasonScreens, TheBracketShowsSeedsScoresWinnersAndTheChampion) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const SEASON_PROGRESS p = season(c.clubs, c.stage);
    draw([&] { return SHOW_BRACKET_SCREEN(p); }, "c");
    if (p.playoff_field.empty()) {
      EXPECT_TRUE(shows("The playoffs follow week " +
                        std::to_string(league::weeks_in_season(c.clubs)) + ": the top " +
                        std::to_string(league::playoff_field_size(c.clubs)) + " clubs"))
          << screen();
      continue;
    }
    const auto seed = [&](int club) {
      return static_cast<int>(std::find(p.playoff_field.begin(), p.playoff_field.end(), club) -
                              p.playoff_field.begin()) +
             1;
    };
    const auto side = [&](int club, int points) {
      char text[40];
      std::snprintf(text, sizeof text, "%4s %-13s%4d",
                    ("(" + std::to_string(seed(club)) + ")").c_str(),
                    p.clubs[static_cast<size_t>(club)].name.c_str(), points);
      return std::string(text);
    };
    int games = 0;
    for (const PlayedGame& g : p.games) {
      if (!g.playoff) continue;
      ++games;
      const std::string home = side(g.home, g.home_points), away = side(g.away, g.away_points);
      const int r = row_of(home + "   v  " + away);
      ASSERT_NE(r, 0) << home << " v " << away << "\n" << screen();
      const int winner = g.home_points >= g.away_points ? g.home : g.away;
      EXPECT_NE(
          row(r).find(g.tie_to_better_seed ? std::string("goes to the better seed")
                                           : p.clubs[static_cast<size_t>(winner)].name + " go on"),
          std::string::npos)
          << screen();
      EXPECT_EQ(attr(3, r) == MINE, g.home == p.player_club || g.away == p.player_club);
    }
    EXPECT_GT(games, 0);
    EXPECT_EQ(shows("Champions: "), p.over) << screen();
    if (p.over) {
      EXPECT_TRUE(shows("Champions: " + p.clubs[static_cast<size_t>(p.champion)].name));
    }
    EXPECT_TRUE(shows("Final")) << screen();
  }
}

TEST_F(SeasonScreens, AQuestionIsBoxedAndTakesOnlyYOrN) {
  const struct {
    std::vector<int> keys;
    bool yes;
  } answers[] = {
      {{'y'}, true},
      {{'Y'}, true},
      {{'n'}, false},
      {{'x', ' ', '\r', 27, 'N'}, false},
      {{0, 21, 'q', 'y'}, true},  // an extended key's scan code is no Y
  };
  for (const auto& a : answers) {
    keys("y");  // waiting before the question: no answer to it
    for (int k : a.keys) press_key(k);
    EXPECT_EQ(ASK_SEASON_QUESTION("Go on with the season of 87 Kestrels (1987.tms), week 8 (Y/N)?"),
              a.yes);
    EXPECT_EQ(host->keys_left(), 0u);
    EXPECT_EQ(pf::prompt().what, "season question");
    EXPECT_TRUE(pf::prompt().takes('y') && pf::prompt().takes('N') && !pf::prompt().takes('Q'));
    const int top = row_of(" GRIDVANE ");
    ASSERT_NE(top, 0) << screen();
    EXPECT_EQ(cells(top, 11, 23), "\xC9\xCD GRIDVANE \xCD");
    EXPECT_EQ(attr(11, top), 0x1F);
    EXPECT_NE(row(top + 2).find("Go on with the season of 87 Kestrels"), std::string::npos)
        << screen();
    EXPECT_TRUE(shows(" 8 (Y/N)?")) << screen();
  }
}

TEST_F(SeasonScreens, AMessageIsBoxedAndWaitsForOneKey) {
  const std::string message =
      "Leagues/1987 Kestrels.txt: damaged at line 12 (a game in no week). It is kept as it is.";
  press("ab");
  SHOW_SEASON_MESSAGE(message);
  EXPECT_EQ(host->keys_left(), 1u) << "the message takes one key";
  EXPECT_TRUE(shows("Leagues/1987 Kestrels.txt: damaged at line 12")) << screen();
  EXPECT_TRUE(shows("It is kept as it is.")) << screen();
  EXPECT_TRUE(shows("Press any key to continue.")) << screen();
  EXPECT_EQ(pf::prompt().kind, pf::Prompt::ANY_KEY);
  // The key left waiting is no answer to the next message; an extended key
  // is taken whole.
  press_key(0);
  press_key(pf::SCAN_F1);
  press("z");
  SHOW_SEASON_MESSAGE("The season cannot be kept: the disk is full.");
  EXPECT_EQ(host->keys_left(), 1u);
  EXPECT_TRUE(shows("The season cannot be kept: the disk is full.")) << screen();
}

}  // namespace
