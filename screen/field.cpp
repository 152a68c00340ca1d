#include "screen/field.h"

void READ_DISPLAY_FILES() {}

void DISPLAY_FIELD() {}

void MARK_BALL_POSITION() {}

void MARK_LINE_TO_GAIN() {}

void DISPLAY_BALL() {}

void DISPLAYTEAMS() {}

void SHOW_HUDDLE() {}
