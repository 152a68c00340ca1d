// The console page's cells as the characters they show, and which of them
// are text: what the screen reader's view and the taps on menu lines read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console_look.h"
#include "platform/screen_size.h"

namespace pf {

// The page's 25 rows of columns cells (character and attribute bytes) as
// Unicode characters, a string a row.
inline std::vector<std::u32string> page_rows(const uint8_t* page, int columns) {
  std::vector<std::u32string> rows(SCREEN_ROWS);
  for (int r = 0; r < SCREEN_ROWS; ++r)
    for (int c = 0; c < columns; ++c) rows[r] += code_page_char(page[(r * columns + c) * 2]);
  return rows;
}

// Text a reader would see: plain ASCII and the code page's letters; the
// rest (box and block drawing, arrows, shading, the field's marks) counts
// as a blank.
inline bool is_told(char32_t c) {
  if (c > 32 && c < 127) return true;
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

inline bool is_letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F);
}

}  // namespace pf
