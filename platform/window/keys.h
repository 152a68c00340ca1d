// SDL's key presses and typed text as console keys, as the terminal and the
// page deliver them: typed characters as bytes, the keys that type nothing
// (function keys, arrows, Enter, Esc) and Alt with a key as the host's key
// table (platform/host/key_table.h) has them, and Ctrl with a letter as its
// control code. No SDL calls here, only its key names.
#pragma once
#include <SDL_keycode.h>

#include <vector>

namespace pf::win {

class KeyTranslator {
 public:
  // A key went down; appends its console key (Ctrl-C as host::INTERRUPT)
  // unless it types text, which then follows as text().
  void key_down(SDL_Keycode sym, uint16_t mod, std::vector<int>* keys);
  // Text typed (UTF-8); appends each character's key. The text of a key
  // taken with Ctrl or Alt is not typed again.
  void text(const char* utf8, std::vector<int>* keys);

 private:
  bool text_taken_ = false;
};

}  // namespace pf::win
