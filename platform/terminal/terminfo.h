// The sequences and colours of the terminal in use, from its terminfo
// description (curses, or setupterm, must have loaded it).
#pragma once
#include "platform/terminal/cells.h"
#include "platform/terminal/frame_writer.h"

namespace pf::term {

// What the description offers for colour.
Palette terminal_palette();
// Number of colours the description gives (0 for none).
int terminal_colors();
// Every sequence the frame writer sends, padding left out (no terminal of
// today needs it, and it would hold the game).
Sequences terminal_sequences(Palette palette);

}  // namespace pf::term
