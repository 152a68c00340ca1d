// The keyboard: plain keys arrive as their byte; an extended key (function,
// arrow, Home, ...) arrives as 0 and then its scan code on the next read.
#pragma once
#include <cstdint>

namespace pf {

// Scan codes of the extended keys the terminal can deliver.
enum Scan : uint8_t {
  SCAN_F1 = 59,
  SCAN_F10 = 68,
  SCAN_F11 = 133,
  SCAN_F12 = 134,
  SCAN_HOME = 71,
  SCAN_UP = 72,
  SCAN_PGUP = 73,
  SCAN_LEFT = 75,
  SCAN_RIGHT = 77,
  SCAN_END = 79,
  SCAN_DOWN = 80,
  SCAN_PGDN = 81,
  SCAN_INS = 82,
  SCAN_DEL = 83,
};

// True when a key (or the second half of an extended key) is waiting. Never blocks.
bool key_pressed();
// Waits for a key and returns it (0, then the scan code, for an extended key).
uint8_t read_key();

struct TypedNumber {
  enum Kind { NUMBER, EMPTY, INVALID } kind;
  long value;
};
// Reads a line typed at the cursor with echo and Backspace editing, ended by
// Enter (echoed as a new line), and takes a whole number from its start. The caller decides what an
// empty or invalid line means.
TypedNumber read_number_line();

}  // namespace pf
