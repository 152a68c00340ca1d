// What the backend asks of the page's script (platform/web/page.js): each
// call is a one-line hand-over to a function of window.gridvanePage.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pf::page {

// Milliseconds of the game's time: the browser's monotonic clock
// (performance.now()), standing still while the page is hidden, so that the
// game loses no time while the player is away.
double now_ms();
// Milliseconds of the browser's monotonic clock, running while hidden too:
// how often control goes back to the browser.
double real_ms();
// True while the page is hidden (another tab, a minimised browser).
bool hidden();
// Hands control to the browser for up to ms, or until a key arrives.
void wait(double ms);
// The next key the page took in (a console key code), or -1 for none.
int take_queued_key();
bool key_queued();
// Puts the rectangle (in pixels) of a 720 × 400 RGBA frame that changed on the canvas.
void draw_frame(const uint8_t* rgba, int x, int y, int width, int height);
// Gives the page the Unicode character of every code of the code page.
void set_code_page(const uint32_t* chars);
// Tells the test hook where the shown page is and in which mode.
void show_page(const uint8_t* page, int columns);
// The shown page is about to be freed: the test hook goes on reading a copy.
void keep_page();
// Tells the screen reader region what the screen says now (UTF-8): the
// scoreboard, the message line and the menus and windows below.
// The clock is told with the rest of the scoreboard, never on its own.
void read_out(const std::string& score, const std::string& clock, const std::string& message,
              const std::string& body);
// Starts or retunes the square wave (hz > 0) or stops it (0), at this moment.
void tone(int hz);
// Writes the game folder through to the browser's persistent storage.
void sync_files();
// The game or replay ended: normally (empty message) or with a run-time error.
void game_ended(const std::string& message);
// Tells the page the prompt the game waits at now (platform/prompt.h), for
// its key bar: the kind by name, the keys as the game reads them (letters as
// capitals, 13 Enter, 8 Backspace, 27 Esc, 0 a function key), whether every
// other key is taken too, and the caption.
void show_prompt(std::string_view kind, std::string_view keys, bool any_key, std::string_view what);
// Shows a line about a replay's state in the page's bar; empty hides it.
void show_status(const std::string& text);
// True once the player opened a log to play back: the running sitting ends.
bool stop_wanted();
// Waits until the player opens a log to play back, and gives its path in
// the page's own files.
std::string next_replay();

}  // namespace pf::page
