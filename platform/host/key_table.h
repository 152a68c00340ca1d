// The console's keys as every edition's host delivers them: the keys that
// type no character (function keys, cursor keys, Enter, Esc, Backspace, Tab)
// with their Shift, Ctrl and Alt forms, Alt with a key that types one, and
// typed characters. The terminal, the window and the page each name the
// host's keys their own way and look the console's key up here; the page's
// copy of the table is made from this one when the page is built.
#pragma once
#include <span>
#include <string_view>

namespace pf::host {

// What a host hands on in place of a console key.
constexpr int NO_KEY = -1;     // nothing the console would deliver
constexpr int INTERRUPT = -2;  // Ctrl-C: the player quits
constexpr int SUSPEND = -3;    // Ctrl-Z at a terminal: the game stops, to go on with fg

// Modifiers held with a key, as bits.
constexpr unsigned SHIFT = 1, CTRL = 2, ALT = 4;
constexpr unsigned ALL_MODIFIERS = SHIFT | CTRL | ALT;

// A form a modifier does not change: the key gives what it gives without it.
constexpr int AS_PLAIN = -4;

struct NamedKey {
  std::string_view name;  // as browsers name it (KeyboardEvent.key): "ArrowUp", "F1", "Enter"
  int plain;              // a byte, or EXTENDED + scan code
  int shift = AS_PLAIN, ctrl = AS_PLAIN, alt = AS_PLAIN;
  unsigned none_with = 0;  // modifiers that, held together, give no console key
};

// Every key that types no character.
std::span<const NamedKey> named_keys();
// The key of that name, or null.
const NamedKey* find_named_key(std::string_view name);

// The console key of key with modifiers held, or NO_KEY. Of the modifiers
// held that have a form of their own, Ctrl's wins, then Shift's, then Alt's.
int key_with(const NamedKey& key, unsigned modifiers);
// The same by the key's name; NO_KEY for a name not in the table.
int named_key(std::string_view name, unsigned modifiers);

// Alt with a typed character: EXTENDED + its scan code, or NO_KEY. Letters
// count in either case; the control characters are the keys that type them
// (Backspace, Tab, Enter), as a terminal sends Alt with them.
int alt_key(char32_t ch);

// A typed character (Unicode) as a console key: the control codes as the
// console's keyboard types them (Ctrl-C is INTERRUPT), the code page's
// characters as its bytes; NO_KEY for a character it lacks.
int typed_key(char32_t ch);

}  // namespace pf::host
