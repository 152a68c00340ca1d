// Window keys as the console codes the terminal delivers for the same keys:
// each case is one key going down and the text it types, if any.
#include <gtest/gtest.h>

#ifdef GRIDVANE_NO_SDL
TEST(WindowKeys, NeedSdl) { GTEST_SKIP() << "no window edition in this build"; }
#else
#include <vector>

#include "platform/backend.h"
#include "platform/host/key_table.h"
#include "platform/window/keys.h"

namespace {

constexpr int ext(int scan) { return pf::EXTENDED + scan; }

// One row of the table: sym and mod go to key_down, then text, unless null, goes to the translator
// as typed text. An empty keys list means that the press must produce nothing at all.
struct Case {
  const char* name;
  SDL_Keycode sym;
  uint16_t mod;
  const char* text;  // what SDL types after the key, or null
  std::vector<int> keys;
};

const Case CASES[] = {
    {"letter", SDLK_a, KMOD_NONE, "a", {'a'}},
    {"shifted letter", SDLK_a, KMOD_LSHIFT, "A", {'A'}},
    {"digit", SDLK_7, KMOD_NONE, "7", {'7'}},
    {"plus", SDLK_EQUALS, KMOD_LSHIFT, "+", {'+'}},
    {"keypad plus", SDLK_KP_PLUS, KMOD_NUM, "+", {'+'}},
    {"keypad minus", SDLK_KP_MINUS, KMOD_NONE, "-", {'-'}},
    {"keypad digit with Num Lock", SDLK_KP_8, KMOD_NUM, "8", {'8'}},
    {"keypad up without Num Lock", SDLK_KP_8, KMOD_NONE, nullptr, {ext(72)}},
    {"accented letter", SDLK_e, KMOD_NONE, "\xC3\xA9", {0x82}},
    {"character the code page lacks", SDLK_e, KMOD_NONE, "\xE2\x82\xAC", {}},
    {"Enter", SDLK_RETURN, KMOD_NONE, nullptr, {13}},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, nullptr, {13}},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, nullptr, {27}},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, nullptr, {8}},
    {"Alt-Backspace", SDLK_BACKSPACE, KMOD_LALT, nullptr, {ext(14)}},
    {"Tab", SDLK_TAB, KMOD_NONE, "\t", {9}},
    {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, nullptr, {ext(15)}},
    {"F1", SDLK_F1, KMOD_NONE, nullptr, {ext(59)}},
    {"F10", SDLK_F10, KMOD_NONE, nullptr, {ext(68)}},
    {"F12", SDLK_F12, KMOD_NONE, nullptr, {ext(134)}},
    {"Shift-F1", SDLK_F1, KMOD_RSHIFT, nullptr, {ext(84)}},
    {"Ctrl-F2", SDLK_F2, KMOD_LCTRL, nullptr, {ext(95)}},
    {"Alt-F3", SDLK_F3, KMOD_LALT, nullptr, {ext(106)}},
    {"AltGr-F3 is F3", SDLK_F3, KMOD_RALT, nullptr, {ext(61)}},
    {"Ctrl-Shift-F1", SDLK_F1, KMOD_LCTRL | KMOD_LSHIFT, nullptr, {}},
    {"Up", SDLK_UP, KMOD_NONE, nullptr, {ext(72)}},
    {"Down", SDLK_DOWN, KMOD_NONE, nullptr, {ext(80)}},
    {"Left", SDLK_LEFT, KMOD_NONE, nullptr, {ext(75)}},
    {"Right", SDLK_RIGHT, KMOD_NONE, nullptr, {ext(77)}},
    {"Shift-Up", SDLK_UP, KMOD_LSHIFT, nullptr, {ext(72)}},
    {"Ctrl-Left", SDLK_LEFT, KMOD_RCTRL, nullptr, {ext(115)}},
    {"Alt-Down", SDLK_DOWN, KMOD_LALT, nullptr, {ext(160)}},
    {"Ctrl-Alt-Up", SDLK_UP, KMOD_LCTRL | KMOD_LALT, nullptr, {}},
    {"keypad Home without Num Lock", SDLK_KP_7, KMOD_NONE, nullptr, {ext(71)}},
    {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, nullptr, {ext(81)}},
    {"Delete", SDLK_DELETE, KMOD_NONE, nullptr, {ext(83)}},
    {"Ctrl-A", SDLK_a, KMOD_LCTRL, nullptr, {1}},
    {"Ctrl-J is Enter", SDLK_j, KMOD_LCTRL, nullptr, {13}},
    {"Ctrl-C", SDLK_c, KMOD_LCTRL, nullptr, {pf::host::INTERRUPT}},
    {"Alt-X types nothing more", SDLK_x, KMOD_LALT, "x", {ext(45)}},
    {"Alt-1", SDLK_1, KMOD_LALT, "1", {ext(120)}},
    {"AltGr types its character", SDLK_q, KMOD_RALT, "@", {'@'}},
    {"Ctrl-Alt with a letter", SDLK_d, KMOD_LCTRL | KMOD_LALT, nullptr, {}},
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, nullptr, {}},
};

TEST(WindowKeys, GiveTheTerminalsKeyCodes) {
  for (const Case& c : CASES) {
    // The translator remembers an Alt key between calls, so each row gets a new one; otherwise
    // Alt-X could affect the row after it.
    pf::win::KeyTranslator translator;
    std::vector<int> keys;
    // The key goes in before its text, since key_down settles whether that text is to be
    // swallowed.
    translator.key_down(c.sym, c.mod, &keys);
    if (c.text) translator.text(c.text, &keys);
    EXPECT_EQ(keys, c.keys) << c.name;
  }
}

// A key taken with Alt swallows its own text only, not what is typed next.
TEST(WindowKeys, TextAfterAnAltKeyIsTyped) {
  pf::win::KeyTranslator translator;
  std::vector<int> keys;
  translator.key_down(SDLK_x, KMOD_LALT, &keys);
  // No text came for the Alt-X above, so this next key has to end the swallowing, or the y would
  // be lost.
  translator.key_down(SDLK_y, KMOD_NONE, &keys);
  translator.text("y", &keys);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(keys, (std::vector<int>{ext(45), 'y'}));
}

}  // namespace
#endif
