// Internal state shared by the console, keyboard and speaker services.
#pragma once
#include <cstdint>

namespace pf::detail {

// Presents the shown page to the backend (called whenever the game waits).
void present_screen();
// Screen position (1-based column, row) of the text cursor.
int cursor_column();
int cursor_row();
// Forgets a half-delivered extended key.
void reset_keyboard();
void reset_console();

}  // namespace pf::detail
