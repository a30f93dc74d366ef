#pragma once
// Case folding of Latin and Cyrillic letters (Ё and the other Windows-1251 letters included).
#include <string>
#include <string_view>

namespace talewisp {

char16_t ToLowerChar(char16_t c);
char16_t ToUpperChar(char16_t c);
std::u16string ToLower(std::u16string_view text);

}  // namespace talewisp
