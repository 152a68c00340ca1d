// The menu lines on the console page, for a tap on one to pick it: where the
// game shows a key the prompt takes as a menu key ("K  Kickoff", "A.  87
// Kestrels", "A    1986.tms", "heads (H)", "(Y/N)", a team's number in the
// team list), the key and the text beside it make an item.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/web/page_chars.h"

namespace pf {

struct MenuItem {
  int row;    // 1 to 25
  int first;  // the first and last columns (1-based) a tap picks it in
  int last;
  // The keys a tap sends: the menu key, or a team's number typed and Enter.
  std::string keys;
  bool operator==(const MenuItem&) const = default;
};

// The menu items on rows (row 1 first, as page_rows gives them) for the
// keys of prompt, a row's items left to right, rows in order. Only the keys
// the prompt names make items (not the keys its any_key lets through); at a
// NUMBER prompt a number of up to three digits does. Two items on a row
// share the blanks between them, each taking the half beside it.
std::vector<MenuItem> find_menu_items(const std::vector<std::u32string>& rows,
                                      const Prompt& prompt);

// The item that holds the cell at row and column (1-based), or null.
const MenuItem* menu_item_at(const std::vector<MenuItem>& items, int row, int column);

}  // namespace pf
