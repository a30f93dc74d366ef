#pragma once
// UTF-8 at the edges: the terminal, file paths in messages, test literals.
#include <string>
#include <string_view>

namespace talewisp {

// Invalid bytes become U+FFFD; characters beyond the BMP become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view utf8);

// The offset of the first byte that begins no well-formed character, or npos when every
// byte belongs to one.
std::size_t FirstIllFormedUtf8(std::string_view utf8);

// The bytes of the character at offset `at` when they form a well-formed one, else 0.
std::size_t WellFormedUtf8At(std::string_view utf8, std::size_t at);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace talewisp
