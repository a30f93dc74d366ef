#include "text/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <version>

namespace talewisp {
namespace {

bool IsSkipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

int DigitValue(char16_t c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9')
    v = c - u'0';
  else if (c >= u'a' && c <= u'f')
    v = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F')
    v = c - u'A' + 10;
  return v < base ? v : -1;
}

// "&H" and "&O" numbers. A value that fits in 16 bits reads as a signed 16-bit integer,
// one that fits in 32 bits as a signed 32-bit integer: the language's integers are 16-bit,
// so a script's &HFFFF stands for -1, the value a true flag holds.
NumberPrefix ReadRadixNumber(std::u16string_view text, std::size_t from, int base) {
  unsigned long long value = 0;
  bool overflow = false;
  std::size_t end = 0;  // after the last digit; none: no number
  for (std::size_t i = from; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsSkipped(c)) continue;
    const int d = DigitValue(c, base);
    if (d < 0) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (value > 0xFFFFFFFFull) overflow = true;
    end = i + 1;
  }
  if (overflow) return {0, end};
  if (value <= 0xFFFF)
    return {static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))), end};
  return {static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))), end};
}

// The number text "[-]digits[.digits][e[+|-]digits]" as a double, correctly rounded and with
// a full stop whatever the C library's locale says (Qt sets it from the environment). Past
// the range of a double: infinity, or zero below its smallest value.
double ParseDecimal(const std::string& ascii, int magnitude) {
  const bool negative = !ascii.empty() && ascii[0] == '-';
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  const bool outOfRange = error == std::errc::result_out_of_range;
  if (!outOfRange && error != std::errc{}) return 0;
#else
  // libc++ before 17 (emscripten's) reads no floating-point number with from_chars; there the
  // C library has the "C" locale only, whose decimal mark is the full stop.
  char* end = nullptr;
  errno = 0;
  value = std::strtod(ascii.c_str(), &end);
  const bool outOfRange = errno == ERANGE;
  if (end == ascii.c_str()) return 0;
#endif
  if (outOfRange) value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -std::abs(value) : std::abs(value);
}

}  // namespace

double ReadNumber(std::u16string_view text) { return ReadNumberPrefix(text).value; }

NumberPrefix ReadNumberPrefix(std::u16string_view text) {
  std::size_t i = 0;
  const auto skip = [&] {
    while (i < text.size() && IsSkipped(text[i])) ++i;
  };
  skip();
  if (i + 1 < text.size() && text[i] == u'&') {
    std::size_t j = i + 1;
    while (j < text.size() && IsSkipped(text[j])) ++j;
    if (j < text.size()) {
      const char16_t kind = text[j];
      if (kind == u'h' || kind == u'H') return ReadRadixNumber(text, j + 1, 16);
      if (kind == u'o' || kind == u'O') return ReadRadixNumber(text, j + 1, 8);
    }
    return {};
  }
  std::string ascii;  // the number's characters, for the decimal parser
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii.push_back('-');
    ++i;
  }
  bool seenPoint = false;
  bool seenDigit = false;
  // The power of ten of the leading digit, less the exponent: tells overflow from underflow.
  int magnitude = 0;
  bool seenNonZero = false;
  std::size_t end = 0;  // after the number's last character
  for (skip(); i < text.size(); ++i, skip()) {
    const char16_t c = text[i];
    end = i + 1;
    if (c >= u'0' && c <= u'9') {
      ascii.push_back(static_cast<char>(c));
      seenDigit = true;
      if (c != u'0') seenNonZero = true;
      if (!seenPoint && seenNonZero) ++magnitude;
      if (seenPoint && !seenNonZero) --magnitude;
    } else if (c == u'.' && !seenPoint) {
      ascii.push_back('.');
      seenPoint = true;
    } else {
      end = i;
      break;
    }
  }
  if (!seenDigit) return {};
  if (i < text.size() &&
      (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    while (j < text.size() && IsSkipped(text[j])) ++j;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
      exponent.push_back(static_cast<char>(text[j]));
      ++j;
    }
    // Leading zeros of the exponent do not count; an exponent of more than six digits is
    // beyond any double either way, so it is kept as 999999.
    bool expDigit = false;
    std::string digits;
    for (; j < text.size(); ++j) {
      if (IsSkipped(text[j])) continue;
      if (text[j] < u'0' || text[j] > u'9') break;
      expDigit = true;
      end = j + 1;
      if (digits.empty() && text[j] == u'0') continue;
      digits.push_back(static_cast<char>(text[j]));
    }
    if (digits.size() > 6) digits = "999999";
    if (expDigit) {
      ascii += exponent + (digits.empty() ? "0" : digits);
      const int power = digits.empty() ? 0 : std::stoi(digits);
      magnitude += exponent == "e-" ? -power : power;
    }
  }
  return {ParseDecimal(ascii, magnitude), end};
}

std::optional<std::int16_t> ToInt16HalfEven(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::u16string PlainNumberText(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string SignedNumberText(long long value) {
  return value >= 0 ? u" " + PlainNumberText(value) : PlainNumberText(value);
}

std::u16string LineNumberText(double curLine) {
  return SignedNumberText(static_cast<long long>(curLine) + 1);
}

}  // namespace talewisp
