#include "data/tunes.h"

namespace {

// Pitches in Hz (equal temperament, rounded) and lengths in ms: a sixteenth
// is 55 ms, so a quarter note is 220 ms.
constexpr int16_t C5 = 523, D5 = 587, E5 = 659, F5 = 698, FS5 = 740, G5 = 784, A5 = 880, B5 = 988,
                  C6 = 1046, D6 = 1175;
constexpr int16_t SX = 55, EI = 110, QU = 220, DQ = 330;
constexpr int16_t REST = 0;
constexpr NOTERECORD END{{0, 0}};

constexpr NOTERECORD N(int16_t hz, int16_t ms) { return NOTERECORD{{hz, ms}}; }

}  // namespace

// A bugle call: up the major chord and home again.
const RANGE_ARRAY<NOTERECORD, 1, 11> BUGLE{{
    N(880, 120),
    N(1046, 60),
    N(1319, 60),
    N(1568, 120),
    N(1319, 120),  //
    N(1568, 120),
    N(1319, 120),
    N(1046, 120),
    N(784, 120),
    N(1046, 480),
    END,
}};

// The title tune: a march in C major, a two-note pickup and twelve bars, with a
// breath before the last four bars, which restate the opening and climb to a
// high C.
const MUSIC_ARRAY_TYPE TITLE_SONG{{
    // pickup
    N(E5, SX),
    N(F5, SX),
    // bars 1-4: the call
    N(G5, QU),
    N(G5, EI),
    N(A5, EI),
    N(G5, EI),
    N(E5, EI),
    N(C5, QU),  //
    N(D5, EI),
    N(E5, EI),
    N(F5, EI),
    N(D5, EI),
    N(G5, DQ),
    N(E5, SX),
    N(F5, SX),  //
    N(G5, QU),
    N(G5, EI),
    N(A5, EI),
    N(G5, EI),
    N(E5, EI),
    N(C6, QU),  //
    N(B5, EI),
    N(C6, EI),
    N(D6, EI),
    N(B5, EI),
    N(G5, DQ),
    N(G5, SX),
    N(G5, SX),  //
    // bars 5-8: the answer, rising to the top of the range
    N(F5, QU),
    N(A5, QU),
    N(C6, DQ),
    N(A5, EI),  //
    N(G5, QU),
    N(E5, EI),
    N(G5, EI),
    N(C6, DQ),
    N(G5, SX),
    N(G5, SX),  //
    N(A5, EI),
    N(A5, EI),
    N(B5, EI),
    N(C6, EI),
    N(D6, QU),
    N(C6, EI),
    N(B5, EI),  //
    N(C6, DQ),
    N(G5, QU),
    N(C6, QU),
    N(REST, EI),  //
    // bars 9-12: the call again, broadening to the close
    N(G5, QU),
    N(G5, EI),
    N(A5, EI),
    N(G5, EI),
    N(E5, EI),
    N(C6, QU),  //
    N(D6, DQ),
    N(C6, EI),
    N(B5, QU),
    N(G5, QU),  //
    N(A5, QU),
    N(B5, QU),
    N(C6, EI),
    N(D6, DQ),  //
    N(E5, QU),
    N(G5, QU),
    N(C6, DQ),  //
    END,
}};

// The touchdown tune: a quick D major fight song that ends on the "charge"
// arpeggio.
const MUSIC_ARRAY_TYPE TOUCHDOWN_SONG{{
    N(A5, EI),  N(A5, EI),  N(FS5, EI), N(A5, EI),  N(B5, EI), N(A5, EI),  N(FS5, EI),
    N(D5, EI),                                                                         //
    N(E5, EI),  N(FS5, EI), N(G5, EI),  N(E5, EI),  N(A5, DQ), N(FS5, SX), N(G5, SX),  //
    N(A5, EI),  N(A5, EI),  N(FS5, EI), N(A5, EI),  N(D6, QU), N(B5, EI),  N(A5, EI),  //
    N(G5, EI),  N(FS5, EI), N(E5, EI),  N(FS5, EI), N(D5, DQ), N(D5, SX),  N(E5, SX),  //
    N(FS5, EI), N(G5, EI),  N(A5, EI),  N(B5, EI),  N(A5, EI), N(FS5, EI), N(D6, QU),  //
    N(D5, EI),  N(FS5, EI), N(A5, EI),  N(D6, QU),  N(A5, SX), N(D6, DQ),              //
    END,
}};
