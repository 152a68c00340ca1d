// Writes the page's copy of the hosts' key table as a script, so that the
// page reads the same console keys as the terminal and the window.
//   make_key_table <keys.js>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/host/key_table.h"

namespace {

// A JavaScript string literal of printable ASCII.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

std::string script() {
  using namespace pf::host;
  std::string out =
      "// The console's keys for the page, written by make_key_table from the hosts'\n"
      "// key table (platform/host/key_table.cpp) when the page is built.\n"
      "\"use strict\";\n"
      "window.gridvaneKeyTable = {\n";
  out += "  SHIFT: " + std::to_string(SHIFT) + ", CTRL: " + std::to_string(CTRL) +
         ", ALT: " + std::to_string(ALT) + ",\n";
  out +=
      "  // The console key of each key that types nothing, by the modifiers held\n"
      "  // (their bits added up); -1 for none.\n"
      "  named: new Map([\n";
  for (const NamedKey& k : named_keys()) {
    out += "    [" + quoted(k.name) + ", [";
    for (unsigned m = 0; m <= ALL_MODIFIERS; ++m)
      out += (m ? ", " : "") + std::to_string(key_with(k, m));
    out += "]],\n";
  }
  out +=
      "  ]),\n"
      "  // The console key of Alt with a key of the main block, by the character\n"
      "  // it types without Shift.\n"
      "  alt: new Map([\n";
  for (char ch = '!'; ch <= '~'; ++ch) {
    const int key = alt_key(static_cast<char32_t>(ch));
    if (key == NO_KEY || (ch >= 'A' && ch <= 'Z')) continue;
    out += "    [" + quoted(std::string_view(&ch, 1)) + ", " + std::to_string(key) + "],\n";
  }
  out += "  ]),\n};\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_key_table <keys.js>\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << script();
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_key_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
