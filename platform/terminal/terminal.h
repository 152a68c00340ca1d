// The real program's host: the user's terminal through curses, the audio
// device through SDL, and the host's clocks. Waits and key reads throw
// QuitRequested once the player pressed Ctrl-C, a signal asked the program to
// end, or the terminal went away; the game is held, with a message on the
// screen, while the terminal is smaller than 80 × 25.
#pragma once
#include <cstdint>

#include "platform/audio/sdl_audio.h"
#include "platform/backend.h"
#include "platform/host_clock.h"
#include "platform/step_schedule.h"
#include "platform/terminal/input.h"
#include "platform/terminal/key_poll.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/session.h"

namespace pf {

class TerminalBackend : public Backend {
 public:
  // Takes the terminal over; throws TerminalUnusable when there is none.
  // The destructor gives it back as it was.
  TerminalBackend();

  void present(const uint8_t* page, int columns) override;
  void show_cursor(bool visible, int column, int row) override;
  bool key_waiting() override;
  int take_key() override;
  void sleep_ms(int ms) override;
  void sleep_step(int wait_ms, int step_ms, int steps_to_change) override;
  void start_steps() override;
  uint64_t now_ms() override;
  TimeOfDay time_of_day() override;
  Date today() override;
  void tone(int hz) override;
  void stop_tone() override;
  // In the terminal's title, where it has one; the game's screen stays as it is.
  void show_status(std::string_view text) override;

 private:
  // Takes in what happened since the last look (signals, resizes, keys),
  // throws QuitRequested when the game must end, and holds the game while
  // the terminal is too small.
  void service();
  void hold_while_too_small();
  void check_quit() const;
  // Waits until end_ns; a clock step (step), and a wait the clock makes right
  // after one, also end on a key that comes meanwhile.
  void sleep_until(int64_t end_ns, bool step = false);

  // Declared in the order they start; they stop in reverse, the terminal last.
  term::Session session_;
  term::Screen screen_;
  term::Input input_;
  SdlAudio audio_;
  // The host's time, GRIDVANE_TIME_SCALE times the real one (see host_clock.h).
  HostClock clock_;
  StepSchedule steps_;
  term::KeyPollWatch polls_;
  // A clock step was the last wait, and the game has not looked for a key since.
  bool in_clock_ = false;
};

}  // namespace pf
