/*
 * Encoding keeps ASCII and searches the upper-half table for the rest; decoding writes one UTF-16
 * unit a byte, so sizes match.
 */
#include "text/cp1251.h"

#include <array>

namespace talewisp {
std::optional<unsigned char> UnicodeToCp1251(char16_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // The index is the byte less 0x80: a match at entry 0x40 encodes as 0xC0.
  for (std::size_t i = 0; i < kCp1251HighHalf.size(); ++i)
    if (kCp1251HighHalf[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::u16string DecodeCp1251(std::string_view bytes) {
  std::u16string text;
  DecodeCp1251(bytes, text);
  return text;
}

void DecodeCp1251(std::string_view bytes, std::u16string& text) {
  // Old contents of `text` are overwritten, so a caller can reuse one buffer.
  text.resize(bytes.size());
  for (std::size_t k = 0; k < bytes.size(); ++k)
    text[k] = Cp1251ToUnicode(static_cast<unsigned char>(bytes[k]));
}

std::optional<std::string> EncodeCp1251(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t c : text) {
    const auto b = UnicodeToCp1251(c);
    if (!b) return std::nullopt;
    bytes.push_back(static_cast<char>(*b));
  }
  return bytes;
}

}  // namespace talewisp
