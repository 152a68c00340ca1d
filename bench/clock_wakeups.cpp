// The play clock's loop without the game around it, on a real host: a step
// of the clock, then a look for a key, with the play clock's figure written
// every 50 steps, as a selection does while it waits. Prints, after the host
// is given back, the length of each play-clock second (the first one from
// when its figure was shown), the host's wake-ups a second (the process's
// context switches, all threads) and its share of a core. Any key ends it.
// --every-step tells the host nothing of the steps ahead, so that it wakes
// for every step, as hosts did before they slept to the next second; --blink
// puts a blinking cell on the screen, as the ball blinks on the field.
//   clock_wakeups [--window] [--every-step] [--blink] [SECONDS]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/console.h"
#include "platform/host_clock.h"
#include "platform/keyboard.h"
#include "platform/quit.h"
#include "platform/speaker.h"
#include "platform/terminal/terminal.h"
#include "platform/window/window.h"

namespace {

struct Usage {
  long switches;
  double cpu_s;
};

Usage usage_now() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);  // all the process's threads
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {r.ru_nvcsw + r.ru_nivcsw, seconds(r.ru_utime) + seconds(r.ru_stime)};
}

void show_clock(int value) {
  pf::gotoxy(34, 3);
  pf::write_int(value, 2);
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false, every_step = false, blink = false;
  double seconds = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0)
      window = true;
    else if (std::strcmp(argv[i], "--every-step") == 0)
      every_step = true;
    else if (std::strcmp(argv[i], "--blink") == 0)
      blink = true;
    else
      seconds = std::atof(argv[i]);
  }
  std::vector<double> lengths;
  Usage before{}, after{};
  double elapsed = 0;
  try {
    std::unique_ptr<pf::Backend> host;
    if (window)
      host = std::make_unique<pf::WindowBackend>();
    else
      host = std::make_unique<pf::TerminalBackend>();
    pf::set_backend(host.get());
    pf::clrscr();
    pf::write("The play clock runs; any key ends it.");
    if (blink) {
      pf::gotoxy(40, 12);
      pf::text_color(134);  // brown, blinking
      pf::write("o");
      pf::text_color(7);
    }
    int clock = 25, counter = 0;
    show_clock(clock);
    pf::delay(4000);  // the sound device closes after a silence; then measure
    before = usage_now();
    const int64_t start = pf::monotonic_ns();
    int64_t second_began = start;
    pf::start_clock_steps();
    while ((pf::monotonic_ns() - start) / 1e9 < seconds) {
      pf::delay_step(18, 20, every_step ? 1 : (1000 - counter) / 20);
      counter += 20;
      if (counter >= 1000) {
        counter = 0;
        clock = clock == 1 ? 25 : clock - 1;
        show_clock(clock);
        const int64_t now = pf::monotonic_ns();
        lengths.push_back((now - second_began) / 1e9);
        second_began = now;
      }
      if (pf::key_pressed()) break;
    }
    after = usage_now();
    elapsed = (pf::monotonic_ns() - start) / 1e9;
    pf::set_backend(nullptr);
  } catch (const pf::QuitRequested& quit) {
    return quit.status();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "clock_wakeups: %s\n", e.what());
    return 1;
  }
  std::printf("seconds:");
  for (double s : lengths) std::printf(" %.3f", s);
  std::printf("\nwake-ups a second: %.2f\nshare of a core: %.3f %%\n",
              (after.switches - before.switches) / elapsed,
              100 * (after.cpu_s - before.cpu_s) / elapsed);
  return 0;
}
