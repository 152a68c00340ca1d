// Choosing the season and team of each side, and the home team.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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
