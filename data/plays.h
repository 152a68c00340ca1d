// The offense's repertoire: the 34 plays, the formation pictures and the
// shifts for what the defense keys on.
#pragma once
#include "data/variable.h"

// The plays by number, as OPLAY holds them: rows 1..34 of PLAYOFFSETS, 0 for
// no play this cycle, and the option codes the player's keys give before the
// option read turns them into a run or a pass.
namespace play {
constexpr int16_t NONE = 0;
// Runs.
constexpr int16_t DIVE = 1;
constexpr int16_t QB_KEEP = 2;
constexpr int16_t DRAW = 3;
constexpr int16_t OFF_TACKLE = 4;
constexpr int16_t TRAP = 5;
constexpr int16_t COUNTER = 6;
constexpr int16_t END_RUN = 7;
constexpr int16_t PITCH_OUT = 8;
constexpr int16_t SWEEP = 9;
constexpr int16_t REVERSE = 10;
// Screens.
constexpr int16_t SCREEN = 11;
constexpr int16_t SHUTTLE = 12;
// Drop-back passes.
constexpr int16_t SLANT_PASS = 13;
constexpr int16_t HITCH_PASS = 14;
constexpr int16_t QUICK_OUT = 15;
constexpr int16_t FLARE_PASS = 16;
constexpr int16_t FLAT_PASS = 17;
constexpr int16_t DRAG_PASS = 18;
constexpr int16_t LOOK_IN_PASS = 19;
constexpr int16_t COMEBACK_PASS = 20;
constexpr int16_t HOOK_PASS = 21;
constexpr int16_t STOP_AND_GO = 22;
constexpr int16_t DOWN_AND_OUT = 23;
constexpr int16_t DOWN_AND_IN = 24;
constexpr int16_t BOMB = 25;
// Two-way option codes (empty rows of the table).
constexpr int16_t DIVE_OR_SLANT = 26;
constexpr int16_t OFF_TACKLE_OR_QUICK_OUT = 27;
constexpr int16_t PITCH_OUT_OR_FLAT = 28;
// Special plays and kicks.
constexpr int16_t QB_SNEAK = 29;
constexpr int16_t QB_FLOP = 30;
constexpr int16_t SAFETY = 31;
constexpr int16_t INCOMPLETE_PASS = 32;
constexpr int16_t PUNT = 33;
constexpr int16_t PLACE_KICK = 34;
// Option codes beyond the table.
constexpr int16_t TRIPLE_OPTION = 35;
constexpr int16_t WISHBONE_OPTION = 36;

// True when the play is first to last, both included.
constexpr bool between(int play, int16_t first, int16_t last) {
  return play >= first && play <= last;
}
}  // namespace play

// A row of PLAYOFFSETS: a play was called.
constexpr bool is_table_play(int play) { return play::between(play, play::DIVE, play::PLACE_KICK); }
// Dive to Reverse.
constexpr bool is_running_play(int play) { return play::between(play, play::DIVE, play::REVERSE); }
// Slant Pass to Bomb.
constexpr bool is_drop_back_pass(int play) {
  return play::between(play, play::SLANT_PASS, play::BOMB);
}
// Runs, screens and drop-back passes: the plays with a gain of their own.
constexpr bool is_run_or_pass(int play) { return play::between(play, play::DIVE, play::BOMB); }
constexpr bool is_kick_play(int play) { return play == play::PUNT || play == play::PLACE_KICK; }

// Indexed by OPLAY, 1..34.
extern const RANGE_ARRAY<OFFENSE_RECORD, 1, 34> PLAYOFFSETS;
// Lane 1..9 of each formation; bit 6 is a player one yard from the ball,
// bit 0 seven yards.
extern const RANGE_ARRAY<RANGE_ARRAY<uint8_t, 1, 9>, I, KR> FORMATIONS;
// [DEFENSE][run group C..E][band S..L], added to SHORT, MEDIUM, LONG.
extern const RANGE_ARRAY<RANGE_ARRAY<BANDS, C, E>, 0, 7> RUNSHIFTS;
// [DEFENSE][band S..L], added for plays 13 to 27.
extern const RANGE_ARRAY<BANDS, 0, 7> PASSSHIFTS;
