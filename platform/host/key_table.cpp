#include "platform/host/key_table.h"

#include "platform/backend.h"
#include "platform/console_look.h"
#include "platform/keyboard.h"

namespace pf::host {

namespace {

constexpr int ext(int scan) { return EXTENDED + scan; }

// Alt-Backspace, which the Backspace key and a terminal's Esc with Backspace share.
constexpr int SCAN_ALT_BACKSPACE = 14;

// F1..F12 have a form with Shift, Ctrl and Alt each, none with Ctrl and
// Shift; the cursor keys one with Ctrl and one with Alt (Shift changes
// nothing), none with Ctrl and Alt.
constexpr unsigned F_NONE = CTRL | SHIFT;
constexpr unsigned CURSOR_NONE = CTRL | ALT;

constexpr NamedKey NAMED[] = {
    // name, plain, shift, ctrl, alt, no key with
    {"F1", ext(SCAN_F1), ext(84), ext(94), ext(104), F_NONE},
    {"F2", ext(60), ext(85), ext(95), ext(105), F_NONE},
    {"F3", ext(61), ext(86), ext(96), ext(106), F_NONE},
    {"F4", ext(62), ext(87), ext(97), ext(107), F_NONE},
    {"F5", ext(63), ext(88), ext(98), ext(108), F_NONE},
    {"F6", ext(64), ext(89), ext(99), ext(109), F_NONE},
    {"F7", ext(65), ext(90), ext(100), ext(110), F_NONE},
    {"F8", ext(66), ext(91), ext(101), ext(111), F_NONE},
    {"F9", ext(67), ext(92), ext(102), ext(112), F_NONE},
    {"F10", ext(SCAN_F10), ext(93), ext(103), ext(113), F_NONE},
    {"F11", ext(SCAN_F11), ext(135), ext(137), ext(139), F_NONE},
    {"F12", ext(SCAN_F12), ext(136), ext(138), ext(140), F_NONE},
    {"ArrowUp", ext(SCAN_UP), AS_PLAIN, ext(141), ext(152), CURSOR_NONE},
    {"ArrowDown", ext(SCAN_DOWN), AS_PLAIN, ext(145), ext(160), CURSOR_NONE},
    {"ArrowLeft", ext(SCAN_LEFT), AS_PLAIN, ext(115), ext(155), CURSOR_NONE},
    {"ArrowRight", ext(SCAN_RIGHT), AS_PLAIN, ext(116), ext(157), CURSOR_NONE},
    {"Home", ext(SCAN_HOME), AS_PLAIN, ext(119), ext(151), CURSOR_NONE},
    {"End", ext(SCAN_END), AS_PLAIN, ext(117), ext(159), CURSOR_NONE},
    {"PageUp", ext(SCAN_PGUP), AS_PLAIN, ext(132), ext(153), CURSOR_NONE},
    {"PageDown", ext(SCAN_PGDN), AS_PLAIN, ext(118), ext(161), CURSOR_NONE},
    {"Insert", ext(SCAN_INS), AS_PLAIN, ext(146), ext(162), CURSOR_NONE},
    {"Delete", ext(SCAN_DEL), AS_PLAIN, ext(147), ext(163), CURSOR_NONE},
    {"Enter", 13},
    {"Escape", 27},
    {"Backspace", 8, AS_PLAIN, AS_PLAIN, ext(SCAN_ALT_BACKSPACE)},
    {"Tab", 9, ext(15)},
};

}  // namespace

std::span<const NamedKey> named_keys() { return NAMED; }

const NamedKey* find_named_key(std::string_view name) {
  for (const NamedKey& k : NAMED)
    if (k.name == name) return &k;
  return nullptr;
}

int key_with(const NamedKey& key, unsigned modifiers) {
  if (key.none_with != 0 && (modifiers & key.none_with) == key.none_with) return NO_KEY;
  if ((modifiers & CTRL) && key.ctrl != AS_PLAIN) return key.ctrl;
  if ((modifiers & SHIFT) && key.shift != AS_PLAIN) return key.shift;
  if ((modifiers & ALT) && key.alt != AS_PLAIN) return key.alt;
  return key.plain;
}

int named_key(std::string_view name, unsigned modifiers) {
  const NamedKey* key = find_named_key(name);
  return key ? key_with(*key, modifiers) : NO_KEY;
}

int alt_key(char32_t ch) {
  // The rows of the main block as the console numbers them.
  static constexpr std::string_view ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", "123456789"};
  static constexpr int FIRST[] = {16, 30, 44, 120};
  struct Single {
    char32_t ch;
    int scan;
  };
  static constexpr Single OTHERS[] = {
      {'0', 129},
      {'-', 130},
      {'=', 131},
      {'[', 26},
      {']', 27},
      {';', 39},
      {'\'', 40},
      {'`', 41},
      {'\\', 43},
      {',', 51},
      {'.', 52},
      {'/', 53},
      {8, SCAN_ALT_BACKSPACE},
      {127, SCAN_ALT_BACKSPACE},
      {9, 165},  // Alt-Tab
      {10, 28},  // Alt-Enter
      {13, 28},
  };
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  if (ch < 128)
    for (size_t r = 0; r < std::size(ROWS); ++r)
      if (const size_t at = ROWS[r].find(static_cast<char>(ch)); at != std::string_view::npos)
        return ext(FIRST[r] + static_cast<int>(at));
  for (const Single& s : OTHERS)
    if (s.ch == ch) return ext(s.scan);
  return NO_KEY;
}

int typed_key(char32_t ch) {
  switch (ch) {
    case 3:
      return INTERRUPT;
    case 0:
      return ext(3);  // Ctrl-@, as the console reports it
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
  const int byte = code_page_byte(ch);
  return byte < 0 ? NO_KEY : byte;
}

}  // namespace pf::host
