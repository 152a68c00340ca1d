// The console page as words, for the page's screen reader region: the
// scoreboard, the message line and what the menus and windows below say,
// without the field's drawing and without the play clock's seconds (which
// would be told once a second). The game's clock is apart from the rest
// of the scoreboard, to be told with it and not on its own.
#pragma once
#include <cstdint>
#include <string>

namespace pf {

struct ScreenReading {
  std::string score;    // rows 1 to 5: the scoreboard (the score, quarter, down), but
  std::string clock;    // the game's clock on it ("CLOCK 14:57"), which runs at a call
  std::string message;  // row 6: the message line
  std::string body;     // rows 7 to 25: menus and windows, a line a row that has words
  bool operator==(const ScreenReading&) const = default;
};

// Reads a page of 25 rows of columns cells (character and attribute bytes
// in the console's code page), in UTF-8. Within a row, runs of three or
// more blanks (or of drawing characters) part its pieces, which are joined
// by "; ". Below the message line a piece is kept only when it has a word
// of two letters or more, so that the lone digits and letters of the
// field's drawing (yard lines, the end zone's name) are left out.
ScreenReading read_screen(const uint8_t* page, int columns);

}  // namespace pf
