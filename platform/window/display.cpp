#include "platform/window/display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/cell_renderer.h"
#include "platform/quit.h"

namespace pf::win {

namespace {

// The console's picture is 4:3 whatever its pixel count: 720×400 shown 720×540.
constexpr int SHOWN_HEIGHT = FRAME_WIDTH * 3 / 4;

// SDL writes its own complaints to stderr; the game says what went wrong itself.
void quiet_log(void*, int, SDL_LogPriority, const char*) {}

const char* env_or_blank(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool has_display() { return *env_or_blank("DISPLAY") || *env_or_blank("WAYLAND_DISPLAY"); }

[[noreturn]] void fail(const std::string& why) {
  throw TerminalUnusable("cannot open a window: " + why);
}

}  // namespace

Display::Display() {
  SDL_LogSetOutputFunction(quiet_log, nullptr);
  if (!has_display()) fail("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
  // The game handles Ctrl-C and termination itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A frame a blink phase at most: drawing it on the CPU costs less than
  // waking a GL driver, which on a machine without a graphics card is itself
  // a software rasteriser with a thread a core (the environment may say otherwise).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A game waiting at a menu should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
  // With no display it can reach, SDL falls back on drivers that show
  // nothing; those count only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("no display can be reached (DISPLAY=" + std::string(env_or_blank("DISPLAY")) +
         ", WAYLAND_DISPLAY=" + env_or_blank("WAYLAND_DISPLAY") + ")");
  }
  window_ = SDL_CreateWindow("Gridvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             FRAME_WIDTH, SHOWN_HEIGHT, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 FRAME_WIDTH, FRAME_HEIGHT);
  if (!texture_) {
    const std::string why = SDL_GetError();
    close();
    fail(why);
  }
  // Any window size shows the whole picture at 4:3, black around it.
  SDL_RenderSetLogicalSize(renderer_, FRAME_WIDTH, SHOWN_HEIGHT);
  SDL_StartTextInput();
}

Display::~Display() { close(); }

void Display::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::show(const uint8_t* rgba) {
  SDL_UpdateTexture(texture_, nullptr, rgba, FRAME_WIDTH * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void Display::toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace pf::win
