// The program: the game on the user's terminal, or in a window of its own
// (--window), its sound on the audio device. Every way out gives the terminal
// or the window back before anything is printed: the end of the game (status
// 0), a run-time error (its message, status its error code), Ctrl-C, a closed
// window or a signal (status 128 + signal).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/sitting.h"
#include "platform/backend.h"
#include "platform/game_folder.h"
#include "platform/host/runner.h"
#include "platform/log/log_folder.h"
#include "platform/quit.h"
#include "platform/terminal/terminal.h"
#ifdef GRIDVANE_WINDOW
#include "platform/window/window.h"
#endif

namespace {

constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "Usage: gridvane [--window] [--here] [--league | --replay FILE]\n"
    "       gridvane --verify FILE\n"
    "       gridvane --help | --version\n"
    "\n"
    "A coaching game of American football for an 80x25 colour text console.\n"
    "Every game is kept in a log in the game folder's Games/; an unfinished one\n"
    "is offered again at the next start.\n"
    "\n"
    "  --window       play in a window of its own instead of the terminal\n"
    "  --here         play in the current folder instead of the game folder\n"
    "  --league       play a season of your own: a schedule, standings,\n"
    "                 playoffs and leaders, kept in the game folder's Leagues/\n"
    "  --replay FILE  play a game log back: Space pauses and goes on, + and -\n"
    "                 double and halve the speed (up to 16x), E jumps to the\n"
    "                 end screen, Q or Esc stops\n"
    "  --verify FILE  play a game log back headless and print its final score\n"
    "                 and Record block (status 1 and the reason if it cannot)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

struct Options {
  bool window = false;
  bool here = false;
  bool league = false;
  std::string replay, verify;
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
    const bool replay = std::strcmp(arg, "--replay") == 0;
    if (replay || std::strcmp(arg, "--verify") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gridvane: %s needs the log's file name\n%s", arg, USAGE);
        return EXIT_USAGE;
      }
      (replay ? options->replay : options->verify) = argv[++i];
    } else if (std::strcmp(arg, "--window") == 0) {
      options->window = true;
    } else if (std::strcmp(arg, "--here") == 0) {
      options->here = true;
    } else if (std::strcmp(arg, "--league") == 0) {
      options->league = true;
    } else {
      std::fprintf(stderr, "gridvane: unknown option \"%s\"\n%s", arg, USAGE);
      return EXIT_USAGE;
    }
  }
  return -1;
}

// Prints what --verify found: status 0 when the log played to its end.
int verify(const std::string& file) {
  std::string bytes;
  if (!pf::gamelog::read_whole(file, &bytes)) {
    std::fprintf(stderr, "gridvane: cannot read the log \"%s\"\n", file.c_str());
    return 1;
  }
  const VERIFIED_TYPE verified = VERIFY_GAME_LOG(bytes);
  if (!verified.PLAYED) {
    std::fprintf(stderr, "gridvane: %s: %s\n", file.c_str(), verified.TEXT.c_str());
    return 1;
  }
  std::fputs(verified.TEXT.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = parse_options(argc, argv, &options); status >= 0) return status;
  if (!options.verify.empty()) return verify(options.verify);
  SITTING_TYPE sitting;
  sitting.EDITION = options.window ? "window" : "terminal";
  sitting.LEAGUE = options.league;
  // Named from where the program started, before it enters the game folder.
  if (!options.replay.empty()) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(options.replay, ec);
    sitting.REPLAY = ec ? options.replay : whole.string();
  }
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
      PLAY_SITTING(window, sitting);
#else
      throw pf::TerminalUnusable("the window edition is not built in this program");
#endif
    } else {
      pf::TerminalBackend terminal;
      PLAY_SITTING(terminal, sitting);
    }
  });
  // The terminal or the window is given back by now: the backend ended with the game.
  if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
  return end.status;
}
