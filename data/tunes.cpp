#include "data/tunes.h"

// Filled in with the composed tunes.
const RANGE_ARRAY<NOTERECORD, 1, 11> BUGLE{};
const MUSIC_ARRAY_TYPE TITLE_SONG{};
const MUSIC_ARRAY_TYPE TOUCHDOWN_SONG{};
