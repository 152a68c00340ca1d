// The shared windows, the page flips, the pause and aligned text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Full-screen window, cursor to row 6 column 1, white on black.
void HOME();
// Clears the message line and leaves the cursor at its start.
void CLEAR_LINE_SIX();
// Opens and clears the bottom window away from the ball, with a beep.
void CLEAR_BOTTOM_WINDOW();
// Opens the side window away from the ball, in its colours, as it stands.
void OPEN_SIDE_WINDOW();
// Opens and clears the side window away from the ball.
void CLEAR_SIDE_WINDOW();
// Copies page 0 onto page 1 and shows page 1.
void FLIP_TO_PAGE_ONE();
// Shows page 0.
void FLIP_TO_PAGE_ZERO();
// "Press any key to continue." and a wait; the key stays waiting.
void PRESSKEY();
// Writes TEXT aligned (C, L or R) in SIZE columns at X, Y of the window.
void WRITEF(int16_t X, int16_t Y, uint8_t SIZE, std::string_view TEXT, uint8_t ATTR, char FMT);

// The side rules: true when the bottom window, or the side window and the
// defense diagram, open on the right of the screen.
bool bottom_window_on_right();
bool side_window_on_right();
