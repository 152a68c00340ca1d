#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <string>

#include "platform/console_look.h"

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

// The SGR sequence of a console colour in 24-bit (what = 38 foreground, 48
// background). Descriptions have no way to say it that every terminal
// agrees on, so it is spelt out; black and white are in the 256-colour
// table exactly and shorter by their number there.
std::string direct_colour(int what, int console_color) {
  if (console_color == 0 || console_color == 15)
    return "\x1b[" + std::to_string(what) + ";5;" + std::to_string(xterm_256_index(console_color)) +
           "m";
  const Rgb rgb = console_rgb(console_color);
  return "\x1b[" + std::to_string(what) + ";2;" + std::to_string(rgb.r) + ";" +
         std::to_string(rgb.g) + ";" + std::to_string(rgb.b) + "m";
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

ColourDepth terminal_colour_depth(const char* colorterm) {
  ColourCapabilities caps{};
  caps.sets_colours = (terminal_string("setaf") && terminal_string("setab")) ||
                      (terminal_string("setf") && terminal_string("setb"));
  caps.colours = number("colors");
  caps.pairs = number("pairs");
  // RGB is a flag in most descriptions, a number (bits a component) or a
  // string in some; Tc is the older name some terminals' own entries use.
  caps.rgb =
      terminal_flag("RGB") || number("RGB") > 0 || terminal_string("RGB") || terminal_flag("Tc");
  return colour_depth(colorterm ? colorterm : "", caps);
}

Sequences terminal_sequences(ColourDepth depth) {
  Sequences s;
  const char* cup = terminal_string("cup");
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
  const Palette palette = palette_of(depth);
  if (depth == ColourDepth::DIRECT) {
    for (int c = 0; c < 16; ++c) {
      s.foreground[c] = direct_colour(38, c);
      s.background[c] = direct_colour(48, c);
    }
  } else if (palette != Palette::NONE) {
    const char* setaf = terminal_string("setaf");
    const char* setab = terminal_string("setab");
    // The old-style pair numbers the console's own order (blue first).
    const char* setf = terminal_string("setf");
    const char* setb = terminal_string("setb");
    const int count = palette == Palette::SIXTEEN ? 16 : 8;
    for (int c = 0; c < count; ++c) {
      const int ansi = curses_color(c, depth);
      const int old = depth == ColourDepth::EIGHT ? c & 7 : c;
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
  s.scrolls_at_corner = terminal_flag("am") && !terminal_flag("xenl");
  s.wrap_off = cap("rmam");
  s.wrap_on = cap("smam");
  if (s.wrap_on.empty()) s.wrap_off.clear();
  return s;
}

}  // namespace pf::term
