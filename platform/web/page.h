// What the backend asks of the page's script (platform/web/page.js): each
// call is a one-line hand-over to a function of window.gridvanePage.
#pragma once
#include <cstdint>
#include <string>

namespace pf::page {

// Milliseconds of the browser's monotonic clock (performance.now()).
double now_ms();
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
// Starts or retunes the square wave (hz > 0) or stops it (0), at this moment.
void tone(int hz);
// Writes the game folder through to the browser's persistent storage.
void sync_files();
// The game or replay ended: normally (empty message) or with a run-time error.
void game_ended(const std::string& message);
// Shows a line about a replay's state in the page's bar; empty hides it.
void show_status(const std::string& text);
// True once the player opened a log to play back: the running sitting ends.
bool stop_wanted();
// Waits until the player opens a log to play back, and gives its path in
// the page's own files.
std::string next_replay();

}  // namespace pf::page
