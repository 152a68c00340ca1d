// The scoreboard: its picture, the clock and the value cells.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Loads and shows the scoreboard picture and both team names.
void INITIALIZE_SCOREBOARD();
// One second off the game clock, shown; nothing at 0:00.
void DECREMENT_CLOCK();
// The quarter on the scoreboard.
void SHOW_CURRENT_QUARTER();
// The down on the scoreboard.
void SHOW_CURRENT_DOWN();
// The yards to go on the scoreboard.
void SHOW_YARDS_TO_GO();
// The play clock on the scoreboard.
void WRITE_PLAY_CLOCK();
// Recomputes both totals and writes them.
void UPDATE_SCORES();
// The computer's time outs left: the character of the cell at row 4, column 45 of page 0.
uint8_t& CTO();
// The player's time outs left: the character of the cell at row 4, column 71 of page 0.
uint8_t& PTO();
