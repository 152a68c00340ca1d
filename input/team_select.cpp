#include "input/team_select.h"

void GET_TEAMS() {}

void GET_YEAR() {}

void READ_DIRECTORY() {}

void SHOW_YEAR(const std::string& NAME) {}

void READ_AND_DISPLAY_TEAMS() {}

void GET_TEAM() {}
