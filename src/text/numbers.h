#pragma once
// Reading numbers from script text and writing them into messages.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talewisp {

// Reads the number at the start of `text`: blanks, tabs and line feeds are skipped
// anywhere; an optional sign, digits with at most one ".", an optional exponent
// (E or D, either case); or "&H"/"&O" followed by hexadecimal or octal digits.
// Reading stops at the first character that cannot continue the number;
// text that does not begin with a number reads as 0.
double ReadNumber(std::u16string_view text);

// The same, with where the number ends: `length` is the count of characters of `text` up to the
// number's last one (0 when the text does not begin with a number). An "&H" or "&O" number
// beyond 32 bits reads as 0, a decimal one beyond a double as infinity.
struct NumberPrefix {
  double value = 0;
  std::size_t length = 0;
};
NumberPrefix ReadNumberPrefix(std::u16string_view text);

// The nearest integer, halves to the even one; nothing when it lies outside -32768..32767.
std::optional<std::int16_t> ToInt16HalfEven(double value);

// A number as messages show it: one leading blank for zero and above, "-" below.
std::u16string SignedNumberText(long long value);

// A number with no leading blank.
std::u16string PlainNumberText(long long value);

// The line number text of messages: the 1-based line (`curLine` + 1), leading blank included.
std::u16string LineNumberText(double curLine);

}  // namespace talewisp
