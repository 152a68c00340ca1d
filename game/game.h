// The main program and scoring followed by a new kickoff.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The whole game from the title screen to the record file; a game of a
// season from the weather on, its clubs read from the matchup file.
void RUN_GAME(const std::string& matchup = {});
// Scores a pending safety or touchdown and kicks off again.
void RESOLVE_TD_OR_SAFETY();
// The rest of a play cycle after the play: scores and kickoffs, a fumble, a
// personal foul, the down, the scoreboard and field, the end of a quarter.
void AFTER_THE_PLAY();
// Called by RUN_GAME at the start of every play cycle (true) and at its end,
// after the quarter check (false), so that a test can check the state between
// plays. Null in the game.
extern void (*PLAY_CYCLE_WATCH)(bool starting);
