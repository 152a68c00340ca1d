#include "platform/web/menu_lines.h"

#include <algorithm>
#include <string_view>

namespace pf {

namespace {

// The blanks a menu shows between a key and its text: two ("K  Kickoff"),
// three (the defense shifts) or four (the year list).
constexpr int LEAST_GAP = 2, MOST_GAP = 4;
// Blanks that end an item's text, as they part pieces of a row.
constexpr int PARTING_BLANKS = 3;
// A team's number in the team list has at most this many digits.
constexpr int NUMBER_DIGITS = 3;

// Keys the menus show by name (a season's screen turns its page by Space).
struct NamedKey {
  std::u32string_view name;
  char key;
};
constexpr NamedKey NAMED_KEYS[] = {{U"Space", ' '}};

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

class Row {
 public:
  explicit Row(const std::u32string& cells) : cells_(cells) {}
  int size() const { return static_cast<int>(cells_.size()); }
  // The character at i (0-based), a blank outside the row.
  char32_t at(int i) const { return i >= 0 && i < size() ? cells_[i] : U' '; }
  bool ink(int i) const { return is_told(at(i)); }

  // Whether a piece of text can start at i: at the row's start, after a
  // drawing character, or after two blanks (or a blank after drawing), so
  // that a digit or letter inside a line of text ("QTR 1") is no key.
  bool starts_piece(int i) const {
    if (i == 0) return true;
    if (at(i - 1) != U' ') return !ink(i - 1);
    return i == 1 || !ink(i - 2);
  }

  // The blanks from i on.
  int blanks_from(int i) const {
    int n = 0;
    while (i + n < size() && at(i + n) == U' ') ++n;
    return n;
  }

  // The last character of the text that starts at i: it ends before a run
  // of three blanks, a drawing character or the row's end.
  int text_end(int i) const {
    int last = i;
    for (int j = i; j < size(); ++j) {
      if (ink(j)) {
        last = j;
      } else if (at(j) != U' ' || j - last >= PARTING_BLANKS) {
        break;
      }
    }
    return last;
  }

  bool has_word(int first, int last) const {
    for (int i = first; i < last; ++i)
      if (is_letter(at(i)) && is_letter(at(i + 1))) return true;
    return false;
  }

  bool matches(int i, std::u32string_view text) const {
    for (size_t k = 0; k < text.size(); ++k)
      if (at(i + static_cast<int>(k)) != text[k]) return false;
    return true;
  }

 private:
  const std::u32string& cells_;
};

// A key, up to where it was seen; its text is worked out after.
struct Found {
  int first;  // 0-based
  int last;
  int text;  // where its text starts, or -1 for an item of no text beyond it
  std::string keys;
};

bool named(const Prompt& prompt, char32_t c) {
  return c < 128 && prompt.keys.find(static_cast<char>(c)) != std::string_view::npos;
}

// The text after a key that ends at key_end: the blanks menus show, then
// text; its first character, or -1.
int text_after(const Row& row, int key_end, bool dotted) {
  int at = key_end + 1;
  int least = LEAST_GAP, most = MOST_GAP;
  if (dotted) {
    if (row.at(at) != U'.') return -1;
    ++at;
    least = 1;
    most = 2;
  }
  const int blanks = row.blanks_from(at);
  if (blanks < least || blanks > most || !row.ink(at + blanks)) return -1;
  return at + blanks;
}

// The keys of one row, left to right.
std::vector<Found> keys_of_row(const Row& row, const Prompt& prompt) {
  std::vector<Found> found;
  const bool number = prompt.kind == Prompt::NUMBER;
  for (int i = 0; i < row.size(); ++i) {
    const char32_t c = row.at(i);
    // "heads (H)", and "(Y/N)" of a question.
    if (!number && c == U'(' && row.at(i + 2) == U')' && named(prompt, row.at(i + 1))) {
      int first = i;
      if (row.at(i - 1) == U' ' && is_letter(row.at(i - 2))) {
        first = i - 2;
        while (is_letter(row.at(first - 1))) --first;
      }
      found.push_back({first, i + 2, -1, std::string(1, static_cast<char>(row.at(i + 1)))});
      i += 2;
      continue;
    }
    if (!number && c == U'(' && row.at(i + 2) == U'/' && row.at(i + 4) == U')' &&
        named(prompt, row.at(i + 1)) && named(prompt, row.at(i + 3))) {
      found.push_back({i, i + 1, -1, std::string(1, static_cast<char>(row.at(i + 1)))});
      found.push_back({i + 3, i + 4, -1, std::string(1, static_cast<char>(row.at(i + 3)))});
      i += 4;
      continue;
    }
    if (!row.starts_piece(i) || !row.ink(i)) continue;
    if (number) {
      int end = i;
      while (is_digit(row.at(end))) ++end;
      if (end == i || end - i > NUMBER_DIGITS) continue;
      const int text = text_after(row, end - 1, false);
      if (text < 0) continue;
      std::string keys;
      for (int k = i; k < end; ++k) keys += static_cast<char>(row.at(k));
      found.push_back({i, end - 1, text, keys + '\r'});
      i = text - 1;
      continue;
    }
    bool by_name = false;
    for (const NamedKey& key : NAMED_KEYS) {
      const int end = i + static_cast<int>(key.name.size()) - 1;
      if (!row.matches(i, key.name) || !named(prompt, static_cast<unsigned char>(key.key)))
        continue;
      const int text = text_after(row, end, false);
      if (text < 0) continue;
      found.push_back({i, end, text, std::string(1, key.key)});
      i = text - 1;
      by_name = true;
      break;
    }
    if (by_name || !named(prompt, c) || c == U' ') continue;
    int text = text_after(row, i, false);
    if (text < 0) text = text_after(row, i, true);
    if (text < 0) continue;
    found.push_back({i, i, text, std::string(1, static_cast<char>(c))});
    i = text - 1;
  }
  return found;
}

}  // namespace

std::vector<MenuItem> find_menu_items(const std::vector<std::u32string>& rows,
                                      const Prompt& prompt) {
  std::vector<MenuItem> items;
  if (prompt.kind == Prompt::ANY_KEY || prompt.kind == Prompt::NONE) return items;
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row row(rows[r]);
    std::vector<Found> found = keys_of_row(row, prompt);
    // A key's text runs up to the next key on the row at most, and must
    // have a word: the lone digits of the field's drawing are no menu.
    std::vector<Found> kept;
    for (size_t k = 0; k < found.size(); ++k) {
      Found f = found[k];
      if (f.text >= 0) {
        int last = row.text_end(f.text);
        if (k + 1 < found.size()) last = std::min(last, found[k + 1].first - 1);
        while (last > f.text && !row.ink(last)) --last;
        if (!row.has_word(f.text, last)) continue;
        f.last = last;
      }
      kept.push_back(f);
    }
    // Two items side by side share what parts them, when it is no text.
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
      Found &left = kept[k], &right = kept[k + 1];
      bool blank = true;
      for (int i = left.last + 1; i < right.first; ++i)
        blank = blank && !is_letter(row.at(i)) && !is_digit(row.at(i));
      if (!blank) continue;
      const int gap = right.first - left.last - 1;
      left.last += gap / 2;
      right.first = left.last + 1;
    }
    for (const Found& f : kept)
      items.push_back({static_cast<int>(r) + 1, f.first + 1, f.last + 1, f.keys});
  }
  return items;
}

const MenuItem* menu_item_at(const std::vector<MenuItem>& items, int row, int column) {
  for (const MenuItem& item : items)
    if (item.row == row && column >= item.first && column <= item.last) return &item;
  return nullptr;
}

}  // namespace pf
