/*
 * Folds case one UTF-16 unit at a time by fixed offsets, without a locale; other characters come
 * back unchanged, so a text keeps its length.
 */
#include "text/case_fold.h"

namespace talewisp {

char16_t ToLowerChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  // The multiplication sign U+00D7 sits among the capitals and has no small form.
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);  // А..Я
  // This block lies 0x50 from its small letters: U+0401 becomes U+0451.
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);  // Ѐ Ё Ђ .. Џ
  if (c == 0x0490) return 0x0491;                                          // Ґ
  return c;
}

char16_t ToUpperChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
  if (c == 0x0491) return 0x0490;
  return c;
}

std::u16string ToLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) c = ToLowerChar(c);
  return lower;
}

}  // namespace talewisp
