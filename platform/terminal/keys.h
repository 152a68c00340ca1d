// Terminal input as console keys: typed characters, the keys curses names
// (function keys, arrows, keypad) and the escape sequences it leaves
// undecoded become a byte, EXTENDED + scan code, or nothing, as the host's key
// table (platform/host/key_table.h) has them. No curses here.
#pragma once
#include <string_view>
#include <vector>

#include "platform/host/key_table.h"

namespace pf::term {

// A key by the name curses gives it ("KEY_UP", "KEY_F(13)", "kLFT5"), or
// host::NO_KEY.
int decode_named_key(std::string_view name);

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
// Esc on its own is the Esc key. Ctrl-C is host::INTERRUPT, and Ctrl-Z
// host::SUSPEND: the terminal is raw, so its suspend key comes in as a
// character.
void decode_burst(const std::vector<Read>& reads, std::vector<int>* keys);

}  // namespace pf::term
