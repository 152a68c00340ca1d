#include "screen/windows.h"

void HOME() {}

void CLEAR_LINE_SIX() {}

void CLEAR_BOTTOM_WINDOW() {}

void CLEAR_SIDE_WINDOW() {}

void FLIP_TO_PAGE_ONE() {}

void FLIP_TO_PAGE_ZERO() {}

void PRESSKEY() {}

void WRITEF(int16_t X, int16_t Y, uint8_t SIZE, std::string_view TEXT, uint8_t ATTR, char FMT) {}
