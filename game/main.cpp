// The terminal program: the game on the user's terminal, its sound on the
// audio device. Every way out gives the terminal back before anything is
// printed: the end of the game (status 0), a run-time error (its message,
// status its error code), Ctrl-C or a signal (status 128 + signal).
#include <cstdio>
#include <exception>
#include <string>

#include "data/variable.h"
#include "game/game.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/quit.h"
#include "platform/terminal.h"

namespace {

// Exit status of an error the game did not expect (a fault of the program).
constexpr int EXIT_SOFTWARE = 70;

// The services use the terminal for exactly as long as it is up.
class Installed {
 public:
  explicit Installed(pf::Backend* backend) { pf::set_backend(backend); }
  ~Installed() { pf::set_backend(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

}  // namespace

int main() {
  std::string message;
  int status = 0;
  try {
    pf::TerminalBackend terminal;
    Installed installed(&terminal);
    // Every variable starts from its program-start value (the title tune in SONG).
    RESET_GAME_STATE();
    RUN_GAME();
  } catch (const pf::QuitRequested& quit) {
    status = quit.status();
  } catch (const pf::RunTimeError& error) {
    message = std::string("gridvane: ") + error.what();
    // A run-time error ends the program with its error code, never with 0.
    status = error.code() > 0 && error.code() < 256 ? error.code() : 1;
  } catch (const pf::TerminalUnusable& error) {
    message = std::string("gridvane: ") + error.what();
    status = 1;
  } catch (const std::exception& error) {
    message = std::string("Gridvane stopped: ") + error.what();
    status = EXIT_SOFTWARE;
  } catch (...) {
    message = "Gridvane stopped on an unknown error.";
    status = EXIT_SOFTWARE;
  }
  // The terminal is given back by now: the backend ended with its try block.
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}
