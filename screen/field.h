// The field pictures, the markers, the ball, the formations and the huddles.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Reads both field pictures.
void READ_DISPLAY_FILES();
// Redraws the field half that holds the ball, then markers and ball.
void DISPLAY_FIELD();
// The possession marker on row 7.
void MARK_BALL_POSITION();
// The line-to-gain marker on row 7 when it lies on the half shown.
void MARK_LINE_TO_GAIN();
// The ball on row 16.
void DISPLAY_BALL();
// Both formations around the ball.
void DISPLAYTEAMS();
// Both huddles beside the ball, then the ball.
void SHOW_HUDDLE();
