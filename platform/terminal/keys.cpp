#include "platform/terminal/keys.h"

#include <charconv>

namespace pf::term {

namespace {

using host::ALT;
using host::CTRL;
using host::NO_KEY;
using host::SHIFT;

constexpr char32_t ESC = 27;
constexpr char32_t CTRL_Z = 26;

// The keys curses names, as the table's keys with the modifiers the names
// stand for. The keypad's and the shifted forms are the same keys.
struct CursesName {
  std::string_view curses;
  std::string_view key;
  unsigned modifiers;
};
constexpr CursesName CURSES_NAMES[] = {
    {"KEY_UP", "ArrowUp", 0},
    {"KEY_SR", "ArrowUp", SHIFT},
    {"ka2", "ArrowUp", 0},
    {"KEY_DOWN", "ArrowDown", 0},
    {"KEY_SF", "ArrowDown", SHIFT},
    {"kc2", "ArrowDown", 0},
    {"KEY_LEFT", "ArrowLeft", 0},
    {"KEY_SLEFT", "ArrowLeft", SHIFT},
    {"kb1", "ArrowLeft", 0},
    {"KEY_RIGHT", "ArrowRight", 0},
    {"KEY_SRIGHT", "ArrowRight", SHIFT},
    {"kb3", "ArrowRight", 0},
    {"KEY_HOME", "Home", 0},
    {"KEY_A1", "Home", 0},
    {"KEY_FIND", "Home", 0},
    {"KEY_SHOME", "Home", SHIFT},
    {"KEY_END", "End", 0},
    {"KEY_C1", "End", 0},
    {"KEY_SELECT", "End", 0},
    {"KEY_SEND", "End", SHIFT},
    {"KEY_PPAGE", "PageUp", 0},
    {"KEY_A3", "PageUp", 0},
    {"KEY_SPREVIOUS", "PageUp", SHIFT},
    {"KEY_NPAGE", "PageDown", 0},
    {"KEY_C3", "PageDown", 0},
    {"KEY_SNEXT", "PageDown", SHIFT},
    {"KEY_IC", "Insert", 0},
    {"KEY_SIC", "Insert", SHIFT},
    {"KEY_DC", "Delete", 0},
    {"KEY_SDC", "Delete", SHIFT},
    {"KEY_BACKSPACE", "Backspace", 0},
    {"KEY_ENTER", "Enter", 0},
    {"KEY_BTAB", "Tab", SHIFT},
};

// The keypad's operators and its 0, which type their characters.
struct KeypadChar {
  std::string_view curses;
  char ch;
};
constexpr KeypadChar KEYPAD_CHARS[] = {
    {"kpADD", '+'}, {"kpSUB", '-'}, {"kpMUL", '*'}, {"kpDIV", '/'},
    {"kpDOT", '.'}, {"kpCMA", ','}, {"kpZRO", '0'},
};

// Cursor keys with a modifier are named k<stem><m> by terminals of the xterm
// kind, m being 1 + Shift 1, Alt 2, Ctrl 4.
struct XtermStem {
  std::string_view stem;
  std::string_view key;
};
constexpr XtermStem XTERM_STEMS[] = {
    {"UP", "ArrowUp"}, {"DN", "ArrowDown"}, {"LFT", "ArrowLeft"}, {"RIT", "ArrowRight"},
    {"HOM", "Home"},   {"END", "End"},      {"PRV", "PageUp"},    {"NXT", "PageDown"},
    {"IC", "Insert"},  {"DC", "Delete"},
};

int modified_key(std::string_view name) {
  if (name.size() < 3 || name[0] != 'k') return NO_KEY;
  const char m = name.back();
  if (m < '2' || m > '8') return NO_KEY;
  const int bits = m - '1';
  const unsigned modifiers = (bits & 1 ? SHIFT : 0) | (bits & 2 ? ALT : 0) | (bits & 4 ? CTRL : 0);
  const std::string_view stem = name.substr(1, name.size() - 2);
  for (const XtermStem& k : XTERM_STEMS)
    if (k.stem == stem) return host::named_key(k.key, modifiers);
  return NO_KEY;
}

// "KEY_F(n)" -> n, or 0.
int function_number(std::string_view name) {
  constexpr std::string_view PREFIX = "KEY_F(";
  if (name.size() <= PREFIX.size() + 1 || name.substr(0, PREFIX.size()) != PREFIX ||
      name.back() != ')')
    return 0;
  const std::string_view digits = name.substr(PREFIX.size(), name.size() - PREFIX.size() - 1);
  int n = 0;
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (err != std::errc() || end != digits.data() + digits.size()) return 0;
  return n;
}

// Function key n as terminals number them: F1..F12 alone, F13..F24 with
// Shift, F25..F36 with Ctrl, F37..F48 with Ctrl and Shift, F49..F60 with Alt.
int function_key(int n) {
  static constexpr std::string_view NAMES[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                               "F7", "F8", "F9", "F10", "F11", "F12"};
  static constexpr unsigned GROUPS[] = {0, SHIFT, CTRL, CTRL | SHIFT, ALT};
  if (n < 1 || n > 60) return NO_KEY;
  return host::named_key(NAMES[(n - 1) % 12], GROUPS[(n - 1) / 12]);
}

bool csi_final(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

// A character typed at the terminal. Ctrl-Z stops the game rather than
// reaching it, wherever it is typed, as it would at a terminal not in raw mode.
int typed_key(char32_t ch) { return ch == CTRL_Z ? host::SUSPEND : host::typed_key(ch); }

}  // namespace

int decode_named_key(std::string_view name) {
  if (const int n = function_number(name)) return function_key(n);
  for (const CursesName& k : CURSES_NAMES)
    if (k.curses == name) return host::named_key(k.key, k.modifiers);
  for (const KeypadChar& k : KEYPAD_CHARS)
    if (k.curses == name) return host::typed_key(static_cast<char32_t>(k.ch));
  return modified_key(name);
}

void decode_burst(const std::vector<Read>& reads, std::vector<int>* keys) {
  auto char_at = [&](size_t i) { return i < reads.size() && reads[i].is_char; };
  for (size_t i = 0; i < reads.size(); ++i) {
    const Read& r = reads[i];
    if (!r.is_char) {
      if (r.key != NO_KEY) keys->push_back(r.key);
      continue;
    }
    if (r.ch != ESC || !char_at(i + 1) || reads[i + 1].ch == ESC) {
      // A plain character, an Esc on its own, or the first of two Escs.
      const int key = typed_key(r.ch);
      if (key != NO_KEY) keys->push_back(key);
      continue;
    }
    const char32_t next = reads[i + 1].ch;
    if (next == 'O' && char_at(i + 2)) {
      i += 2;  // Esc O and one character: an unknown keypad or function key
      continue;
    }
    if (next == '[' && char_at(i + 2)) {
      // Esc [ parameters and a final character; an Esc or a named key cuts
      // it short and is kept.
      size_t j = i + 2;
      while (char_at(j) && reads[j].ch != ESC && !csi_final(reads[j].ch)) ++j;
      i = char_at(j) && reads[j].ch != ESC ? j : j - 1;
      continue;
    }
    const int key = host::alt_key(next);
    if (key != NO_KEY) {
      keys->push_back(key);
    } else {
      keys->push_back(ESC);
      const int plain = typed_key(next);
      if (plain != NO_KEY) keys->push_back(plain);
    }
    ++i;
  }
}

}  // namespace pf::term
