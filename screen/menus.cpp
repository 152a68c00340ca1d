#include "screen/menus.h"

void SHOW_AVAILABLE_OFFENSES() {}

void DISPLAY_DEFENSE_SELECTION_SCREEN() {}

void SHOW_DEFENSE() {}

void SHOW_PLAYER_DEFENSE() {}
