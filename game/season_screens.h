// The screens between the games of a season: the week, its results, the
// standings, the player's schedule, the leaders and the playoff bracket, each
// worked out from the season's progress with the league library, and the
// season's boxed questions and messages.
#pragma once
#include <string>

#include "league/progress.h"
#include "platform/prompt.h"

// Every season screen draws the whole screen, then waits for one of the season's
// keys (P plays the next game, S standings, R the week's results, C the club's
// schedule and results, L leaders, B the playoff bracket once the playoffs are known,
// Q saves and quits), in either case, and returns it upper-cased. Other keys are
// ignored (a Space or Enter on a screen of several pages shows its next page;
// PgDn and Down too, PgUp and Up the page before). P is not taken once the
// season is over.
char SHOW_WEEK_SCREEN(const league::SEASON_PROGRESS& progress);
char SHOW_RESULTS_SCREEN(const league::SEASON_PROGRESS& progress, int week);  // that week's games
char SHOW_STANDINGS_SCREEN(const league::SEASON_PROGRESS& progress);
char SHOW_CLUB_SCREEN(
    const league::SEASON_PROGRESS& progress);  // the player's schedule and results
char SHOW_LEADERS_SCREEN(const league::SEASON_PROGRESS& progress);
char SHOW_BRACKET_SCREEN(const league::SEASON_PROGRESS& progress);
// A boxed question as the resume question is drawn; true for Y, false for N.
bool ASK_SEASON_QUESTION(const std::string& question);
// The same box for a question of the game's own, asked with prompt.
bool ASK_BOXED_QUESTION(const std::string& question, const pf::Prompt& prompt);
// A boxed message (e.g. a damaged progress file) and "Press any key to continue."
void SHOW_SEASON_MESSAGE(const std::string& message);

// Characters the last screen drawn had to cut at the edge of the screen: 0
// unless a line of its layout is too long for it.
int SEASON_SCREEN_CUTS();
