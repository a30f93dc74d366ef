/*
 * Measures text one character at a time with mbrtowc and wcwidth, so the widths follow the
 * process's locale. NextCharacter moves on by at least one byte even over broken input, which is
 * what lets the loops here end.
 */
#include "term/text_width.h"

#include <cwchar>

namespace talewisp::term {
namespace {

struct Character {
  std::size_t bytes;
  int columns;
};

// The text must not be empty: the answer is at least one byte even then.
Character NextCharacter(std::string_view utf8) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t used = std::mbrtowc(&wide, utf8.data(), utf8.size(), &state);
  if (used == 0) return {1, 2};           // NUL
  // mbrtowc reports both failures as huge values, above any real length.
  if (used > utf8.size()) return {1, 1};  // invalid or cut short: one byte, one column
  const int columns = ::wcwidth(wide);
  return {used, columns < 0 ? 2 : columns};
}

}  // namespace

int DisplayWidth(std::string_view utf8) {
  int columns = 0;
  while (!utf8.empty()) {
    const Character c = NextCharacter(utf8);
    columns += c.columns;
    utf8.remove_prefix(c.bytes);
  }
  return columns;
}

// One pass: each piece is measured once, up to the character that no longer fits.
std::vector<std::string> WrapToWidth(std::string_view utf8, int width) {
  std::vector<std::string> pieces;
  if (width < 1) width = 1;
  for (;;) {
    std::size_t cut = 0;
    std::size_t lastBlank = std::string_view::npos;
    int columns = 0;
    bool fits = true;
    while (cut < utf8.size()) {
      const Character c = NextCharacter(utf8.substr(cut));
      if (columns + c.columns > width) {
        fits = false;
        break;
      }
      if (utf8[cut] == ' ') lastBlank = cut;
      columns += c.columns;
      cut += c.bytes;
    }
    if (fits) break;
    if (cut == 0) cut = NextCharacter(utf8).bytes;  // a character wider than the width
    // A blank just past a full row still counts: "ab cd" at width 2 gives "ab" and "cd", not "ab"
    // and a piece that starts with the blank.
    if (cut < utf8.size() && utf8[cut] == ' ') lastBlank = cut;
    // A blank at position 0 is no place to cut, as it would give an empty piece.
    if (lastBlank != std::string_view::npos && lastBlank > 0) {
      pieces.emplace_back(utf8.substr(0, lastBlank));
      utf8.remove_prefix(lastBlank + 1);
    } else {
      pieces.emplace_back(utf8.substr(0, cut));
      utf8.remove_prefix(cut);
    }
  }
  pieces.emplace_back(utf8);
  return pieces;
}

}  // namespace talewisp::term
