// The console screen's size, for every part that counts in its cells without
// needing the console's services.
#pragma once

namespace pf {

// 25 rows of 80 columns (40 in the narrow mode).
constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;
constexpr int NARROW_COLUMNS = 40;

}  // namespace pf
