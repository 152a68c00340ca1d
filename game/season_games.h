// The games of a season: the player's, in the normal game flow, and the
// week's others, played headless by the real engine with the computer's
// coach against the scripted coach.
#pragma once
#include <cstdint>
#include <string>

#include "data/variable.h"

struct SEASON_GAME_RESULT_TYPE {
  int HOME_POINTS = 0, AWAY_POINTS = 0;
  STATS_TYPE HOME_STATS{}, AWAY_STATS{};
};

// The file a game of the season reads its two clubs from, beside the
// season's progress file ("Leagues/1987 Kestrels.game").
std::string MATCHUP_FILE(const std::string& progress_file);
// The result of the game just played, from the game state: the player's
// club is home or away.
SEASON_GAME_RESULT_TYPE RESULT_OF_THE_GAME(bool player_home);
// Plays one game coach against coach, headless, its start and keys from the
// seed; writes no file.
SEASON_GAME_RESULT_TYPE PLAY_COACH_GAME(const TEAMARRAY_RECORD& home, const TEAMARRAY_RECORD& away,
                                        uint64_t seed);
