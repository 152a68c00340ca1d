// The sequences and colours of the terminal in use, from its terminfo
// description (curses, or setupterm, must have loaded it).
#pragma once
#include "platform/terminal/cells.h"
#include "platform/terminal/frame_writer.h"

namespace pf::term {

// Loads the description of a terminal type without taking a terminal over
// (for tools that write frames elsewhere); false when there is none.
bool load_terminal_type(const char* name);
// A string capability of the description, nullptr when it has none.
const char* terminal_string(const char* name);
// A boolean capability of the description, false when it has none.
bool terminal_flag(const char* name);
// What the description offers for colour.
Palette terminal_palette();
// Number of colours the description gives (0 for none).
int terminal_colors();
// Every sequence the frame writer sends, padding left out (no terminal of
// today needs it, and it would hold the game).
Sequences terminal_sequences(Palette palette);

}  // namespace pf::term
