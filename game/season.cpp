#include "game/season.h"

#include <filesystem>

#include "data/variable.h"
#include "game/season_games.h"
#include "game/season_screens.h"
#include "input/team_select.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "league/standings.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

using Installed = pf::BackendInstalled;

int CLUB_COUNT(const league::SEASON_PROGRESS& p) { return static_cast<int>(p.clubs.size()); }
int REGULAR_WEEKS(const league::SEASON_PROGRESS& p) {
  return league::weeks_in_season(CLUB_COUNT(p));
}
bool IN_PLAYOFFS(const league::SEASON_PROGRESS& p) { return p.week > REGULAR_WEEKS(p); }

TEAMARRAY_RECORD CLUB_RECORD(const league::SEASON_PROGRESS& p, int club) {
  TEAMARRAY_RECORD r;
  r.TEAMNAME = p.clubs[static_cast<size_t>(club)].name;
  r.OFFSETS = p.clubs[static_cast<size_t>(club)].ratings;
  return r;
}

league::TeamFigures FIGURES(const STATS_TYPE& stats) {
  league::TeamFigures f{};
  for (int k = 1; k <= 17; ++k) f[k] = stats[k];
  return f;
}

// The games of the current week or playoff round: (home, away) of each.
std::vector<league::Game> GAMES_OF_THE_WEEK(const league::SEASON_PROGRESS& p) {
  if (!IN_PLAYOFFS(p)) {
    const league::Schedule schedule = league::make_schedule(CLUB_COUNT(p), p.seed);
    return schedule[static_cast<size_t>(p.week - 1)].games;
  }
  std::vector<league::Game> games;
  if (p.over) return games;
  // The round the season is at: once its last game is in, the bracket
  // already holds the next one.
  const league::Bracket bracket = league::rebuild_bracket(p);
  const size_t round = static_cast<size_t>(p.playoff_round - 1);
  if (round >= bracket.rounds.size()) return games;
  for (const league::PlayoffGame& g : bracket.rounds[round].games)
    games.push_back({bracket.club(g.home_seed), bracket.club(g.away_seed)});
  return games;
}

bool PLAYED(const league::SEASON_PROGRESS& p, const league::Game& g) {
  for (const league::PlayedGame& played : p.games)
    if (played.week == p.week && played.home == g.home && played.away == g.away) return true;
  return false;
}

// Seeds of the games between coaches: one a game, from the season's own.
uint64_t GAME_SEED(const league::SEASON_PROGRESS& p, size_t game) {
  uint64_t x = p.seed ^ (static_cast<uint64_t>(p.week) << 32) ^ (game * 0x9E3779B97F4A7C15ull);
  x ^= x >> 31;
  return x * 0xBF58476D1CE4E5B9ull;
}

void ENTER_RESULT(league::SEASON_PROGRESS& p, const league::Game& g,
                  const SEASON_GAME_RESULT_TYPE& result) {
  league::PlayedGame played;
  played.week = p.week;
  played.home = g.home;
  played.away = g.away;
  played.home_points = result.HOME_POINTS;
  played.away_points = result.AWAY_POINTS;
  played.home_figures = FIGURES(result.HOME_STATS);
  played.away_figures = FIGURES(result.AWAY_STATS);
  played.playoff = IN_PLAYOFFS(p);
  // No overtime: a level playoff game goes to the home club, the better seed.
  played.tie_to_better_seed = played.playoff && played.home_points == played.away_points;
  p.games.push_back(played);
}

// Once every game of the week is in: the next week, the playoffs' field, the
// next round or the champion.
void MOVE_ON(league::SEASON_PROGRESS& p) {
  for (const league::Game& g : GAMES_OF_THE_WEEK(p))
    if (!PLAYED(p, g)) return;
  p.game_in_progress = false;
  p.game_log.clear();
  ++p.week;
  if (p.week == REGULAR_WEEKS(p) + 1) {
    std::vector<league::GameResult> results;
    for (const league::PlayedGame& g : p.games)
      if (!g.playoff) results.push_back({g.home, g.away, g.home_points, g.away_points});
    const std::vector<int> order = league::order_standings(CLUB_COUNT(p), results, p.seed);
    const int field = league::playoff_field_size(CLUB_COUNT(p));
    p.playoff_field.assign(order.begin(), order.begin() + field);
    p.playoff_round = 1;
    return;
  }
  if (IN_PLAYOFFS(p)) {
    const league::Bracket bracket = league::rebuild_bracket(p);
    if (bracket.finished()) {
      p.over = true;
      p.champion = bracket.club(*bracket.champion_seed());
      --p.week;  // the season ends in the week of its final
    } else {
      p.playoff_round = static_cast<int>(bracket.rounds.size());
    }
  }
}

std::string SAVE(const std::string& path, const league::SEASON_PROGRESS& p) {
  const std::string error = league::save_progress(path, p);
  // A host that keeps its files elsewhere too (the browser's storage) is told.
  if (error.empty()) pf::backend().file_written();
  return error;
}

// Saves, or tells the player why it could not; the season goes on in memory.
void SAVE_OR_SAY(const std::string& path, const league::SEASON_PROGRESS& p) {
  const std::string error = SAVE(path, p);
  if (!error.empty()) SHOW_SEASON_MESSAGE("The season could not be saved: " + error);
}

// Writes the matchup file the player's game reads its clubs from.
void WRITE_MATCHUP(const std::string& progress_file, const league::SEASON_PROGRESS& p, int home,
                   int away) {
  const bool player_home = home == p.player_club;
  const int opponent = player_home ? away : home;
  const std::string text =
      MATCHUP_TEXT(CLUB_RECORD(p, p.player_club), CLUB_RECORD(p, opponent), player_home);
  const std::string path = MATCHUP_FILE(progress_file);
  const std::string part = path + ".new";
  {
    pf::TextFile out;
    out.assign(part);
    out.append(true);
    out.append_whole(text);
    out.close();
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  if (ec)
    throw pf::RunTimeError(pf::ERR_DISK_WRITE, "cannot write \"" + path + "\": " + ec.message());
}

// The player's game of the week, played in a new log that names the season.
void PLAY_THE_PLAYERS_GAME(pf::Backend& live, const SITTING_TYPE& sitting, const std::string& path,
                           league::SEASON_PROGRESS& p, int home, int away) {
  fs::remove(MATCHUP_FILE(path) + ".new");
  std::error_code ec;
  fs::create_directories(league::PROGRESS_FOLDER, ec);
  WRITE_MATCHUP(path, p, home, away);
  p.game_in_progress = true;
  SAVE_OR_SAY(path, p);
  PLAY_LOGGED_GAME(live, sitting.EDITION, path);
  ENTER_PLAYERS_RESULT(p);
}

// The season's screens until the player plays the next game or quits.
void SEASON_SCREENS(pf::Backend& live, const SITTING_TYPE& sitting, const std::string& path,
                    league::SEASON_PROGRESS& p, char key) {
  for (;;) {
    const int last_week = p.games.empty() ? p.week : p.games.back().week;
    switch (key) {
      case 'S':
        key = SHOW_STANDINGS_SCREEN(p);
        break;
      case 'R':
        key = SHOW_RESULTS_SCREEN(p, last_week);
        break;
      case 'C':
        key = SHOW_CLUB_SCREEN(p);
        break;
      case 'L':
        key = SHOW_LEADERS_SCREEN(p);
        break;
      case 'B':
        key = IN_PLAYOFFS(p) ? SHOW_BRACKET_SCREEN(p) : SHOW_WEEK_SCREEN(p);
        break;
      case 'Q':
        SAVE_OR_SAY(path, p);
        return;
      case 'P': {
        if (p.over) {
          key = SHOW_BRACKET_SCREEN(p);
          break;
        }
        int home = 0, away = 0;
        if (PLAYERS_NEXT_GAME(p, &home, &away)) {
          PLAY_THE_PLAYERS_GAME(live, sitting, path, p, home, away);
          pf::reset_platform_state();
        }
        PLAY_THE_OTHER_GAMES(p);
        // Knocked out: the rest of the playoffs at once, and the bracket.
        while (IN_PLAYOFFS(p) && !p.over && !PLAYERS_NEXT_GAME(p, &home, &away))
          PLAY_THE_OTHER_GAMES(p);
        SAVE_OR_SAY(path, p);
        key = p.over ? 'B' : 'R';
        if (key == 'R') key = SHOW_RESULTS_SCREEN(p, p.games.back().week);
        break;
      }
      default:
        key = SHOW_WEEK_SCREEN(p);
        break;
    }
  }
}

void RUN_SEASON(pf::Backend& live, const SITTING_TYPE& sitting, const std::string& path,
                league::SEASON_PROGRESS& p, char first_key) {
  Installed installed(&live);
  SEASON_SCREENS(live, sitting, path, p, first_key);
}

// The newest progress file of a season not over, or empty.
std::string LAST_SEASON_PLAYED() {
  std::string newest;
  fs::file_time_type newest_time{};
  std::error_code ec;
  for (fs::directory_iterator it(league::PROGRESS_FOLDER, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec) || it->path().extension() != ".txt") continue;
    const fs::file_time_type written = it->last_write_time(fec);
    if (fec || (!newest.empty() && written <= newest_time)) continue;
    newest = std::string(league::PROGRESS_FOLDER) + "/" + it->path().filename().string();
    newest_time = written;
  }
  return newest;
}

// A new season from the season file and club the player picks.
league::SEASON_PROGRESS NEW_SEASON(pf::Backend& live, std::string* path) {
  const SEASON_CHOICE_TYPE choice = CHOOSE_SEASON_CLUB();
  league::SEASON_PROGRESS p;
  p.season_file = choice.FILE;
  p.player_club = choice.CLUB;
  for (const TEAMARRAY_RECORD& club : choice.CLUBS)
    p.clubs.push_back({club.TEAMNAME, club.OFFSETS});
  const pf::TimeOfDay t = live.time_of_day();
  const pf::Date d = live.today();
  p.seed = (static_cast<uint64_t>(d.year) << 40) ^ (static_cast<uint64_t>(d.month) << 32) ^
           (static_cast<uint64_t>(d.day) << 24) ^
           static_cast<uint64_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredth);
  *path = league::progress_file_name(p.season_file,
                                     choice.CLUBS[static_cast<size_t>(p.player_club)].TEAMNAME);
  return p;
}

}  // namespace

bool PLAYERS_NEXT_GAME(const league::SEASON_PROGRESS& p, int* home, int* away) {
  if (p.over) return false;
  for (const league::Game& g : GAMES_OF_THE_WEEK(p)) {
    if (g.home != p.player_club && g.away != p.player_club) continue;
    if (PLAYED(p, g)) return false;
    *home = g.home;
    *away = g.away;
    return true;
  }
  return false;
}

void ENTER_PLAYERS_RESULT(league::SEASON_PROGRESS& p) {
  int home = 0, away = 0;
  if (!PLAYERS_NEXT_GAME(p, &home, &away)) return;
  ENTER_GAME_RESULT(p, home, away, RESULT_OF_THE_GAME(home == p.player_club));
}

void ENTER_GAME_RESULT(league::SEASON_PROGRESS& p, int home, int away,
                       const SEASON_GAME_RESULT_TYPE& result) {
  ENTER_RESULT(p, {home, away}, result);
  if (home == p.player_club || away == p.player_club) {
    p.game_in_progress = false;
    p.game_log.clear();
  }
}

void PLAY_THE_OTHER_GAMES(league::SEASON_PROGRESS& p) {
  if (p.over) return;
  const std::vector<league::Game> games = GAMES_OF_THE_WEEK(p);
  for (size_t i = 0; i < games.size(); ++i) {
    const league::Game& g = games[i];
    if (g.home == p.player_club || g.away == p.player_club || PLAYED(p, g)) continue;
    ENTER_RESULT(p, g,
                 PLAY_COACH_GAME(CLUB_RECORD(p, g.home), CLUB_RECORD(p, g.away), GAME_SEED(p, i)));
  }
  // The player's own game, when it is still to play, keeps the week open.
  MOVE_ON(p);
}

void PLAY_SEASON(pf::Backend& live, const SITTING_TYPE& sitting) {
  Installed installed(&live);
  pf::reset_platform_state();
  std::string path = LAST_SEASON_PLAYED();
  league::SEASON_PROGRESS progress;
  bool going_on = false;
  if (!path.empty()) {
    const league::ReadProgress read = league::load_progress(path);
    if (!read.ok()) {
      SHOW_SEASON_MESSAGE(path + ": " + read.message + ". It is kept as it is.");
    } else if (!read.progress->over) {
      const league::SEASON_PROGRESS& p = *read.progress;
      const std::string club = p.clubs[static_cast<size_t>(p.player_club)].name;
      if (ASK_SEASON_QUESTION("Go on with the season of " + club + " (" + p.season_file +
                              "), week " + std::to_string(p.week) + " (Y/N)?")) {
        progress = p;
        going_on = true;
      }
    }
  }
  if (!going_on) {
    pf::reset_platform_state();
    progress = NEW_SEASON(live, &path);
    if (progress.clubs.size() < static_cast<size_t>(league::MIN_CLUBS)) {
      SHOW_SEASON_MESSAGE(progress.season_file + " holds one club: a season needs two or more.");
      return;
    }
    const league::ReadProgress existing = league::load_progress(path);
    // A season of this file and club already kept goes on rather than be lost.
    if (existing.ok() && !existing.progress->over) {
      progress = *existing.progress;
    } else {
      const std::string error = SAVE(path, progress);
      if (!error.empty()) {
        SHOW_SEASON_MESSAGE("The season cannot be kept: " + error);
        return;
      }
    }
  }
  RUN_SEASON(live, sitting, path, progress, 'W');
}

void GO_ON_AFTER_A_SEASON_GAME(pf::Backend& live, const SITTING_TYPE& sitting,
                               const std::string& progress_file) {
  const league::ReadProgress read = league::load_progress(progress_file);
  Installed installed(&live);
  pf::reset_platform_state();
  if (!read.ok()) {
    SHOW_SEASON_MESSAGE(progress_file + ": " + read.message + ". It is kept as it is.");
    return;
  }
  league::SEASON_PROGRESS p = *read.progress;
  // The game as it ended is still in the game state.
  ENTER_PLAYERS_RESULT(p);
  PLAY_THE_OTHER_GAMES(p);
  int home = 0, away = 0;
  while (IN_PLAYOFFS(p) && !p.over && !PLAYERS_NEXT_GAME(p, &home, &away)) PLAY_THE_OTHER_GAMES(p);
  SAVE_OR_SAY(progress_file, p);
  RUN_SEASON(live, sitting, progress_file, p, p.over ? 'B' : 'W');
}
