// The end of the game: verdict, final score, statistics, closing remark, record file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/variable.h"

// Shows the end screens and appends the game to the record file.
void END_GAME();

// The statistic labels, 1..17.
extern const RANGE_ARRAY<std::string_view, 1, 17> STATSTRING;
