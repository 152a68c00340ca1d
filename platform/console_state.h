// Internal state shared by the console, keyboard and speaker services.
#pragma once
#include <cstdint>

#include "platform/backend.h"
#include "platform/console.h"

namespace pf::detail {

// Presents the shown page to the backend (called whenever the game waits:
// inline, as a wait may be a poll of the keyboard in a tight loop).
inline void present_screen() {
  Backend& host = backend();
  if (host.shows_pages()) host.present(page(con.shown), con.columns);
}
// Screen position (1-based column, row) of the text cursor.
int cursor_column();
int cursor_row();
// Blanks the cell under the cursor in the current attribute without moving it.
void erase_at_cursor();
// Counts window scrolls, so a line editor can tell its echo moved up.
unsigned scroll_count();
// Forgets a half-delivered extended key.
void reset_keyboard();
void reset_console();

}  // namespace pf::detail
