#pragma once
// Windows-1251, the code page of scripts and config.ini: one byte, one character.
#include <optional>
#include <string>
#include <string_view>

namespace talewisp {

// The character of one byte. Every byte has one; 0x98 has no letter and stays U+0098.
char16_t Cp1251ToUnicode(unsigned char byte);

std::u16string DecodeCp1251(std::string_view bytes);

// The bytes of `text`, or nothing when a character is missing from the code page:
// encoding never silently replaces a character.
std::optional<std::string> EncodeCp1251(std::u16string_view text);

}  // namespace talewisp
