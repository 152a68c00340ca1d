// The window itself on SDL2 video: a resizable window titled "Gridvane" that
// shows a 720×400 frame at the console's 4:3 shape, sharp, centred on black.
#pragma once
#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pf::win {

class Display {
 public:
  // Opens the window; throws TerminalUnusable, having printed nothing, when
  // there is no display or the video driver fails.
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Shows a frame of FRAME_WIDTH × FRAME_HEIGHT RGBA pixels.
  void show(const uint8_t* rgba);
  // Alt+Enter: full screen and back.
  void toggle_full_screen();

 private:
  void close();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace pf::win
