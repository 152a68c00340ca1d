#include "game/season_screens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "data/variable.h"
#include "input/prompts.h"
#include "league/leaders.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "league/standings.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/prompt.h"
#include "screen/windows.h"

namespace {

// The screen: a box in the scoreboard's colours over rows 1 to 22, the
// season's keys on black below it.
constexpr int BOX_TOP = 1, BOX_BOTTOM = 22;
constexpr int LAST_ROW = 21;       // the last row inside the box
constexpr uint8_t BOX = 0x1F;      // white on blue
constexpr uint8_t TITLE = 0x1E;    // yellow on blue
constexpr uint8_t HEADING = 0x1B;  // light cyan on blue
constexpr uint8_t DIM = 0x17;      // grey on blue: a loser, a game to come
constexpr uint8_t MINE = 0x3F;     // white on cyan: the player's club
constexpr uint8_t SELECT = 0x0C;   // "Select a screen by letter."
constexpr uint8_t MENU_KEY = 0x0E;
constexpr uint8_t MENU_TEXT = 0x0F;
constexpr size_t NAME_WIDTH = 13;  // a club's name, as team selection keeps it

constexpr uint8_t H_LINE = 0xCD, V_LINE = 0xBA;
constexpr uint8_t TOP_LEFT = 0xC9, TOP_RIGHT = 0xBB, BOTTOM_LEFT = 0xC8, BOTTOM_RIGHT = 0xBC;

int CUTS = 0;

// Writes text at a cell of the screen, cut at its right edge. The last cell
// of the screen is never written, so that the screen never scrolls.
void PUT(int column, int row, std::string_view text, uint8_t attr) {
  if (row < 1 || row > pf::SCREEN_ROWS || column < 1 || column > pf::SCREEN_COLUMNS) {
    CUTS += static_cast<int>(text.size());
    return;
  }
  const int last = row == pf::SCREEN_ROWS ? pf::SCREEN_COLUMNS - 1 : pf::SCREEN_COLUMNS;
  const size_t room = static_cast<size_t>(std::max(0, last - column + 1));
  if (text.size() > room) {
    CUTS += static_cast<int>(text.size() - room);
    text = text.substr(0, room);
  }
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::gotoxy(column, row);
  pf::set_text_attr(attr);
  pf::write(text);
}

std::string LEFT(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text + std::string(width - text.size(), ' ');
}

std::string RIGHT(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string NUM(long n, size_t width) { return RIGHT(std::to_string(n), width); }

std::string ORDINAL(int n) {
  const int tens = n % 100, units = n % 10;
  const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                       : units == 1               ? "st"
                       : units == 2               ? "nd"
                       : units == 3               ? "rd"
                                                  : "th";
  return std::to_string(n) + suffix;
}

std::string RECORD_TEXT(const league::Record& r) {
  return std::to_string(r.wins) + "-" + std::to_string(r.losses) + "-" + std::to_string(r.ties);
}

// ".625", "1.000", ".000" before the first game.
std::string PCT_TEXT(const league::Record& r) {
  const long thousandths = r.games() == 0 ? 0 : std::lround(r.pct() * 1000.0);
  if (thousandths >= 1000) return "1.000";
  std::string digits = std::to_string(thousandths);
  return "." + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

// The text in lines of at most width columns, broken between words.
std::vector<std::string> WRAPPED(const std::string& text, size_t width) {
  std::vector<std::string> lines(1);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    while (word.size() > width) {  // a word longer than a line goes on several
      if (!lines.back().empty()) lines.emplace_back();
      lines.back() = word.substr(0, width);
      word.erase(0, width);
      lines.emplace_back();
    }
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty() && !word.empty()) lines.back() += ' ';
    lines.back() += word;
    at = end + 1;
  }
  return lines;
}

// Everything the screens show, worked out once from the progress.
struct Season {
  const league::SEASON_PROGRESS& p;
  int clubs;
  int regular_weeks;
  league::Schedule schedule;
  std::vector<league::GameResult> regular;  // the regular season's games, in order
  std::vector<league::Record> records;
  league::Standings standings;
  bool playoffs_known;
  league::Bracket bracket;
  int rounds;  // playoff rounds the field plays

  explicit Season(const league::SEASON_PROGRESS& progress)
      : p(progress),
        clubs(static_cast<int>(progress.clubs.size())),
        regular_weeks(league::weeks_in_season(clubs)),
        schedule(league::make_schedule(clubs, progress.seed)),
        playoffs_known(!progress.playoff_field.empty()) {
    for (const league::PlayedGame& g : p.games)
      if (!g.playoff) regular.push_back({g.home, g.away, g.home_points, g.away_points});
    records = league::tally_records(clubs, regular);
    standings = league::rank_standings(clubs, regular, p.seed);
    if (playoffs_known) bracket = league::rebuild_bracket(p);
    rounds = league::playoff_rounds(playoffs_known ? static_cast<int>(p.playoff_field.size())
                                                   : league::playoff_field_size(clubs));
  }

  bool in_playoffs() const { return p.week > regular_weeks; }
  bool over() const { return p.over; }
  int player() const { return p.player_club; }
  std::string name(int club) const {
    if (club < 0 || club >= clubs) return "?";
    std::string n = p.clubs[static_cast<size_t>(club)].name;
    if (n.size() > NAME_WIDTH) n.resize(NAME_WIDTH);
    return n;
  }
  const league::Record& record(int club) const { return records[static_cast<size_t>(club)]; }
  int place(int club) const {
    const auto at = std::find(standings.order.begin(), standings.order.end(), club);
    return static_cast<int>(at - standings.order.begin()) + 1;
  }
  const league::PlayedGame* played(int week, int home, int away) const {
    for (const league::PlayedGame& g : p.games)
      if (g.week == week && g.home == home && g.away == away) return &g;
    return nullptr;
  }
  // The last week with a game played, 0 before the first.
  int last_week_played() const { return p.games.empty() ? 0 : p.games.back().week; }
  int weeks_of_regular_games() const {
    int w = 0;
    for (const league::PlayedGame& g : p.games)
      if (!g.playoff) w = std::max(w, g.week);
    return w;
  }
  // The club's seed, 0 when it is not in the playoffs.
  int seed_of(int club) const {
    const auto at = std::find(p.playoff_field.begin(), p.playoff_field.end(), club);
    return at == p.playoff_field.end() ? 0 : static_cast<int>(at - p.playoff_field.begin()) + 1;
  }
  std::string round_name(int round) const {
    if (round == rounds) return "Final";
    return "Round " + std::to_string(round) + " of " + std::to_string(rounds);
  }
  std::string week_name() const {
    if (over()) return "The season is over";
    if (in_playoffs())
      return "Playoffs, round " + std::to_string(p.week - regular_weeks) + " of " +
             std::to_string(rounds);
    return "Week " + std::to_string(p.week) + " of " + std::to_string(regular_weeks);
  }
};

// A game as the results and the bracket list it: played or still to play.
struct Listed {
  int home;
  int away;
  const league::PlayedGame* result;  // nullptr: to play
  int home_seed = 0;                 // 0 outside the playoffs
  int away_seed = 0;
};

// The games of a week: the schedule's, or a playoff round's from the bracket.
std::vector<Listed> GAMES_OF_WEEK(const Season& s, int week) {
  std::vector<Listed> games;
  if (week >= 1 && week <= s.regular_weeks) {
    for (const league::Game& g : s.schedule[static_cast<size_t>(week - 1)].games)
      games.push_back({g.home, g.away, s.played(week, g.home, g.away)});
    return games;
  }
  const int round = week - s.regular_weeks;
  if (round < 1 || round > static_cast<int>(s.bracket.rounds.size())) return games;
  for (const league::PlayoffGame& g : s.bracket.rounds[static_cast<size_t>(round - 1)].games) {
    const int home = s.bracket.club(g.home_seed), away = s.bracket.club(g.away_seed);
    games.push_back({home, away, s.played(week, home, away), g.home_seed, g.away_seed});
  }
  return games;
}

// "won 24-17", "lost 17-24", "tied 17-17", the player's points first.
std::string OUTCOME(const league::PlayedGame& g, int club) {
  const bool home = g.home == club;
  const int own = home ? g.home_points : g.away_points;
  const int theirs = home ? g.away_points : g.home_points;
  const std::string score = std::to_string(own) + "-" + std::to_string(theirs);
  if (g.tie_to_better_seed)
    return (home ? "went on as the better seed, " : "out to the better seed, ") + score;
  return (own > theirs ? "won " : own < theirs ? "lost " : "tied ") + score;
}

// "at 87 Kestrels" or "86 Anvils at home", from the club's side.
std::string WHERE(const Season& s, int home, int away, int club) {
  return home == club ? s.name(away) + " at home" : "at " + s.name(home);
}

// A game played: "won 24-17 at 87 Kestrels", "lost 10-13 against 86 Anvils at home".
std::string PLAYED_TEXT(const Season& s, const league::PlayedGame& g, int club) {
  return OUTCOME(g, club) + (g.home == club ? " against " : " ") + WHERE(s, g.home, g.away, club);
}

// ---- The frame, the menu and the wait ----

void BEGIN_SCREEN() {
  if (pf::mode_columns() != pf::SCREEN_COLUMNS) pf::set_mode(pf::SCREEN_COLUMNS);
  pf::show_page(0);
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::set_text_attr(0x0F);
  pf::clrscr();
  CUTS = 0;
}

// The box with " GRIDVANE " and the screen's name in its top line, and the
// page in its bottom line when there are several.
void DRAW_FRAME(const Season& s, const std::string& screen, int pages, int page) {
  const int width = pf::SCREEN_COLUMNS;
  for (int row = BOX_TOP; row <= BOX_BOTTOM; ++row) {
    std::string line(static_cast<size_t>(width), ' ');
    if (row == BOX_TOP || row == BOX_BOTTOM) line.assign(static_cast<size_t>(width), H_LINE);
    line.front() = static_cast<char>(row == BOX_TOP      ? TOP_LEFT
                                     : row == BOX_BOTTOM ? BOTTOM_LEFT
                                                         : V_LINE);
    line.back() = static_cast<char>(row == BOX_TOP      ? TOP_RIGHT
                                    : row == BOX_BOTTOM ? BOTTOM_RIGHT
                                                        : V_LINE);
    PUT(1, row, line, BOX);
  }
  PUT(3, BOX_TOP, " GRIDVANE ", BOX);
  const std::string name = " " + screen + " ";
  PUT((width - static_cast<int>(name.size())) / 2 + 1, BOX_TOP, name, TITLE);
  const std::string file = " " + s.p.season_file + " ";
  PUT(width - 2 - static_cast<int>(file.size()), BOX_TOP, file, BOX);
  if (pages > 1) {
    const std::string of =
        " Page " + std::to_string(page + 1) + " of " + std::to_string(pages) + " ";
    PUT(width - 2 - static_cast<int>(of.size()), BOX_BOTTOM, of, TITLE);
  }
}

struct MenuEntry {
  char key;
  std::string_view text;
};

// "Select a screen by letter." and the keys the screen takes, four a row.
void DRAW_MENU(const Season& s, bool pages) {
  std::vector<MenuEntry> entries;
  if (!s.over()) entries.push_back({'P', "Play next game"});
  entries.push_back({'S', "Standings"});
  entries.push_back({'R', "Week's results"});
  entries.push_back({'C', "Club schedule"});
  entries.push_back({'L', "Leaders"});
  if (s.playoffs_known) entries.push_back({'B', "Playoff bracket"});
  entries.push_back({'Q', "Save and quit"});
  PUT(1, 23, "Select a screen by letter.", SELECT);
  int slot = 0;
  for (const MenuEntry& e : entries) {
    const int column = 1 + 20 * (slot % 4), row = 24 + slot / 4;
    PUT(column, row, std::string(1, e.key), MENU_KEY);
    PUT(column + 3, row, e.text, MENU_TEXT);
    ++slot;
  }
  if (pages) {
    const int column = 1 + 20 * (slot % 4), row = 24 + slot / 4;
    PUT(column, row, "Space", MENU_KEY);
    PUT(column + 7, row, "Next page", MENU_TEXT);
  }
}

// Draws page after page until one of the season's keys is pressed.
char RUN_SCREEN(const Season& s, const std::string& screen, int pages,
                const std::function<void(int)>& draw_page) {
  pages = std::max(1, pages);
  const pf::Prompt& prompt = prompts::SEASON_KEYS(s.playoffs_known, s.over(), pages > 1);
  int page = 0;
  bool first = true;
  for (;;) {
    BEGIN_SCREEN();
    DRAW_FRAME(s, screen, pages, page);
    draw_page(page);
    DRAW_MENU(s, pages > 1);
    pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
    pf::gotoxy(27, 23);
    pf::set_text_attr(0x0F);
    // Keys pressed while the screen was being worked out are not an answer.
    if (first) CLEAR_KBD();
    first = false;
    int turn = 0;
    while (turn == 0) {
      pf::set_prompt(prompt);
      uint8_t key = pf::read_key();
      if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 32);
      if (key == 0) {
        const uint8_t scan = pf::read_key();
        if (scan == pf::SCAN_PGDN || scan == pf::SCAN_DOWN) turn = 1;
        if (scan == pf::SCAN_PGUP || scan == pf::SCAN_UP) turn = -1;
      } else if (key == ' ' || key == '\r') {
        turn = 1;
      } else if (prompt.takes(key)) {
        return static_cast<char>(key);
      }
      if (pages == 1 || (turn < 0 && page == 0)) turn = 0;
    }
    page = (page + turn + pages) % pages;
  }
}

// ---- The screens ----

void DRAW_WEEK(const Season& s) {
  const int me = s.player();
  PUT(3, 3, LEFT(s.week_name(), 40), TITLE);
  const league::Record& r = s.record(me);
  PUT(3, 5, "Your club:  " + s.name(me), BOX);
  std::string standing = "Record:     " + RECORD_TEXT(r) + "   " + PCT_TEXT(r);
  if (!s.regular.empty())
    standing += "   " + ORDINAL(s.place(me)) + " of " + std::to_string(s.clubs);
  PUT(3, 6, standing, BOX);

  int row = 8;
  if (s.over()) {
    PUT(3, row++, "Champions: " + s.name(s.p.champion), TITLE);
    if (s.p.champion == me) PUT(3, row++, "Your club won the championship.", TITLE);
  } else if (!s.in_playoffs()) {
    const league::Week& week = s.schedule[static_cast<size_t>(std::max(1, s.p.week) - 1)];
    const auto mine = std::find_if(week.games.begin(), week.games.end(),
                                   [&](const auto& g) { return g.home == me || g.away == me; });
    if (mine == week.games.end()) {
      PUT(3, row++, "Week " + std::to_string(s.p.week) + ": a bye", TITLE);
      for (int w = s.p.week + 1; w <= s.regular_weeks; ++w) {
        const auto& games = s.schedule[static_cast<size_t>(w - 1)].games;
        const auto next = std::find_if(games.begin(), games.end(),
                                       [&](const auto& g) { return g.home == me || g.away == me; });
        if (next == games.end()) continue;
        PUT(3, row++,
            "Next: week " + std::to_string(w) + ", " + WHERE(s, next->home, next->away, me), BOX);
        break;
      }
    } else if (const league::PlayedGame* done = s.played(s.p.week, mine->home, mine->away)) {
      PUT(3, row++, "This week: " + PLAYED_TEXT(s, *done, me) + "; the other games are to come.",
          BOX);
    } else {
      PUT(3, row++, "Next: " + WHERE(s, mine->home, mine->away, me), TITLE);
    }
  } else {
    const int seed = s.seed_of(me);
    const std::vector<int> in = s.bracket.seeds_still_in();
    if (s.bracket.rounds.empty()) {
      PUT(3, row++, "The playoffs are not drawn yet.", BOX);
    } else if (seed == 0) {
      PUT(3, row++, "Your club is not in the playoffs.", BOX);
    } else if (std::find(in.begin(), in.end(), seed) == in.end()) {
      int out = 0;
      for (size_t k = 0; k < s.bracket.rounds.size() && out == 0; ++k)
        for (size_t g = 0; g < s.bracket.rounds[k].games.size(); ++g) {
          const league::PlayoffGame& game = s.bracket.rounds[k].games[g];
          const auto& result = s.bracket.rounds[k].results[g];
          if ((game.home_seed == seed || game.away_seed == seed) && result &&
              result->winner_seed != seed)
            out = static_cast<int>(k) + 1;
        }
      PUT(3, row++, "Knocked out of the playoffs in round " + std::to_string(out) + ".", TITLE);
    } else {
      const league::PlayoffRound& round = s.bracket.rounds.back();
      for (size_t g = 0; g < round.games.size(); ++g) {
        const league::PlayoffGame& game = round.games[g];
        if (game.home_seed != seed && game.away_seed != seed) continue;
        const int home = s.bracket.club(game.home_seed), away = s.bracket.club(game.away_seed);
        const league::PlayedGame* done = s.played(s.p.week, home, away);
        if (round.results[g] && done) {
          PUT(3, row++, "This round: " + PLAYED_TEXT(s, *done, me) + ".", BOX);
        } else if (!round.results[g]) {
          PUT(3, row++, "Next: " + WHERE(s, home, away, me), TITLE);
          PUT(3, row++,
              "Seeds: " + s.name(home) + " " + std::to_string(game.home_seed) + ", " +
                  s.name(away) + " " + std::to_string(game.away_seed),
              BOX);
        }
      }
    }
  }

  // The player's last game.
  for (auto g = s.p.games.rbegin(); g != s.p.games.rend(); ++g) {
    if (g->home != me && g->away != me) continue;
    const std::string when = g->playoff
                                 ? "playoffs, round " + std::to_string(g->week - s.regular_weeks)
                                 : "week " + std::to_string(g->week);
    PUT(3, ++row, "Last game: " + PLAYED_TEXT(s, *g, me) + " (" + when + ")", BOX);
    ++row;
    break;
  }

  // The top of the table.
  if (!s.regular.empty()) {
    row += 1;
    PUT(3, row++, "Top of the standings", HEADING);
    for (size_t k = 0; k < 3 && k < s.standings.order.size(); ++k) {
      const int club = s.standings.order[k];
      PUT(3, row++,
          NUM(static_cast<long>(k) + 1, 3) + "  " + LEFT(s.name(club), NAME_WIDTH) + "  " +
              RECORD_TEXT(s.record(club)),
          club == me ? MINE : BOX);
    }
  }
}

// One line of a game, for the results' one column: seeds, clubs, scores and a note.
void DRAW_GAME_LINE(const Season& s, const Listed& g, int row) {
  const int me = s.player();
  const bool mine = g.home == me || g.away == me;
  const auto seed = [](int n) {
    return n == 0 ? std::string(4, ' ') : "(" + std::to_string(n) + ") ";
  };
  std::string line = " " + seed(g.away_seed) + LEFT(s.name(g.away), NAME_WIDTH) +
                     (g.result ? NUM(g.result->away_points, 4) : std::string("   -")) + "   at  " +
                     seed(g.home_seed) + LEFT(s.name(g.home), NAME_WIDTH) +
                     (g.result ? NUM(g.result->home_points, 4) : std::string("   -")) + "  ";
  std::string note;
  if (!g.result)
    note = "to play";
  else if (g.result->tie_to_better_seed)
    note = "goes to the better seed";
  line = LEFT(line + note, 76);
  PUT(3, row, line, mine ? MINE : g.result ? BOX : DIM);
}

void DRAW_RESULTS(const Season& s, int week) {
  const std::vector<Listed> games = GAMES_OF_WEEK(s, week);
  std::string title;
  if (week > s.regular_weeks)
    title = "Playoffs, round " + std::to_string(week - s.regular_weeks) + " of " +
            std::to_string(s.rounds);
  else
    title = "Week " + std::to_string(week) + " of " + std::to_string(s.regular_weeks);
  PUT(3, 3, title, TITLE);
  if (games.empty()) {
    PUT(3, 5, "No games that week.", BOX);
    return;
  }
  const bool any_played =
      std::any_of(games.begin(), games.end(), [](const Listed& g) { return g.result != nullptr; });
  if (!any_played) PUT(3 + static_cast<int>(title.size()) + 2, 3, "(to play)", DIM);
  const int me = s.player();
  if (games.size() <= 16) {
    PUT(3, 4, LEFT("     Away", 22) + "       Home", HEADING);
    int row = 5;
    for (const Listed& g : games) DRAW_GAME_LINE(s, g, row++);
  } else {
    // Two columns of 15: the largest week (60 clubs) has 30 games.
    PUT(3, 4, LEFT("Away", 17) + "   Home", HEADING);
    PUT(41, 4, LEFT("Away", 17) + "   Home", HEADING);
    for (size_t k = 0; k < games.size(); ++k) {
      const Listed& g = games[k];
      const std::string line = LEFT(s.name(g.away), NAME_WIDTH) +
                               (g.result ? NUM(g.result->away_points, 3) : std::string("  -")) +
                               " at " + LEFT(s.name(g.home), NAME_WIDTH) +
                               (g.result ? NUM(g.result->home_points, 3) : std::string("  -"));
      const bool mine = g.home == me || g.away == me;
      PUT(k < 15 ? 3 : 41, 5 + static_cast<int>(k % 15), line, mine ? MINE : g.result ? BOX : DIM);
    }
  }
  if (week >= 1 && week <= s.regular_weeks) {
    const std::vector<int>& byes = s.schedule[static_cast<size_t>(week - 1)].byes;
    if (!byes.empty()) {
      std::string text = byes.size() == 1 ? "Bye: " : "Byes: ";
      for (size_t k = 0; k < byes.size(); ++k) text += (k ? ", " : "") + s.name(byes[k]);
      int row = 20;
      for (const std::string& line : WRAPPED(text, 76))
        if (row <= LAST_ROW) PUT(3, row++, line, BOX);
    }
  }
}

constexpr int STANDINGS_PAGE = 16;

char TIE_MARK(league::TieBreak step) {
  switch (step) {
    case league::TieBreak::HEAD_TO_HEAD:
      return 'h';
    case league::TieBreak::POINT_DIFFERENCE:
      return 'd';
    case league::TieBreak::POINTS_FOR:
      return 'p';
    case league::TieBreak::DRAW:
      return 'r';
    case league::TieBreak::PCT:
      break;
  }
  return ' ';
}

void DRAW_STANDINGS(const Season& s, int page) {
  const int played = s.weeks_of_regular_games();
  PUT(3, 2,
      played == 0
          ? std::string("Before the first week")
          : "After week " + std::to_string(played) + " of " + std::to_string(s.regular_weeks),
      TITLE);
  PUT(3, 3, "       Club               W   L   T    Pct    PF    PA   Diff  Streak", HEADING);
  const size_t first = static_cast<size_t>(page) * STANDINGS_PAGE;
  bool marked = false;
  for (size_t k = first; k < first + STANDINGS_PAGE && k < s.standings.order.size(); ++k) {
    const int club = s.standings.order[k];
    const league::Record& r = s.record(club);
    char mark = ' ';
    if (!s.regular.empty() && k < s.standings.decided_by.size())
      mark = TIE_MARK(s.standings.decided_by[k]);
    marked = marked || mark != ' ';
    const int diff = r.point_difference();
    const std::string line =
        NUM(static_cast<long>(k) + 1, 4) + " " + mark + " " + LEFT(s.name(club), NAME_WIDTH) +
        "  " + NUM(r.wins, 4) + NUM(r.losses, 4) + NUM(r.ties, 4) + RIGHT(PCT_TEXT(r), 7) +
        NUM(r.points_for, 6) + NUM(r.points_against, 6) +
        RIGHT((diff > 0 ? "+" : "") + std::to_string(diff), 7) + "  " + r.streak();
    PUT(3, 4 + static_cast<int>(k - first), LEFT(line, 76), club == s.player() ? MINE : BOX);
  }
  if (marked)
    PUT(3, LAST_ROW,
        "Level on pct, placed by: h head-to-head, d point difference, p points, r draw", HEADING);
}

int STANDINGS_PAGES(const Season& s) { return (s.clubs + STANDINGS_PAGE - 1) / STANDINGS_PAGE; }

// The player's season, one line a week: the regular weeks, then the playoffs.
std::vector<std::pair<std::string, uint8_t>> CLUB_LINES(const Season& s, bool* level) {
  const int me = s.player();
  std::vector<std::pair<std::string, uint8_t>> lines;
  for (int w = 1; w <= s.regular_weeks; ++w) {
    const auto& games = s.schedule[static_cast<size_t>(w - 1)].games;
    const auto g = std::find_if(games.begin(), games.end(),
                                [&](const auto& x) { return x.home == me || x.away == me; });
    std::string line = "Wk " + NUM(w, 2) + "  ";
    if (g == games.end()) {
      lines.push_back({line + "bye", DIM});
      continue;
    }
    const bool home = g->home == me;
    line += std::string(home ? "home " : "away ") + LEFT(s.name(home ? g->away : g->home), 17);
    const league::PlayedGame* done = s.played(w, g->home, g->away);
    if (done) {
      const int own = home ? done->home_points : done->away_points;
      const int theirs = home ? done->away_points : done->home_points;
      line += std::string(own > theirs   ? "W "
                          : own < theirs ? "L "
                                         : "T ") +
              std::to_string(own) + "-" + std::to_string(theirs);
    } else {
      line += "to play";
    }
    lines.push_back({line, done ? BOX : DIM});
  }
  if (!s.playoffs_known) return lines;
  const int seed = s.seed_of(me);
  if (seed == 0) {
    lines.push_back({"Playoffs: not in the field", DIM});
    return lines;
  }
  for (size_t k = 0; k < s.bracket.rounds.size(); ++k) {
    const league::PlayoffRound& round = s.bracket.rounds[k];
    for (size_t n = 0; n < round.games.size(); ++n) {
      const league::PlayoffGame& g = round.games[n];
      if (g.home_seed != seed && g.away_seed != seed) continue;
      const bool home = g.home_seed == seed;
      const int other_seed = home ? g.away_seed : g.home_seed;
      std::string line =
          "Rd " + NUM(static_cast<long>(k) + 1, 2) + "  " + (home ? "home " : "away ") +
          LEFT(s.name(s.bracket.club(other_seed)) + " (" + std::to_string(other_seed) + ")", 17);
      if (const auto& r = round.results[n]) {
        const int own = home ? r->home_points : r->away_points;
        const int theirs = home ? r->away_points : r->home_points;
        line += std::string(r->winner_seed == seed ? "W " : "L ") + std::to_string(own) + "-" +
                std::to_string(theirs) + (r->tie_to_better_seed ? "*" : "");
        *level = *level || r->tie_to_better_seed;
      } else {
        line += "to play";
      }
      lines.push_back({line, round.results[n] ? BOX : DIM});
    }
  }
  return lines;
}

constexpr int CLUB_COLUMN_LINES = 16;

int CLUB_PAGES(const Season& s) {
  bool level = false;
  const int lines = static_cast<int>(CLUB_LINES(s, &level).size());
  return (lines + 2 * CLUB_COLUMN_LINES - 1) / (2 * CLUB_COLUMN_LINES);
}

void DRAW_CLUB(const Season& s, int page) {
  const int me = s.player();
  const league::Record& r = s.record(me);
  PUT(3, 2, s.name(me), TITLE);
  PUT(3 + static_cast<int>(s.name(me).size()) + 2, 2,
      "Regular season " + RECORD_TEXT(r) + ", points " + std::to_string(r.points_for) + "-" +
          std::to_string(r.points_against),
      BOX);
  bool level = false;
  const auto lines = CLUB_LINES(s, &level);
  PUT(3, 4, "Week      Opponent         Result", HEADING);
  PUT(41, 4, "Week      Opponent         Result", HEADING);
  const size_t first = static_cast<size_t>(page) * 2 * CLUB_COLUMN_LINES;
  for (size_t k = first; k < lines.size() && k < first + 2 * CLUB_COLUMN_LINES; ++k) {
    const size_t at = k - first;
    PUT(at < CLUB_COLUMN_LINES ? 3 : 41, 5 + static_cast<int>(at % CLUB_COLUMN_LINES),
        lines[k].first, lines[k].second);
  }
  if (level) PUT(3, LAST_ROW, "* level at the end: the better seed went on", HEADING);
}

void DRAW_LEADERS(const Season& s) {
  std::vector<league::ClubTotals> totals(static_cast<size_t>(s.clubs));
  for (const league::PlayedGame& g : s.p.games) {
    if (g.playoff) continue;
    STATS_TYPE home{}, away{};
    for (int k = 1; k <= 17; ++k) {
      home[k] = g.home_figures[k];
      away[k] = g.away_figures[k];
    }
    totals[static_cast<size_t>(g.home)].add_game(home, g.home_points, g.away_points);
    totals[static_cast<size_t>(g.away)].add_game(away, g.away_points, g.home_points);
  }
  PUT(3, 2, "Leaders of the regular season", TITLE);
  if (s.regular.empty()) {
    PUT(3, 4, "No games played yet.", BOX);
    return;
  }
  const std::vector<league::LeaderBoard> boards = league::season_leaders(totals);
  for (size_t b = 0; b < boards.size(); ++b) {
    const int column = 3 + 26 * static_cast<int>(b % 3);
    int row = 3 + 5 * static_cast<int>(b / 3);
    const league::Figure figure = boards[b].figure;
    const league::FigureInfo& info = league::figure_info(figure);
    PUT(column, row++, std::string(info.name) + (info.more_is_better ? "" : " (fewest)"), HEADING);
    for (size_t k = 0; k < 3 && k < boards[b].clubs.size(); ++k) {
      const int club = boards[b].clubs[k];
      const long value = league::figure_total(totals[static_cast<size_t>(club)], figure);
      PUT(column, row++,
          NUM(static_cast<long>(k) + 1, 1) + " " + LEFT(s.name(club), NAME_WIDTH) + NUM(value, 7),
          club == s.player() ? MINE : BOX);
    }
  }
}

void DRAW_BRACKET(const Season& s) {
  if (!s.playoffs_known) {
    PUT(3, 3,
        "The playoffs follow week " + std::to_string(s.regular_weeks) + ": the top " +
            std::to_string(league::playoff_field_size(s.clubs)) + " clubs of the standings.",
        BOX);
    return;
  }
  const int me = s.player();
  int row = 3;
  for (int round = 1; round <= s.rounds; ++round) {
    PUT(3, row++, s.round_name(round), HEADING);
    if (round > static_cast<int>(s.bracket.rounds.size())) {
      PUT(5, row++, "to come: the winners of round " + std::to_string(round - 1), DIM);
      ++row;
      continue;
    }
    const league::PlayoffRound& r = s.bracket.rounds[static_cast<size_t>(round - 1)];
    for (size_t n = 0; n < r.games.size(); ++n) {
      const league::PlayoffGame& g = r.games[n];
      const int home = s.bracket.club(g.home_seed), away = s.bracket.club(g.away_seed);
      const auto& result = r.results[n];
      const auto side = [&](int seed, int club, int points) {
        return RIGHT("(" + std::to_string(seed) + ")", 4) + " " + LEFT(s.name(club), NAME_WIDTH) +
               (result ? NUM(points, 4) : std::string("   -"));
      };
      std::string line = side(g.home_seed, home, result ? result->home_points : 0) + "   v  " +
                         side(g.away_seed, away, result ? result->away_points : 0) + "   ";
      if (!result)
        line += "to play";
      else if (result->tie_to_better_seed)
        line += "goes to the better seed";
      else
        line += s.name(s.bracket.club(result->winner_seed)) + " go on";
      const bool mine = home == me || away == me;
      PUT(3, row++, LEFT(line, 76), mine ? MINE : result ? BOX : DIM);
    }
    ++row;
  }
  if (const auto champion = s.bracket.champion_seed())
    PUT(3, row, "Champions: " + s.name(s.bracket.club(*champion)), TITLE);
  else if (s.seed_of(me) == 0)
    PUT(3, row, "Your club is not in the playoffs.", BOX);
}

// The box of a question or a message, as the resume question is drawn, on a
// cleared screen; returns its bottom row.
int DRAW_BOX(const std::string& text) {
  BEGIN_SCREEN();
  constexpr int LEFT_COLUMN = 11, RIGHT_COLUMN = 70, WIDTH = RIGHT_COLUMN - LEFT_COLUMN + 1;
  std::vector<std::string> lines = WRAPPED(text, WIDTH - 6);
  if (lines.size() > 16) lines.resize(16);
  const int top = 12 - static_cast<int>(lines.size()) / 2 - 2;
  const int bottom = top + static_cast<int>(lines.size()) + 3;
  for (int row = top; row <= bottom; ++row) {
    std::string line(WIDTH, ' ');
    if (row == top || row == bottom) line.assign(WIDTH, static_cast<char>(H_LINE));
    line.front() = static_cast<char>(row == top ? TOP_LEFT : row == bottom ? BOTTOM_LEFT : V_LINE);
    line.back() = static_cast<char>(row == top ? TOP_RIGHT : row == bottom ? BOTTOM_RIGHT : V_LINE);
    if (row == top) line.replace(2, 10, " GRIDVANE ");
    const int text_row = row - top - 2;
    if (text_row >= 0 && text_row < static_cast<int>(lines.size()))
      line.replace(3, lines[static_cast<size_t>(text_row)].size(),
                   lines[static_cast<size_t>(text_row)]);
    PUT(LEFT_COLUMN, row, line, BOX);
  }
  return bottom;
}

}  // namespace

char SHOW_WEEK_SCREEN(const league::SEASON_PROGRESS& progress) {
  const Season s(progress);
  return RUN_SCREEN(s, "The Week", 1, [&](int) { DRAW_WEEK(s); });
}

char SHOW_RESULTS_SCREEN(const league::SEASON_PROGRESS& progress, int week) {
  const Season s(progress);
  return RUN_SCREEN(s, "Results", 1, [&](int) { DRAW_RESULTS(s, week); });
}

char SHOW_STANDINGS_SCREEN(const league::SEASON_PROGRESS& progress) {
  const Season s(progress);
  return RUN_SCREEN(s, "Standings", STANDINGS_PAGES(s), [&](int page) { DRAW_STANDINGS(s, page); });
}

char SHOW_CLUB_SCREEN(const league::SEASON_PROGRESS& progress) {
  const Season s(progress);
  return RUN_SCREEN(s, "Schedule and Results", CLUB_PAGES(s),
                    [&](int page) { DRAW_CLUB(s, page); });
}

char SHOW_LEADERS_SCREEN(const league::SEASON_PROGRESS& progress) {
  const Season s(progress);
  return RUN_SCREEN(s, "Leaders", 1, [&](int) { DRAW_LEADERS(s); });
}

char SHOW_BRACKET_SCREEN(const league::SEASON_PROGRESS& progress) {
  const Season s(progress);
  return RUN_SCREEN(s, "Playoffs", 1, [&](int) { DRAW_BRACKET(s); });
}

bool ASK_SEASON_QUESTION(const std::string& question) {
  return ASK_BOXED_QUESTION(question, prompts::SEASON_QUESTION);
}

bool ASK_BOXED_QUESTION(const std::string& question, const pf::Prompt& prompt) {
  DRAW_BOX(question);
  pf::gotoxy(1, 25);
  pf::set_text_attr(0x0F);
  CLEAR_KBD();
  pf::set_prompt(prompt);
  for (;;) {
    const uint8_t typed = pf::read_key();
    const uint8_t key = typed >= 'a' && typed <= 'z' ? static_cast<uint8_t>(typed - 32) : typed;
    if (key == 'Y' || key == 'N') return key == 'Y';
    if (key == 0) pf::read_key();  // the scan code of an extended key
  }
}

void SHOW_SEASON_MESSAGE(const std::string& message) {
  const int bottom = DRAW_BOX(message);
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::gotoxy(27, std::min(bottom + 2, pf::SCREEN_ROWS - 1));
  PRESSKEY();
  if (pf::read_key() == 0) pf::read_key();  // the scan code of an extended key
}

int SEASON_SCREEN_CUTS() { return CUTS; }
