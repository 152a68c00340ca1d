// The window's key-to-screen path without the game around it: each key read
// is written into the page, which is then presented, as the game's next wait
// would. Prints, a line per key, the key and the monotonic nanoseconds at
// which its frame was on the display; Esc ends it. bench/window_bench.py
// types to it and takes the time from each key sent to its line.
#include <cstdio>
#include <vector>

#include "platform/host_clock.h"
#include "platform/quit.h"
#include "platform/window/window.h"

int main() {
  try {
    pf::WindowBackend window;
    std::vector<uint8_t> page(4096);
    for (size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 0x07;
    window.present(page.data(), 80);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int column = 0;; column = (column + 1) % 80) {
      const int key = window.take_key();
      if (key == 27) return 0;
      page[static_cast<size_t>(10 * 80 + column) * 2] = static_cast<uint8_t>(key);
      window.present(page.data(), 80);
      std::printf("%d %lld\n", key, static_cast<long long>(pf::monotonic_ns()));
      std::fflush(stdout);
    }
  } catch (const pf::QuitRequested& quit) {
    return quit.status();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_latency: %s\n", e.what());
    return 1;
  }
}
