#include "platform/web/web_host.h"

#include <emscripten.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/game_folder.h"
#include "platform/host/runner.h"
#include "platform/web/page.h"
#include "platform/web/web_backend.h"

namespace {

// Where the page's script mounts the browser's storage, and where the shipped
// files are in the page's data.
constexpr const char* GAME_FOLDER = "/gridvane";
constexpr const char* SHIPPED_FOLDER = "/shipped";

// The game folder gets every shipped file that is missing there, as the
// terminal's does: the player's own files and Record are kept.
void enter_browser_game_folder() {
  const std::string error = pf::prepare_game_folder(GAME_FOLDER, SHIPPED_FOLDER);
  if (!error.empty()) throw std::runtime_error(error);
  std::filesystem::current_path(GAME_FOLDER);
}

// The page's backend while a game runs, for the test hook.
pf::WebBackend* running = nullptr;

// The services use the page for exactly as long as the game runs.
class Installed {
 public:
  explicit Installed(pf::WebBackend* web) {
    pf::set_backend(web);
    running = web;
  }
  // Before the backend and its page go, also when a run-time error ends the game.
  ~Installed() {
    pf::page::keep_page();
    pf::set_backend(nullptr);
    running = nullptr;
  }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

}  // namespace

// For the test hook: the frame the canvas should show, drawn whole, or null
// while no game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* gridvane_frame_as_drawn() {
  static std::vector<uint8_t> frame(static_cast<size_t>(pf::FRAME_WIDTH) * pf::FRAME_HEIGHT * 4);
  if (!running) return nullptr;
  running->render_as_drawn(frame.data());
  return frame.data();
}

namespace pf::web {

void play_in_page(const std::function<void(Backend& live, const std::string& replay)>& sitting) {
  std::string replay;
  for (;;) {
    const GameEnd end = run_game([&] {
      enter_browser_game_folder();
      WebBackend backend;
      Installed installed(&backend);
      sitting(backend, replay);
    });
    // The page has no way out of its own: a quit (the player opened a log
    // meanwhile) has nothing to tell, and the status is the page's to ignore.
    page::sync_files();
    page::game_ended(end.message);
    replay = page::next_replay();
  }
}

}  // namespace pf::web
