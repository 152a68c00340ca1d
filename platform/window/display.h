// The window itself on SDL2 video: a resizable window titled "Gridvane" that
// shows a 720×400 frame at the console's 4:3 shape, sharp, centred on black.
// The picture is scaled here into the window's own pixels, so that a change
// of a few cells is drawn and sent to the display as those cells alone.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace pf::win {

struct PictureLayout;

// Frame pixels [x, x + width) × [y, y + height).
struct FrameRect {
  int x, y, width, height;
};

class Display {
 public:
  // Opens the window; throws TerminalUnusable, having printed nothing, when
  // there is no display or the video driver fails. A display error that ends
  // the program is told on message_fd.
  explicit Display(int message_fd);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Shows a frame of FRAME_WIDTH × FRAME_HEIGHT RGBA pixels that differs
  // from the one shown last only inside changed; all of it when changed is
  // null (or the window was resized, or is to be drawn again).
  void show(const uint8_t* rgba, const FrameRect* changed);
  // Alt+Enter: full screen and back.
  void toggle_full_screen();
  // The window's title (UTF-8).
  void set_title(const std::string& title);

 private:
  void close();
  SDL_Window* window_ = nullptr;
  // The window's surface as last drawn on, and the picture's place on it.
  const void* surface_ = nullptr;
  uint32_t format_ = 0;
  std::unique_ptr<PictureLayout> layout_;
  // The frame in the surface's pixel format, for scaling straight from.
  std::vector<uint8_t> converted_;
};

}  // namespace pf::win
