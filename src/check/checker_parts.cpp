#include "check/checker_parts.h"

namespace talewisp {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsDigit(char16_t c, int base) {
  if (c >= u'0' && c <= u'7') return true;
  if (c == u'8' || c == u'9') return base >= 10;
  return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

// How many characters of `s` (blanks already removed) form one number as the game reads
// numbers: a sign, digits with at most one ".", an exponent after E or D; or &H / &O
// followed by digits.
std::size_t NumberLength(std::u16string_view s) {
  std::size_t i = 0;
  const auto digits = [&](int base) {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i], base)) ++i;
    return i > start;
  };
  if (s.size() >= 2 && s[0] == u'&') {
    const char16_t kind = s[1];
    const int base = kind == u'h' || kind == u'H' ? 16 : kind == u'o' || kind == u'O' ? 8 : 0;
    if (base == 0) return 0;
    i = 2;
    return digits(base) ? i : 0;
  }
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  bool any = digits(10);
  if (i < s.size() && s[i] == u'.') {
    ++i;
    any = digits(10) || any;
  }
  if (!any) return 0;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
    const std::size_t mark = i++;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    if (!digits(10)) i = mark;
  }
  return i;
}

}  // namespace

std::u16string Shown(std::u16string_view text) {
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

std::u16string_view From(std::u16string_view text, std::size_t pos) {
  return pos < text.size() ? text.substr(pos) : std::u16string_view{};
}

bool StandsAlone(std::u16string_view text, std::size_t pos, std::size_t length) {
  const bool before = pos == 0 || text[pos - 1] == u' ';
  const bool after = pos + length >= text.size() || text[pos + length] == u' ';
  return before && after;
}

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
  const std::size_t length = NumberLength(packed);
  if (length == packed.size()) return std::nullopt;
  const std::u16string shown = u"«" + Shown(Trim(text)) + u"»";
  if (length == 0) return shown + u" — не число: игра возьмёт 0";
  return shown + u" — не число: игра прочтёт его как " + Shown(packed.substr(0, length));
}

}  // namespace talewisp
