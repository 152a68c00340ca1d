// What the game is waiting for: the kind of prompt on the screen and the keys
// it acts on there. The game sets it right before it waits for or polls keys
// at a prompt, and it holds until the next prompt is set, so that a host can
// offer the keys (a touch key bar) and a scripted player can answer without
// reading the screen. Setting it changes nothing the game shows or does.
#pragma once
#include <cstdint>
#include <string_view>

namespace pf {

struct Prompt {
  enum Kind : uint8_t {
    NONE,            // nothing asked yet (no question of the game is a plain yes or no)
    ANY_KEY,         // "Press any key": every key goes on
    LETTERS,         // a menu: one of the keys picks an option
    NUMBER,          // a number typed at the cursor and ended by Enter
    OFFENSE_CALL,    // the offense's play by number or letter; Esc for a time out
    DEFENSE_CALL,    // the defense's shift by number, + and - for the alignment; Esc for a time out
    DEFENSE_CHANGE,  // a function key or Esc opens the defense's menus, any other key plays
    DEFENSIVE_SET,   // normal, spread or tight; any other key leaves it as it is
    PASS_COVERAGE,   // man to man or zone; any other key leaves it as it is
    PASS_RUSH,       // standard or one of the blitzes; any other key leaves it as it is
  };
  Kind kind = NONE;
  // The bytes the game acts on, as it reads them: letters as capitals (the
  // game takes small ones as the same), 27 for Esc, 8 Backspace, 13 Enter,
  // and 0 for an extended key (a function key arrives as 0, then its scan code).
  std::string_view keys;
  // Every other key is taken too, and passes over the choice.
  bool any_key = false;
  // The question in a few words, to name it (a caption for the keys).
  std::string_view what;

  // Whether the game acts on this key (a byte as read_key gives it) here.
  constexpr bool takes(uint8_t key) const {
    if (any_key) return true;
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 32);
    return keys.find(static_cast<char>(key)) != std::string_view::npos;
  }
  friend bool operator==(const Prompt&, const Prompt&) = default;
};

// Makes this the prompt the game waits at. The texts it points to must
// outlive it: the game's prompts are constants.
void set_prompt(const Prompt& prompt);
// The prompt the game waits at, or last waited at.
const Prompt& prompt();
// How many prompts have been set: a reader tells a prompt asked again (the
// same question a second time) from one it has already answered.
uint64_t prompts_set();

}  // namespace pf
