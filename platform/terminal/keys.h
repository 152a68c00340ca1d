// Terminal input as console keys: typed characters, the keys curses names
// (function keys, arrows, keypad) and the escape sequences it leaves
// undecoded become a byte, EXTENDED + scan code, or nothing. No curses here.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace pf::term {

constexpr int NO_KEY = -1;     // nothing the console would deliver
constexpr int INTERRUPT = -2;  // Ctrl-C: the player quits
constexpr int SUSPEND = -3;    // Ctrl-Z: the player stops the game, to go on with fg

// A typed character (Unicode) as a console key.
int decode_char(char32_t ch);
// A key by the name curses gives it ("KEY_UP", "KEY_F(13)", "kLFT5").
int decode_named_key(std::string_view name);
// Alt held with a typed character: EXTENDED + its scan code, or NO_KEY.
int alt_key(char32_t ch);

// One read of the terminal: a typed character, or a named key already decoded.
struct Read {
  bool is_char;
  char32_t ch;  // when is_char
  int key;      // otherwise: decode_named_key()
};

// Decodes one burst of reads (all the terminal had at once) into keys,
// appended to keys. Curses has already waited for the rest of an escape
// sequence when it hands over Esc, so within a burst Esc followed by '[' or
// 'O' is a sequence it did not know (swallowed whole, so that no letter of it
// reaches the game), Esc and a character is that character with Alt, and an
// Esc on its own is the Esc key. Ctrl-Z is SUSPEND: the terminal is raw, so
// its suspend key comes in as a character.
void decode_burst(const std::vector<Read>& reads, std::vector<int>* keys);

}  // namespace pf::term
