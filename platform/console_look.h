// How the console looks, shared by every backend so that the terminal, the
// window and the page can never disagree: the code page as Unicode and the
// sixteen colours.
#pragma once
#include <cstdint>

namespace pf {

// The Unicode character the console shows for a byte of its code page; the
// control codes show their glyphs, and byte 0 shows as a blank.
char32_t code_page_char(uint8_t code);
// The byte of the code page that shows ch, 128 and up, or -1 when none does.
int code_page_byte(char32_t ch);

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Console colours 0..15 (black, blue, green, cyan, red, magenta, brown, light
// grey, then their bright forms) as the console showed them, and the entry of
// the 256-colour table nearest to each, for terminals that have no other.
Rgb console_rgb(int console_color);
int xterm_256_index(int console_color);

}  // namespace pf
