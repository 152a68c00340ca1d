#include "platform/window/keys.h"

#include <string>
#include <string_view>

#include "platform/host/key_table.h"

namespace pf::win {

namespace {

using host::NO_KEY;

// Keys that type nothing, by the names of the host's key table.
struct Named {
  SDL_Keycode sym;
  std::string_view key;
};
constexpr Named NAMED[] = {
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F11, "F11"},
    {SDLK_F12, "F12"},
    {SDLK_UP, "ArrowUp"},
    {SDLK_DOWN, "ArrowDown"},
    {SDLK_LEFT, "ArrowLeft"},
    {SDLK_RIGHT, "ArrowRight"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_INSERT, "Insert"},
    {SDLK_DELETE, "Delete"},
};
// The keypad without Num Lock: the keys printed on it.
constexpr Named KEYPAD[] = {
    {SDLK_KP_8, "ArrowUp"},     {SDLK_KP_2, "ArrowDown"}, {SDLK_KP_4, "ArrowLeft"},
    {SDLK_KP_6, "ArrowRight"},  {SDLK_KP_7, "Home"},      {SDLK_KP_1, "End"},
    {SDLK_KP_9, "PageUp"},      {SDLK_KP_3, "PageDown"},  {SDLK_KP_0, "Insert"},
    {SDLK_KP_PERIOD, "Delete"},
};

bool is_keypad(SDL_Keycode sym) { return sym >= SDLK_KP_1 && sym <= SDLK_KP_PERIOD; }

// Right Alt is AltGr on most layouts, a way to type characters: only the left
// one is taken as Alt.
bool alt(uint16_t mod) { return mod & KMOD_LALT; }
bool ctrl(uint16_t mod) { return mod & KMOD_CTRL; }
bool shift(uint16_t mod) { return mod & KMOD_SHIFT; }

unsigned modifiers(uint16_t mod) {
  return (shift(mod) ? host::SHIFT : 0) | (ctrl(mod) ? host::CTRL : 0) | (alt(mod) ? host::ALT : 0);
}

// A key that types nothing, or NO_KEY.
int untyped_key(SDL_Keycode sym, uint16_t mod) {
  for (const Named& k : NAMED)
    if (k.sym == sym) return host::named_key(k.key, modifiers(mod));
  // With Num Lock the keypad types its digits and point.
  if (!is_keypad(sym) || (mod & KMOD_NUM)) return NO_KEY;
  for (const Named& k : KEYPAD)
    if (k.sym == sym) return host::named_key(k.key, modifiers(mod));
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
      key = host::alt_key(static_cast<char32_t>(sym));
    } else if (sym >= 'a' && sym <= 'z') {
      key = host::typed_key(static_cast<char32_t>(sym - 'a' + 1));  // Ctrl-C: INTERRUPT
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
    const int key = host::typed_key(ch);
    if (key != NO_KEY) keys->push_back(key);
  }
}

}  // namespace pf::win
