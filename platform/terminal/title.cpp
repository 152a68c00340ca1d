#include "platform/terminal/title.h"

#include <array>

namespace pf::term {

namespace {

// OSC 2: the window's title (not its icon's), ended by BEL, which every
// terminal that takes the command takes.
constexpr std::string_view SET_TITLE = "\x1b]2;";
constexpr std::string_view END = "\x07";
// xterm's title stack (window operations 22 and 23, title only): a terminal
// without it ignores them.
constexpr std::string_view PUSH_TITLE = "\x1b[22;2t";
constexpr std::string_view POP_TITLE = "\x1b[23;2t";

// The families whose terminals all take OSC 2, by the first part of TERM
// (xterm-256color, tmux-direct, screen.xterm-new, rxvt-unicode, ...).
constexpr std::array<std::string_view, 17> WITH_TITLE = {
    "xterm", "rxvt",  "urxvt",   "screen", "tmux",   "alacritty", "kitty",  "foot",    "st",
    "vte",   "gnome", "konsole", "putty",  "mintty", "iterm",     "iterm2", "wezterm",
};

std::string_view family(std::string_view type) {
  const size_t end = type.find_first_of("-.+");
  return end == std::string_view::npos ? type : type.substr(0, end);
}

}  // namespace

bool has_title(std::string_view type, const char* status_line) {
  const std::string_view f = family(type);
  for (std::string_view known : WITH_TITLE)
    if (f == known) return true;
  if (status_line == nullptr) return false;
  const std::string_view tsl = status_line;
  return tsl.substr(0, 3) == "\x1b]0" || tsl.substr(0, 3) == "\x1b]2";
}

std::string title_change(std::string_view text) {
  std::string out(SET_TITLE);
  for (const char ch : text) out.push_back(ch >= ' ' && ch <= '~' ? ch : '?');
  out += END;
  return out;
}

std::string title_set(std::string_view text) {
  return std::string(PUSH_TITLE) + title_change(text);
}

std::string title_restore() { return title_change("") + std::string(POP_TITLE); }

}  // namespace pf::term
