// Game set-up: initial state, title screen, weather, adjustments and the coin toss.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The whole set-up before the opening kickoff; for a game of a season (a
// matchup file given) without the title and the team selection.
void START_GAME(const std::string& matchup = {});
// Initial game state and random seed.
void INITIALIZE_VARIABLES();
// The 40-column title screen with its tune.
void WRITE_TITLE_SCREEN();
// Weather, adjustments, scoreboard, field, toss and kickoff spot.
void OPENING_SCREEN();
// Draws and reports the weather.
void GET_WEATHER_CONDITIONS();
// Applies the weather and both teams' tendencies.
void ADJUST_TEAM_OFFSETS();
// The toss, then the winner's choice.
void EXECUTE_COIN_TOSS();
// The player defers, kicks or receives.
void PLAYER_WINS_TOSS();
// The computer defers; the player kicks or receives.
void COMPUTER_WINS_TOSS();
