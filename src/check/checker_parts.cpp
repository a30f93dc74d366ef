/*
 * Helpers that shorten, trim and cut script text, look at the blanks around a position, and word
 * what the game makes of a malformed number.
 */
#include "check/checker_parts.h"

#include <algorithm>

#include "text/numbers.h"

namespace talewisp {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::u16string Shown(std::u16string_view text) {
  // The "…" counts towards the limit: 80 characters pass whole, while 81 become the first 79 and
  // "…".
  if (text.size() <= kShownLength) return std::u16string(text);
  return std::u16string(text.substr(0, kShownLength - 1)) + u"…";
}

std::u16string Trim(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

std::optional<std::u16string> TypedWithE(std::u16string_view name) {
  if (name.find(u'ё') == std::u16string_view::npos) return std::nullopt;
  std::u16string typed(name);
  std::replace(typed.begin(), typed.end(), u'ё', u'е');
  return typed;
}

// The check comes first because substr throws when `pos` is past the end.
std::u16string_view From(std::u16string_view text, std::size_t pos) {
  return pos < text.size() ? text.substr(pos) : std::u16string_view{};
}

// Only a space or the text's edge counts here, not a tab; `pos` must not exceed the text's size.
bool StandsAlone(std::u16string_view text, std::size_t pos, std::size_t length) {
  const bool before = pos == 0 || text[pos - 1] == u' ';
  const bool after = pos + length >= text.size() || text[pos + length] == u' ';
  return before && after;
}

// When `pos` is on a blank, the result is the word ending just before it, or empty if there is
// none.
std::u16string_view WordAround(std::u16string_view text, std::size_t pos) {
  std::size_t begin = pos;
  while (begin > 0 && text[begin - 1] != u' ') --begin;
  std::size_t end = pos;
  while (end < text.size() && text[end] != u' ') ++end;
  return text.substr(begin, end - begin);
}

std::optional<std::u16string> NumberProblem(std::u16string_view text) {
  std::u16string packed;  // the game skips blanks, tabs and line feeds anywhere
  for (const char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\n') packed += c;
  if (packed.empty()) return u"нет числа: игра возьмёт 0";
  // With the blanks gone "1 2" is "12" and passes as a number, while "12ab" has a number only in
  // its first 2 characters and is told as read as 12.
  const std::size_t length = ReadNumberPrefix(packed).length;
  if (length == packed.size()) return std::nullopt;
  const std::u16string shown = u"«" + Shown(Trim(text)) + u"»";
  if (length == 0) return shown + u" — не число: игра возьмёт 0";
  return shown + u" — не число: игра прочтёт его как " + Shown(packed.substr(0, length));
}

}  // namespace talewisp
