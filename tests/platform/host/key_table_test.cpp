// The console keys every edition reads from one table: the keys that type
// nothing with their modifiers, Alt with a character, and typed characters.
#include "platform/host/key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/backend.h"

namespace {

using pf::EXTENDED;
using pf::host::ALT;
using pf::host::CTRL;
using pf::host::INTERRUPT;
using pf::host::NO_KEY;
using pf::host::SHIFT;

constexpr int ext(int scan) { return EXTENDED + scan; }

TEST(KeyTable, NamedKeysWithModifiers) {
  struct Case {
    const char* name;
    unsigned modifiers;
    int key;
  };
  const Case cases[] = {
      {"F1", 0, ext(59)},
      {"F10", 0, ext(68)},
      {"F11", 0, ext(133)},
      {"F12", 0, ext(134)},
      {"F1", SHIFT, ext(84)},
      {"F12", SHIFT, ext(136)},
      {"F2", CTRL, ext(95)},
      {"F11", CTRL, ext(137)},
      {"F3", ALT, ext(106)},
      {"F12", ALT, ext(140)},
      // Of two modifiers the stronger form wins, but Ctrl with Shift has none.
      {"F5", CTRL | ALT, ext(98)},
      {"F5", SHIFT | ALT, ext(88)},
      {"F5", CTRL | SHIFT, NO_KEY},
      {"F5", CTRL | SHIFT | ALT, NO_KEY},
      {"ArrowUp", 0, ext(72)},
      {"ArrowUp", SHIFT, ext(72)},
      {"ArrowLeft", CTRL, ext(115)},
      {"ArrowDown", ALT, ext(160)},
      {"PageDown", ALT | SHIFT, ext(161)},
      {"Home", CTRL | SHIFT, ext(119)},
      {"Delete", 0, ext(83)},
      {"Insert", CTRL, ext(146)},
      {"ArrowRight", CTRL | ALT, NO_KEY},
      {"Enter", 0, 13},
      {"Enter", CTRL | SHIFT | ALT, 13},
      {"Escape", ALT, 27},
      {"Backspace", 0, 8},
      {"Backspace", CTRL, 8},
      {"Backspace", ALT, ext(14)},
      {"Backspace", CTRL | ALT, ext(14)},
      {"Tab", 0, 9},
      {"Tab", ALT, 9},
      {"Tab", SHIFT, ext(15)},
      {"Tab", CTRL | SHIFT, ext(15)},
      {"F13", 0, NO_KEY},
      {"a", 0, NO_KEY},
      {"", 0, NO_KEY},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::host::named_key(c.name, c.modifiers), c.key) << c.name << " " << c.modifiers;
}

// Each form of a key is a console key of its own: a slip in the table (two
// keys, or two forms, with one code) would make one key read as another.
TEST(KeyTable, EveryFormIsAKeyOfItsOwn) {
  std::map<int, std::string> seen;
  for (const pf::host::NamedKey& k : pf::host::named_keys()) {
    EXPECT_EQ(pf::host::find_named_key(k.name), &k) << k.name << " is in the table twice";
    const int forms[] = {k.plain, k.shift, k.ctrl, k.alt};
    for (const int key : forms) {
      if (key == pf::host::AS_PLAIN) continue;
      EXPECT_TRUE((key > 0 && key < 256) || (key > EXTENDED && key < EXTENDED + 256))
          << k.name << " " << key;
      const auto [at, added] = seen.emplace(key, std::string(k.name));
      EXPECT_TRUE(added) << k.name << " and " << at->second << " share " << key;
    }
  }
}

TEST(KeyTable, TypedCharacters) {
  struct Case {
    char32_t typed;
    int key;
  };
  const Case cases[] = {
      {'a', 'a'},
      {'Z', 'Z'},
      {'7', '7'},
      {' ', ' '},
      {27, 27},
      {13, 13},
      {10, 13},
      {8, 8},
      {127, 8},
      {9, 9},
      {3, INTERRUPT},
      {0, EXTENDED + 3},
      {26, 26},  // a console key; only the terminal's reads make it SUSPEND
      {U'\u00E9', 130},
      {U'\u00FF', 152},
      {U'\u2588', 219},
      {U'\u4E2D', NO_KEY},
      {U'\u20AC', NO_KEY},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::host::typed_key(c.typed), c.key) << int(c.typed);
}

TEST(KeyTable, AltWithACharacter) {
  struct Case {
    char32_t ch;
    int key;
  };
  const Case cases[] = {
      {'q', ext(16)},  {'P', ext(25)},  {'a', ext(30)},  {'l', ext(38)},      {'z', ext(44)},
      {'m', ext(50)},  {'1', ext(120)}, {'9', ext(128)}, {'0', ext(129)},     {'-', ext(130)},
      {'=', ext(131)}, {'[', ext(26)},  {']', ext(27)},  {';', ext(39)},      {'\'', ext(40)},
      {'`', ext(41)},  {'\\', ext(43)}, {',', ext(51)},  {'.', ext(52)},      {'/', ext(53)},
      {8, ext(14)},    {127, ext(14)},  {9, ext(165)},   {13, ext(28)},       {10, ext(28)},
      {'!', NO_KEY},   {' ', NO_KEY},   {0, NO_KEY},     {U'\u00E9', NO_KEY}, {U'\u0171', NO_KEY},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::host::alt_key(c.ch), c.key) << int(c.ch);
}

}  // namespace
