// A season's progress, kept in the game folder as one text file per season
// played ("Leagues/1987 Kestrels.txt"), rewritten whole after every game.
//
// The file holds the clubs' ratings as the season started, so a season file
// changed later has no part in it. The schedule is not stored: make_schedule
// rebuilds it exactly from the club count and the seed; the file keeps a
// checksum of it instead, so that a schedule made by other rules is refused
// with a message rather than played on differently.
//
// The text, one item a line, numbers in decimal, texts quoted ("..." with
// \" \\ and \xHH for any other byte outside printable ASCII):
//
//   Gridvane season 1                  what the file is, and its format
//   season "1987.tms"                  the season file it was started from
//   seed 1234567                       the seed of the schedule and the draws
//   schedule 28 9f3a0c11               club count and the schedule's CRC-32
//   player 3                           the player's club (an index from 0)
//   club "87 Kestrels" 8 -1 10 ...     one per club, in index order: name, 14 ratings
//   at-week 5                          the week the season is at
//   week 1                             the games played in week 1 follow
//   game 12 4 21 17 30 134 ... 28 ...  home, away, their points, home's 17 figures,
//                                      away's 17 figures (STATS lines 1..17)
//   playoff 6 2 24 10 ...              a playoff game, the home club the better seed
//   playoff-tie 6 9 17 17 ...          one level at the end: the better seed went on
//   playing "Games/....log"            a game of the week under way, and its log
//   playoffs 12 7 30 ...               the field in seed order, once it is known
//   round 2                            the playoff round reached
//   champion 12                        the season is over
//   end
//   check 1a2b3c4d                     CRC-32 of every byte before this line
//
// Playoff round r is played in week weeks_in_season(clubs) + r.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/variable.h"
#include "league/playoffs.h"

namespace league {

constexpr int PROGRESS_VERSION = 1;
// The game folder's folder of season progress files.
constexpr const char* PROGRESS_FOLDER = "Leagues";

// A game's team figures: one side's STATS lines 1..17.
using TeamFigures = RANGE_ARRAY<int16_t, 1, 17>;

struct ProgressClub {
  std::string name;  // as the season file gives it
  RANGE_ARRAY<int16_t, 1, 14> ratings{};
  bool operator==(const ProgressClub&) const = default;
};

struct PlayedGame {
  int week = 1;
  int home = 0;  // club indices
  int away = 0;
  int home_points = 0;
  int away_points = 0;
  TeamFigures home_figures{};
  TeamFigures away_figures{};
  bool playoff = false;
  // A playoff game level at the end: the home club, the better seed, went on.
  bool tie_to_better_seed = false;
  bool operator==(const PlayedGame&) const = default;
};

struct SEASON_PROGRESS {
  int version = PROGRESS_VERSION;
  std::string season_file;  // the season file's name, "1987.tms"
  uint64_t seed = 0;
  int player_club = 0;
  std::vector<ProgressClub> clubs;  // 2..60, with their ratings at the start
  int week = 1;                     // the week the season is at
  std::vector<PlayedGame> games;    // in the order played; weeks never go back
  bool game_in_progress = false;
  std::string game_log;  // that game's log, to resume it into its season
  // The playoffs: the field's clubs in seed order (empty before they are
  // known) and the round reached (0 before the first).
  std::vector<int> playoff_field;
  int playoff_round = 0;
  bool over = false;
  int champion = -1;  // the champion's club once over
  bool operator==(const SEASON_PROGRESS&) const = default;
};

// Why a progress file was not read.
enum class ProgressError {
  NONE,
  MISSING,         // no such file (load only)
  UNREADABLE,      // it could not be read (load only)
  NOT_PROGRESS,    // not a season's progress file
  NEWER_VERSION,   // a format this version does not know
  CUT_SHORT,       // it ends before its end
  DAMAGED,         // a line that does not read, or a check that does not match
  OTHER_SCHEDULE,  // its schedule is not the one these rules make
};

struct ReadProgress {
  std::optional<SEASON_PROGRESS> progress;
  ProgressError error = ProgressError::NONE;
  int line = 0;         // the line at fault, for a damaged line
  std::string message;  // one line, empty when read
  bool ok() const { return progress.has_value(); }
};

// The schedule's checksum: CRC-32 of make_schedule(clubs, seed), week by week.
uint32_t schedule_check(int clubs, uint64_t seed);

// The playoff bracket from the field and the playoff games played, in order.
// Throws std::logic_error for a game that is not one of the bracket's.
Bracket rebuild_bracket(const SEASON_PROGRESS& progress);

std::string write_progress_text(const SEASON_PROGRESS& progress);
// The progress, or why not in ReadProgress::message: "not a season's progress
// file", "damaged at line 12 (...)", "cut short", and so on.
ReadProgress read_progress_text(std::string_view text);

// Writes path + ".new" whole and synced, then renames it over path, making
// the folder when missing. Returns empty, or one line saying why nothing
// changed: the write failed (the old file is left as it was), the progress
// would not read back, or the file at path is there but does not read (it is
// kept for the player and never replaced). write is the system call used
// for the bytes (nullptr: the system's write); tests put in one that fails.
using ProgressWriteCall = ssize_t (*)(int fd, const void* bytes, size_t count);
std::string save_progress(const std::string& path, const SEASON_PROGRESS& progress,
                          ProgressWriteCall write = nullptr);
// The file at path; a message that names it when it is missing or does not read.
ReadProgress load_progress(const std::string& path);

// "Leagues/1987 Kestrels.txt" for the season file "1987.tms" and the club
// "87 Kestrels". A club's name starting with the year the season file's name
// already starts with ("87 " in "1987") loses it, as the team list shows it;
// any other leading number stays, so two clubs of a file covering several
// years keep apart.
std::string progress_file_name(std::string_view season_file, std::string_view club);

}  // namespace league
