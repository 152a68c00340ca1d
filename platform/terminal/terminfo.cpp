/*
 * Reads the loaded terminfo description and turns it into the strings and small functions that
 * draw a frame. The lookups at the bottom fold terminfo's several failure values into one each,
 * and cap() and with_parameter() strip padding from what they return. terminal_palette() chooses
 * the colour mode, which the caller then hands to terminal_sequences().
 */
#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <string>

namespace pf::term {

namespace {

// s without its padding ($<5>, $<2*/>): delays for terminals of old.
std::string without_padding(const char* s) {
  std::string out;
  if (s == nullptr) return out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/') ++q;
      // Only a closed, non-empty run counts as padding: "$<5>" is skipped up to its '>', while
      // "$<>" or "$<x" is copied as ordinary text.
      if (*q == '>' && q > p + 2) {
        p = q;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

std::string cap(const char* name) { return without_padding(terminal_string(name)); }

int number(const char* name) {
  const int n = tigetnum(const_cast<char*>(name));
  return n > 0 ? n : 0;
}

std::string with_parameter(const char* format, int p1) {
  return without_padding(tiparm(format, p1));
}

}  // namespace

const char* terminal_string(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  // tigetstr gives -1 for a name that is no string capability and null for an absent one; callers
  // need to test only for nullptr.
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

bool terminal_flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

bool load_terminal_type(const char* name) {
  int error = 0;
  // With an error pointer passed, setupterm returns on an unknown type instead of ending the
  // program.
  return setupterm(name, -1, &error) == OK;
}

int terminal_colors() { return number("colors"); }

Palette terminal_palette() {
  const bool colours = (terminal_string("setaf") && terminal_string("setab")) ||
                       (terminal_string("setf") && terminal_string("setb"));
  return palette_for(colours, terminal_colors(), number("pairs"));
}

Sequences terminal_sequences(Palette palette) {
  Sequences s;
  const char* cup = terminal_string("cup");
  // The lambda keeps the pointer, not a copy, so it depends on the description staying loaded.
  s.move_to = [cup](int row, int column) {
    return cup ? without_padding(tiparm(cup, row, column)) : std::string();
  };
  if (const char* cuf = terminal_string("cuf"))
    s.forward = [cuf](int n) { return with_parameter(cuf, n); };
  if (const char* hpa = terminal_string("hpa"))
    s.to_column = [hpa](int column) { return with_parameter(hpa, column); };
  if (const char* vpa = terminal_string("vpa"))
    s.to_row = [vpa](int row) { return with_parameter(vpa, row); };
  s.line_start = cap("cr");
  s.line_down = cap("cud1");
  if (palette != Palette::NONE) {
    const int colors = terminal_colors();
    const char* setaf = terminal_string("setaf");
    const char* setab = terminal_string("setab");
    // The old-style pair numbers the console's own order (blue first).
    const char* setf = terminal_string("setf");
    const char* setb = terminal_string("setb");
    const int count = palette == Palette::SIXTEEN ? 16 : 8;
    for (int c = 0; c < count; ++c) {
      const int ansi = curses_color(c, colors);
      const int old = colors >= 16 ? c : c & 7;
      // A missing setaf falls back to setf, which must then exist; terminal_palette() grants
      // colour only when one complete pair does. Blue, console colour 1, is 4 for setaf on eight
      // colours but stays 1 for setf.
      s.foreground[c] = setaf ? with_parameter(setaf, ansi) : with_parameter(setf, old);
      s.background[c] = setab ? with_parameter(setab, ansi) : with_parameter(setb, old);
    }
  }
  s.reset = cap("sgr0");
  if (palette != Palette::NONE) s.default_colors = cap("op");
  s.bold = cap("bold");
  s.blink = cap("blink");
  s.reverse = cap("rev");
  s.clear = cap("clear");
  s.hide_cursor = cap("civis");
  s.show_cursor = cap("cnorm");
  // With xenl the wrap waits for the next character, so filling the last cell does not scroll.
  s.scrolls_at_corner = terminal_flag("am") && !terminal_flag("xenl");
  s.wrap_off = cap("rmam");
  s.wrap_on = cap("smam");
  // Wrapping is left alone unless it can be turned on again.
  if (s.wrap_on.empty()) s.wrap_off.clear();
  return s;
}

}  // namespace pf::term
