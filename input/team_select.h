// Choosing the season and team of each side, and the home team.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/variable.h"

// The whole selection dialogue; fills both TMOFFSET records.
void GET_TEAMS();
// Shows the year list and reads one key; FLAG and K tell the choice.
void GET_YEAR();
// Fills YEARS_AVAILABLE from the directory search and writes the list.
void READ_DIRECTORY();
// Records and writes one found name as the next year entry.
void SHOW_YEAR(const std::string& NAME);
// Reads the file of year K into TEAMARRAY and writes the team list.
void READ_AND_DISPLAY_TEAMS();
// Reads the next team of the open SOURCE into TEAMARRAY[LCV3 + 1] and counts
// it in LCV3; false at the end of the file or of TEAMARRAY.
bool READ_NEXT_TEAM();
// Fills both sides' records (all but the names) from the ratings of the
// computer's team and the player's, each side's own and its opponent's.
void FILL_RECORDS(const RANGE_ARRAY<int16_t, 1, 14>& computer,
                  const RANGE_ARRAY<int16_t, 1, 14>& player);
// Reads a typed team number into LCV3; DONEFLAG for 1..MAXTEAMS.
void GET_TEAM();

// The season a player plays through: its file, its clubs and the player's.
struct SEASON_CHOICE_TYPE {
  std::string FILE;  // as the year list shows it
  std::vector<TEAMARRAY_RECORD> CLUBS;
  int CLUB = 0;  // the player's, from 0
};
// The year list and the team list, as for a game: the season and the club.
SEASON_CHOICE_TYPE CHOOSE_SEASON_CLUB();
// A season game's two clubs as the season file writes them (the player's,
// then the computer's), and which is at home.
std::string MATCHUP_TEXT(const TEAMARRAY_RECORD& player, const TEAMARRAY_RECORD& computer,
                         bool player_home);
// Team selection for a game of a season: both clubs and the home side read
// from the matchup file that MATCHUP_TEXT wrote.
void READ_MATCHUP(const std::string& file);
