// A season of the player's own: choosing it, its weeks and playoffs, the
// screens between games, and its progress kept after every game.
#pragma once
#include <string>

#include "game/season_games.h"
#include "game/sitting.h"
#include "league/progress.h"
#include "platform/backend.h"

// --league: goes on with the season last played, when the player wants to,
// or starts one, and plays it week by week until the player quits.
void PLAY_SEASON(pf::Backend& live, const SITTING_TYPE& sitting);
// The season's game just resumed from its log has ended: its result goes
// into the season, the week's other games are played, and the season's
// screens follow.
void GO_ON_AFTER_A_SEASON_GAME(pf::Backend& live, const SITTING_TYPE& sitting,
                               const std::string& progress_file);

// The player's game due next (the home club, the away club), or false for
// none (a bye, knocked out, or the season over).
bool PLAYERS_NEXT_GAME(const league::SEASON_PROGRESS& progress, int* home, int* away);
// Plays every game of the season's current week (or playoff round) but the
// player's, coach against coach, and moves the season on once the week is
// complete.
void PLAY_THE_OTHER_GAMES(league::SEASON_PROGRESS& progress);
// Enters the result of the player's game, just played.
void ENTER_PLAYERS_RESULT(league::SEASON_PROGRESS& progress);
// Enters a game of the current week or playoff round.
void ENTER_GAME_RESULT(league::SEASON_PROGRESS& progress, int home, int away,
                       const SEASON_GAME_RESULT_TYPE& result);
