// The play menu, the defense screens and the player's defensive summary.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// The prompt and the play menu in rows 18 to 25.
void SHOW_AVAILABLE_OFFENSES();
// Key help, the shift menu and the diagram.
void DISPLAY_DEFENSE_SELECTION_SCREEN();
// The diagram of DEFENSES[DPLAY].
void SHOW_DEFENSE();
// The player's defensive call and the keys to change it.
void SHOW_PLAYER_DEFENSE();
// Rewrites the set, coverage and rush of that summary with the values in
// force, leaving the text window, cursor and colours as they were.
void SHOW_DEFENSE_VALUES();
