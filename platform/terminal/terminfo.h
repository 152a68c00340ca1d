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
// The colour depth to draw with: the description's, or 24-bit when colorterm
// (COLORTERM, nullptr when unset) says the terminal takes it.
ColourDepth terminal_colour_depth(const char* colorterm);
// Every sequence the frame writer sends, padding left out (no terminal of
// today needs it, and it would hold the game).
Sequences terminal_sequences(ColourDepth depth);

}  // namespace pf::term
