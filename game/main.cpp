// The program: the game on the user's terminal, or in a window of its own
// (--window), its sound on the audio device. Every way out gives the terminal
// or the window back before anything is printed: the end of the game (status
// 0), a run-time error (its message, status its error code), Ctrl-C, a closed
// window or a signal (status 128 + signal).
#include <cstdio>
#include <cstring>
#include <string>

#include "data/variable.h"
#include "game/game.h"
#include "platform/backend.h"
#include "platform/game_folder.h"
#include "platform/host/runner.h"
#include "platform/quit.h"
#include "platform/terminal/terminal.h"
#ifdef GRIDVANE_WINDOW
#include "platform/window/window.h"
#endif

namespace {

// The services use the terminal for exactly as long as it is up.
class Installed {
 public:
  explicit Installed(pf::Backend* backend) { pf::set_backend(backend); }
  ~Installed() { pf::set_backend(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "Usage: gridvane [--window] [--here]\n"
    "       gridvane --help | --version\n"
    "\n"
    "A coaching game of American football for an 80x25 colour text console.\n"
    "\n"
    "  --window   play in a window of its own instead of the terminal\n"
    "  --here     play in the current folder instead of the game folder\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

struct Options {
  bool window = false;
  bool here = false;
};

// Reads the command line: -1 to play with the options, else the status to
// end with at once (0 after the help or the version, 2 for anything unknown).
int parse_options(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (std::strcmp(arg, "--version") == 0) {
      std::printf("gridvane %s\n", GRIDVANE_VERSION);
      return 0;
    }
    if (std::strcmp(arg, "--window") == 0) {
      options->window = true;
    } else if (std::strcmp(arg, "--here") == 0) {
      options->here = true;
    } else {
      std::fprintf(stderr, "gridvane: unknown option \"%s\"\n%s", arg, USAGE);
      return EXIT_USAGE;
    }
  }
  return -1;
}

// Plays one game on a backend, from the title to the record file.
void play(pf::Backend* backend) {
  Installed installed(backend);
  // Every variable starts from its program-start value (the title tune in SONG).
  RESET_GAME_STATE();
  RUN_GAME();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = parse_options(argc, argv, &options); status >= 0) return status;
  // The game reads and writes its files in the current folder: the player's
  // game folder, made and filled here, unless --here keeps the one it started in.
  if (!options.here) {
    std::string error = pf::enter_game_folder();
    if (!error.empty()) {
      std::fprintf(stderr, "gridvane: %s\n", error.c_str());
      return 1;
    }
  }
  const pf::GameEnd end = pf::run_game([&] {
    if (options.window) {
#ifdef GRIDVANE_WINDOW
      pf::WindowBackend window;
      play(&window);
#else
      throw pf::TerminalUnusable("the window edition is not built in this program");
#endif
    } else {
      pf::TerminalBackend terminal;
      play(&terminal);
    }
  });
  // The terminal or the window is given back by now: the backend ended with the game.
  if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
  return end.status;
}
