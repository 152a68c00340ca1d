// The procedures around every play: reset, shifts, tallies, clock, downs, possession, end zones.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Per-play reset and the situation flags.
void RE_INITIALIZE_VARIABLES();
// Adjusts TEMPOFFSETS and OFFSET for the defense's choices and momentum.
void SETPLAYOFFSETS();
// Counts the player's choices for the computer coach; counts the play.
void RECORDSELECTIONS();
// Runs the time between plays off the clock.
void WIND_DOWN_CLOCK();
// Decides out of bounds, stops the clock or not, runs the play's time.
void OUTOFBOUNDSCHECK();
// Advances the down or starts a new series.
void CHECK_FOR_FIRST_DOWN();
// Gives the ball to the other team where it lies.
void CHANGEPOSSESSION();
// Sets TD or SFTY from where the ball is.
void END_ZONE_CHECK();
// A ball in an end zone comes out to the touchback spot.
void TOUCHBACK();
// Refreshes DISTANCE_TO_GOAL_LINE.
void GET_DISTANCE_TO_GOAL_LINE();
// Keeps PR from passing the goal line.
void LIMITPR();
// STATS[LINE] of the team with the ball += ADJUSTMENT.
void UPDATE_STATS(int16_t LINE, int16_t ADJUSTMENT);
// MOMENTUM of the team with the ball += NUMBER.
void ADJUST_MOMENTUM(int16_t NUMBER);
// The down-and-distance class 1..10 that rows the coach's tallies.
int16_t SITUATION_INDEX();
