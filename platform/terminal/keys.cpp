#include "platform/terminal/keys.h"

#include <charconv>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/terminal/cells.h"

namespace pf::term {

namespace {

constexpr int extended(int scan) { return EXTENDED + scan; }
constexpr char32_t ESC = 27;
constexpr char32_t CTRL_Z = 26;

// F1..F12 alone, with Shift, with Ctrl and with Alt, as terminals number them
// (F13..F24 shifted, F25..F36 with Ctrl, F49..F60 with Alt; Ctrl with Shift,
// F37..F48, has no console key).
int function_key(int n) {
  static constexpr int F1_TO_F10[5] = {SCAN_F1, 84, 94, -1, 104};
  static constexpr int F11_F12[5] = {SCAN_F11, 135, 137, -1, 139};
  if (n < 1 || n > 60) return NO_KEY;
  const int group = (n - 1) / 12, k = (n - 1) % 12;
  if (F1_TO_F10[group] < 0) return NO_KEY;
  return extended(k < 10 ? F1_TO_F10[group] + k : F11_F12[group] + (k - 10));
}

struct Named {
  std::string_view name;
  int key;
};

// Shifted and keypad forms give the same keys as the plain ones.
constexpr Named NAMED[] = {
    {"KEY_UP", extended(SCAN_UP)},
    {"KEY_SR", extended(SCAN_UP)},
    {"ka2", extended(SCAN_UP)},
    {"KEY_DOWN", extended(SCAN_DOWN)},
    {"KEY_SF", extended(SCAN_DOWN)},
    {"kc2", extended(SCAN_DOWN)},
    {"KEY_LEFT", extended(SCAN_LEFT)},
    {"KEY_SLEFT", extended(SCAN_LEFT)},
    {"kb1", extended(SCAN_LEFT)},
    {"KEY_RIGHT", extended(SCAN_RIGHT)},
    {"KEY_SRIGHT", extended(SCAN_RIGHT)},
    {"kb3", extended(SCAN_RIGHT)},
    {"KEY_HOME", extended(SCAN_HOME)},
    {"KEY_A1", extended(SCAN_HOME)},
    {"KEY_FIND", extended(SCAN_HOME)},
    {"KEY_SHOME", extended(SCAN_HOME)},
    {"KEY_END", extended(SCAN_END)},
    {"KEY_C1", extended(SCAN_END)},
    {"KEY_SELECT", extended(SCAN_END)},
    {"KEY_SEND", extended(SCAN_END)},
    {"KEY_PPAGE", extended(SCAN_PGUP)},
    {"KEY_A3", extended(SCAN_PGUP)},
    {"KEY_SPREVIOUS", extended(SCAN_PGUP)},
    {"KEY_NPAGE", extended(SCAN_PGDN)},
    {"KEY_C3", extended(SCAN_PGDN)},
    {"KEY_SNEXT", extended(SCAN_PGDN)},
    {"KEY_IC", extended(SCAN_INS)},
    {"KEY_SIC", extended(SCAN_INS)},
    {"KEY_DC", extended(SCAN_DEL)},
    {"KEY_SDC", extended(SCAN_DEL)},
    {"KEY_BACKSPACE", 8},
    {"KEY_ENTER", 13},
    {"KEY_BTAB", extended(15)},
    {"kpADD", '+'},
    {"kpSUB", '-'},
    {"kpMUL", '*'},
    {"kpDIV", '/'},
    {"kpDOT", '.'},
    {"kpCMA", ','},
    {"kpZRO", '0'},
};

// Cursor keys with a modifier, named k<KEY><m> by terminals of the xterm
// kind (m: 2 Shift, 3 Alt, 4 Alt+Shift, 5 Ctrl, 6 Ctrl+Shift), and their
// scan codes plain, with Ctrl and with Alt.
struct Modified {
  std::string_view base;
  int plain, ctrl, alt;
};
constexpr Modified MODIFIED[] = {
    {"UP", SCAN_UP, 141, 152},     {"DN", SCAN_DOWN, 145, 160},  {"LFT", SCAN_LEFT, 115, 155},
    {"RIT", SCAN_RIGHT, 116, 157}, {"HOM", SCAN_HOME, 119, 151}, {"END", SCAN_END, 117, 159},
    {"PRV", SCAN_PGUP, 132, 153},  {"NXT", SCAN_PGDN, 118, 161}, {"IC", SCAN_INS, 146, 162},
    {"DC", SCAN_DEL, 147, 163},
};

int modified_key(std::string_view name) {
  if (name.size() < 3 || name[0] != 'k') return NO_KEY;
  const char m = name.back();
  const std::string_view base = name.substr(1, name.size() - 2);
  for (const Modified& k : MODIFIED) {
    if (k.base != base) continue;
    switch (m) {
      case '2':
        return extended(k.plain);
      case '3':
      case '4':
        return extended(k.alt);
      case '5':
      case '6':
        return extended(k.ctrl);
      default:
        return NO_KEY;  // Ctrl with Alt: the console has no such key
    }
  }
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

// Scan codes of Alt with a letter or a key of the main block, as the
// console reports them.
int alt_scan(char32_t ch) {
  static constexpr std::string_view ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int FIRST[] = {16, 30, 44};
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  if (ch >= 'a' && ch <= 'z')
    for (int r = 0; r < 3; ++r)
      if (const size_t at = ROWS[r].find(static_cast<char>(ch)); at != std::string_view::npos)
        return FIRST[r] + static_cast<int>(at);
  if (ch >= '1' && ch <= '9') return 120 + static_cast<int>(ch - '1');
  switch (ch) {
    case '0':
      return 129;
    case '-':
      return 130;
    case '=':
      return 131;
    case '[':
      return 26;
    case ']':
      return 27;
    case ';':
      return 39;
    case '\'':
      return 40;
    case '`':
      return 41;
    case '\\':
      return 43;
    case ',':
      return 51;
    case '.':
      return 52;
    case '/':
      return 53;
    case 8:
    case 127:
      return 14;  // Alt-Backspace
    case 9:
      return 165;  // Alt-Tab
    case 10:
    case 13:
      return 28;  // Alt-Enter
    default:
      return -1;
  }
}

bool csi_final(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

// A character typed at the terminal. Ctrl-Z stops the game rather than
// reaching it, wherever it is typed, as it would at a terminal not in raw mode.
int typed_key(char32_t ch) { return ch == CTRL_Z ? SUSPEND : decode_char(ch); }

}  // namespace

int decode_char(char32_t ch) {
  switch (ch) {
    case 3:
      return INTERRUPT;
    case 0:
      return extended(3);  // Ctrl-@, as the console reports it
    case 10:
    case 13:
      return 13;
    case 8:
    case 127:
      return 8;
    default:
      break;
  }
  if (ch < 128) return static_cast<int>(ch);
  const int byte = cp437_of(ch);
  return byte < 0 ? NO_KEY : byte;
}

int decode_named_key(std::string_view name) {
  if (const int n = function_number(name)) return function_key(n);
  for (const Named& k : NAMED)
    if (k.name == name) return k.key;
  return modified_key(name);
}

int alt_key(char32_t ch) {
  const int scan = alt_scan(ch);
  return scan < 0 ? NO_KEY : extended(scan);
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
    const int key = alt_key(next);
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
