// The terminal's title, where the program shows a line about its own state
// (a replay's speed) outside the game's screen: which terminals have one,
// and the bytes that set it and put it back. No curses here, so the rules
// can be checked on their own.
#pragma once
#include <string>
#include <string_view>

namespace pf::term {

// True when a terminal of this type (TERM) shows a title that the
// operating-system command sets: xterm and the terminals that follow it,
// tmux and screen. status_line is the description's tsl, null when it has
// none: one that opens the same command counts too.
bool has_title(std::string_view type, const char* status_line);

// The bytes that keep the terminal's own title (on its title stack, where it
// has one) and set text in its place; text is sent as printable ASCII.
std::string title_set(std::string_view text);
// The bytes that set text again over a title already kept.
std::string title_change(std::string_view text);
// The bytes that put the kept title back: the terminal's own where it has a
// title stack, else an empty title (the terminal's default).
std::string title_restore();

}  // namespace pf::term
