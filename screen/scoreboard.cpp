#include "screen/scoreboard.h"

void INITIALIZE_SCOREBOARD() {}

void DECREMENT_CLOCK() {}

void SHOW_CURRENT_QUARTER() {}

void SHOW_CURRENT_DOWN() {}

void SHOW_YARDS_TO_GO() {}

void WRITE_PLAY_CLOCK() {}

void UPDATE_SCORES() {}

uint8_t& CTO() {
  static uint8_t cell = '3';
  return cell;
}

uint8_t& PTO() {
  static uint8_t cell = '3';
  return cell;
}
