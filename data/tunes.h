// The note tables of the speaker: the bugle call and the two tunes.
#pragma once
#include "data/variable.h"

extern const RANGE_ARRAY<NOTERECORD, 1, 11> BUGLE;
extern const MUSIC_ARRAY_TYPE TITLE_SONG;  // what SONG holds at program start
extern const MUSIC_ARRAY_TYPE TOUCHDOWN_SONG;
