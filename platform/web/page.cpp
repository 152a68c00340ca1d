#include "platform/web/page.h"

#include <emscripten.h>

// clang-format off
EM_JS(double, gv_now_ms, (), { return window.gridvanePage.now(); });
EM_JS(double, gv_real_ms, (), { return performance.now(); });
EM_JS(int, gv_hidden, (), { return window.gridvanePage.hidden(); });
EM_JS(void, gv_read_out, (const char* score, const char* clock, const char* message,
                         const char* body), {
  window.gridvanePage.readOut(UTF8ToString(score), UTF8ToString(clock), UTF8ToString(message),
                              UTF8ToString(body));
});
EM_ASYNC_JS(void, gv_wait, (double ms), { await window.gridvanePage.wait(ms); });
EM_JS(int, gv_take_queued_key, (), { return window.gridvanePage.takeKey(); });
EM_JS(int, gv_key_queued, (), { return window.gridvanePage.keyQueued(); });
EM_JS(void, gv_draw_frame, (const uint8_t* rgba, int x, int y, int width, int height), {
  window.gridvanePage.drawFrame(rgba, x, y, width, height);
});
EM_JS(void, gv_set_code_page, (const uint32_t* chars), {
  window.gridvanePage.setCodePage(chars);
});
EM_JS(void, gv_show_page, (const uint8_t* page, int columns), {
  window.gridvanePage.showPage(page, columns);
});
EM_JS(void, gv_keep_page, (), { window.gridvanePage.keepPage(); });
EM_JS(void, gv_tone, (int hz), { window.gridvanePage.tone(hz); });
EM_JS(void, gv_sync_files, (), { window.gridvanePage.syncFiles(); });
EM_JS(void, gv_game_ended, (const char* message), {
  window.gridvanePage.gameEnded(UTF8ToString(message));
});
EM_JS(void, gv_show_status, (const char* text), {
  window.gridvanePage.showStatus(UTF8ToString(text));
});
EM_JS(void, gv_show_prompt, (const char* kind, const uint8_t* keys, int length, int any_key,
                             const char* what), {
  window.gridvanePage.showPrompt(UTF8ToString(kind),
                                 String.fromCharCode(...HEAPU8.subarray(keys, keys + length)),
                                 any_key !== 0, UTF8ToString(what));
});
EM_JS(int, gv_stop_wanted, (), { return window.gridvanePage.stopWanted(); });
EM_ASYNC_JS(void, gv_next_replay, (char* path, int size), {
  stringToUTF8(await window.gridvanePage.nextReplay(), path, size);
});
// clang-format on

namespace pf::page {

double now_ms() { return gv_now_ms(); }
double real_ms() { return gv_real_ms(); }
bool hidden() { return gv_hidden() != 0; }
void read_out(const std::string& score, const std::string& clock, const std::string& message,
              const std::string& body) {
  gv_read_out(score.c_str(), clock.c_str(), message.c_str(), body.c_str());
}
void wait(double ms) { gv_wait(ms); }
int take_queued_key() { return gv_take_queued_key(); }
bool key_queued() { return gv_key_queued() != 0; }
void draw_frame(const uint8_t* rgba, int x, int y, int width, int height) {
  gv_draw_frame(rgba, x, y, width, height);
}
void set_code_page(const uint32_t* chars) { gv_set_code_page(chars); }
void show_page(const uint8_t* page, int columns) { gv_show_page(page, columns); }
void keep_page() { gv_keep_page(); }
void tone(int hz) { gv_tone(hz); }
void sync_files() { gv_sync_files(); }
void game_ended(const std::string& message) { gv_game_ended(message.c_str()); }
void show_status(const std::string& text) { gv_show_status(text.c_str()); }
void show_prompt(std::string_view kind, std::string_view keys, bool any_key,
                 std::string_view what) {
  gv_show_prompt(std::string(kind).c_str(), reinterpret_cast<const uint8_t*>(keys.data()),
                 static_cast<int>(keys.size()), any_key ? 1 : 0, std::string(what).c_str());
}
bool stop_wanted() { return gv_stop_wanted() != 0; }
std::string next_replay() {
  char path[1024] = {};
  gv_next_replay(path, sizeof path);
  return path;
}

}  // namespace pf::page
