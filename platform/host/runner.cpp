#include "platform/host/runner.h"

#include <exception>

#include "platform/files.h"
#include "platform/quit.h"

namespace pf {

GameEnd run_game(const std::function<void()>& play) {
  GameEnd end;
  try {
    play();
  } catch (const QuitRequested& quit) {
    end.status = quit.status();
  } catch (const RunTimeError& error) {
    end.message = std::string("gridvane: ") + error.what();
    // A run-time error ends the program with its error code, never with 0.
    end.status = error.code() > 0 && error.code() < 256 ? error.code() : 1;
  } catch (const TerminalUnusable& error) {
    end.message = std::string("gridvane: ") + error.what();
    end.status = 1;
  } catch (const std::exception& error) {
    end.message = std::string("Gridvane stopped: ") + error.what();
    end.status = EXIT_SOFTWARE;
  } catch (...) {
    end.message = "Gridvane stopped on an unknown error.";
    end.status = EXIT_SOFTWARE;
  }
  return end;
}

}  // namespace pf
