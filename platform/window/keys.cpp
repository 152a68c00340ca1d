#include "platform/window/keys.h"

#include <string>

#include "platform/terminal/keys.h"

namespace pf::win {

namespace {

using term::NO_KEY;

// Keys that type nothing, by the names curses gives them: the plain name and
// the stem of its forms with a modifier (k<stem><m>, as xterm names them).
struct Named {
  SDL_Keycode sym;
  const char* name;
  const char* stem;
};
constexpr Named NAV[] = {
    {SDLK_UP, "KEY_UP", "UP"},
    {SDLK_DOWN, "KEY_DOWN", "DN"},
    {SDLK_LEFT, "KEY_LEFT", "LFT"},
    {SDLK_RIGHT, "KEY_RIGHT", "RIT"},
    {SDLK_HOME, "KEY_HOME", "HOM"},
    {SDLK_END, "KEY_END", "END"},
    {SDLK_PAGEUP, "KEY_PPAGE", "PRV"},
    {SDLK_PAGEDOWN, "KEY_NPAGE", "NXT"},
    {SDLK_INSERT, "KEY_IC", "IC"},
    {SDLK_DELETE, "KEY_DC", "DC"},
    // The keypad without Num Lock: the keys printed on it.
    {SDLK_KP_8, "KEY_UP", "UP"},
    {SDLK_KP_2, "KEY_DOWN", "DN"},
    {SDLK_KP_4, "KEY_LEFT", "LFT"},
    {SDLK_KP_6, "KEY_RIGHT", "RIT"},
    {SDLK_KP_7, "KEY_HOME", "HOM"},
    {SDLK_KP_1, "KEY_END", "END"},
    {SDLK_KP_9, "KEY_PPAGE", "PRV"},
    {SDLK_KP_3, "KEY_NPAGE", "NXT"},
    {SDLK_KP_0, "KEY_IC", "IC"},
    {SDLK_KP_PERIOD, "KEY_DC", "DC"},
};

bool is_keypad(SDL_Keycode sym) { return sym >= SDLK_KP_1 && sym <= SDLK_KP_PERIOD; }

// Right Alt is AltGr on most layouts, a way to type characters: only the left
// one is taken as Alt.
bool alt(uint16_t mod) { return mod & KMOD_LALT; }
bool ctrl(uint16_t mod) { return mod & KMOD_CTRL; }
bool shift(uint16_t mod) { return mod & KMOD_SHIFT; }

int function_key(int n, uint16_t mod) {
  if (ctrl(mod) && shift(mod))
    n += 36;
  else if (shift(mod))
    n += 12;
  else if (ctrl(mod))
    n += 24;
  else if (alt(mod))
    n += 48;
  return term::decode_named_key("KEY_F(" + std::to_string(n) + ")");
}

int navigation_key(const Named& k, uint16_t mod) {
  if (ctrl(mod) && alt(mod)) return NO_KEY;
  const char* m = ctrl(mod) ? "5" : alt(mod) ? "3" : shift(mod) ? "2" : nullptr;
  if (!m) return term::decode_named_key(k.name);
  return term::decode_named_key(std::string("k") + k.stem + m);
}

// A key that types nothing, or NO_KEY.
int untyped_key(SDL_Keycode sym, uint16_t mod) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return alt(mod) ? term::alt_key(8) : 8;
    case SDLK_TAB:
      return shift(mod) ? term::decode_named_key("KEY_BTAB") : 9;
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return function_key(sym - SDLK_F1 + 1, mod);
  // With Num Lock the keypad types its digits and point.
  if (is_keypad(sym) && (mod & KMOD_NUM)) return NO_KEY;
  for (const Named& k : NAV)
    if (k.sym == sym) return navigation_key(k, mod);
  return NO_KEY;
}

// Decodes UTF-8 into code points; a broken sequence is dropped.
std::u32string code_points(const char* s) {
  std::u32string out;
  while (*s) {
    const auto lead = static_cast<unsigned char>(*s++);
    int more = lead < 0x80         ? 0
               : (lead >> 5) == 6  ? 1
               : (lead >> 4) == 14 ? 2
               : (lead >> 3) == 30 ? 3
                                   : -1;
    if (more < 0) continue;
    char32_t ch = more == 0 ? lead : lead & (0x3F >> more);
    for (; more > 0; --more, ++s) {
      const auto next = static_cast<unsigned char>(*s);
      if ((next & 0xC0) != 0x80) break;
      ch = ch << 6 | (next & 0x3F);
    }
    if (more == 0) out.push_back(ch);
  }
  return out;
}

}  // namespace

void KeyTranslator::key_down(SDL_Keycode sym, uint16_t mod, std::vector<int>* keys) {
  text_taken_ = false;
  int key = untyped_key(sym, mod);
  if (key == NO_KEY && sym >= 32 && sym < 127 && (ctrl(mod) || alt(mod))) {
    // Ctrl or Alt with a key of the main block: its text (if any) is not typed.
    text_taken_ = true;
    if (ctrl(mod) && alt(mod)) return;  // no such console key
    if (alt(mod)) {
      key = term::alt_key(static_cast<char32_t>(sym));
    } else if (sym >= 'a' && sym <= 'z') {
      key = term::decode_char(static_cast<char32_t>(sym - 'a' + 1));  // Ctrl-C: INTERRUPT
    } else if (sym == '[' || sym == '\\' || sym == ']') {
      key = sym - '[' + 27;  // Esc and the two control codes after it
    }
  }
  if (key != NO_KEY) keys->push_back(key);
}

void KeyTranslator::text(const char* utf8, std::vector<int>* keys) {
  if (text_taken_) {
    text_taken_ = false;
    return;
  }
  for (const char32_t ch : code_points(utf8)) {
    if (ch < 32 || ch == 127) continue;  // the keys that type these came as key presses
    const int key = term::decode_char(ch);
    if (key != NO_KEY) keys->push_back(key);
  }
}

}  // namespace pf::win
