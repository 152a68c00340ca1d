#include "platform/window/display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cell_renderer.h"
#include "platform/quit.h"
#include "platform/window/picture_layout.h"
#include "platform/window/x_errors.h"

namespace pf::win {

namespace {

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

FrameRect inside_frame(const FrameRect& r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.width, FRAME_WIDTH), y1 = std::min(r.y + r.height, FRAME_HEIGHT);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Draws the window pixels xs × ys from frame, a frame already in the
// surface's pixel format, each from the frame pixel the layout puts under it.
void scale_into(SDL_Surface* surface, const PictureLayout& layout, Span xs, Span ys,
                const uint8_t* frame) {
  const size_t bpp = surface->format->BytesPerPixel;
  const size_t width = static_cast<size_t>(xs.end - xs.begin);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const uint8_t* previous = nullptr;
  int previous_row = -1;
  for (int y = ys.begin; y < ys.end; ++y) {
    uint8_t* out = pixels + static_cast<size_t>(y) * surface->pitch + xs.begin * bpp;
    const int row = layout.y.source(y);
    // The picture is taller than the frame: most rows are a row above again.
    if (row == previous_row) {
      std::memcpy(out, previous, width * bpp);
      continue;
    }
    const uint8_t* in = frame + static_cast<size_t>(row) * FRAME_WIDTH * bpp;
    if (bpp == 4) {
      for (int x = xs.begin; x < xs.end; ++x, out += 4)
        std::memcpy(out, in + static_cast<size_t>(layout.x.source(x)) * 4, 4);
    } else {
      for (int x = xs.begin; x < xs.end; ++x, out += bpp)
        std::memcpy(out, in + static_cast<size_t>(layout.x.source(x)) * bpp, bpp);
    }
    previous = pixels + static_cast<size_t>(y) * surface->pitch + xs.begin * bpp;
    previous_row = row;
  }
}

}  // namespace

Display::Display(int message_fd) {
  SDL_LogSetOutputFunction(quiet_log, nullptr);
  if (!has_display()) fail("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
  // Before SDL's video starts if libX11 is linked in already, so that SDL's
  // own handler (which restores a changed screen mode) passes errors on to these.
  const bool reporting = report_x_errors(message_fd);
  // The game handles Ctrl-C and termination itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The picture is drawn on the CPU into the window's own pixels: at most a
  // frame a blink phase, and mostly a cell or two, costs less than waking a
  // GL driver, which on a machine without a graphics card is itself a
  // software rasteriser with a thread a core.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A game waiting at a menu should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // With no display it can reach, SDL falls back on drivers that show
  // nothing; those count only when asked for by name. A display server busy
  // enough to miss a connection now and then is given two more tries.
  std::string driver;
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
    driver = SDL_GetCurrentVideoDriver();
    if ((driver != "offscreen" && driver != "dummy") || std::getenv("SDL_VIDEODRIVER")) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (attempt == 2)
      fail("no display can be reached (DISPLAY=" + std::string(env_or_blank("DISPLAY")) +
           ", WAYLAND_DISPLAY=" + env_or_blank("WAYLAND_DISPLAY") + ")");
    SDL_Delay(200);
  }
  // An SDL that loads libX11 only for its driver has it loaded by now.
  if (!reporting && driver == "x11") report_x_errors(message_fd);
  window_ = SDL_CreateWindow("Gridvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             LEAST_SHOWN_WIDTH, LEAST_SHOWN_HEIGHT, SDL_WINDOW_RESIZABLE);
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    const std::string why = SDL_GetError();
    close();
    fail(why);
  }
  // No smaller than the picture's own size: below it nearest-neighbour scaling drops pixel columns
  // out of letters.
  SDL_SetWindowMinimumSize(window_, LEAST_SHOWN_WIDTH, LEAST_SHOWN_HEIGHT);
  SDL_StartTextInput();
}

Display::~Display() { close(); }

void Display::close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::show(const uint8_t* rgba, const FrameRect* changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int bpp = surface->format->BytesPerPixel;
  // A new surface (the window was resized) starts out blank.
  if (surface != surface_ || surface->format->format != format_ || !layout_ ||
      layout_->window_width != surface->w || layout_->window_height != surface->h) {
    surface_ = surface;
    format_ = surface->format->format;
    layout_ = std::make_unique<PictureLayout>(surface->w, surface->h);
    converted_.assign(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT * bpp, 0);
    changed = nullptr;
  }
  const FrameRect r = changed ? inside_frame(*changed) : FrameRect{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
  if (r.width <= 0 || r.height <= 0) return;
  const size_t at = static_cast<size_t>(r.y) * FRAME_WIDTH + r.x;
  SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_RGBA32, rgba + at * 4, FRAME_WIDTH * 4,
                    format_, converted_.data() + at * bpp, FRAME_WIDTH * bpp);
  if (!changed) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const Span xs = layout_->x.showing(r.x, r.x + r.width);
  const Span ys = layout_->y.showing(r.y, r.y + r.height);
  const bool seen = !xs.empty() && !ys.empty();
  if (seen) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    scale_into(surface, *layout_, xs, ys, converted_.data());
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  if (!changed) {
    SDL_UpdateWindowSurface(window_);
  } else if (seen) {
    const SDL_Rect shown{xs.begin, ys.begin, xs.end - xs.begin, ys.end - ys.begin};
    SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
  }
}

void Display::set_title(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Display::toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace pf::win
