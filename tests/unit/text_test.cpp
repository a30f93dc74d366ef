// Text helpers: Windows-1251, case folding, reading numbers and the line number text.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comma_locale.h"
#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/numbers.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

// The character of one Windows-1251 byte as the C library's iconv reads it, or nothing when
// iconv knows no character for it.
std::optional<char16_t> IconvChar(int byte) {
  const iconv_t cd = iconv_open("UTF-16LE", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no CP1251";
    return std::nullopt;
  }
  char in = static_cast<char>(byte);
  std::array<unsigned char, 8> out{};
  char* inPtr = &in;
  char* outPtr = reinterpret_cast<char*>(out.data());
  std::size_t inLeft = 1;
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1) || out.size() - outLeft != 2) return std::nullopt;
  return static_cast<char16_t>(out[0] | out[1] << 8);
}

// The one byte iconv lacks: it has no letter, and the rules need it as a character, so it
// stands for U+0098 (as in the WHATWG index of the code page).
constexpr int kByteWithoutLetter = 0x98;

char16_t ExpectedChar(int byte) {
  if (byte == kByteWithoutLetter) return u'\u0098';
  return IconvChar(byte).value_or(u'\uFFFF');
}

TEST(Cp1251, IconvLacksOnlyTheByteWithoutALetter) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(IconvChar(b).has_value(), b != kByteWithoutLetter) << "byte " << b;
  }
}

TEST(Cp1251, EveryByteDecodesToItsCharacter) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(Cp1251ToUnicode(static_cast<unsigned char>(b)), ExpectedChar(b)) << "byte " << b;
  }
}

TEST(Cp1251, DecodesAWholeStringOneCharacterPerByte) {
  std::string all;
  std::u16string expected;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
    expected += ExpectedChar(b);
  }
  const std::u16string decoded = DecodeCp1251(all);
  ASSERT_EQ(decoded.size(), 256u);  // NUL, CR and LF are characters like any other here
  EXPECT_EQ(decoded, expected);
}

TEST(Cp1251, EncodingIsTheInverseOfDecoding) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const auto bytes = EncodeCp1251(DecodeCp1251(all));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, all);
}

TEST(Cp1251, EncodingRefusesCharactersTheCodePageLacks) {
  for (const std::u16string_view text : {u"中", u"ключ ä", u"\u0100", u"€\u20AD"}) {
    EXPECT_FALSE(EncodeCp1251(text).has_value()) << Utf16ToUtf8(text);
  }
  EXPECT_EQ(EncodeCp1251(u""), std::optional<std::string>(""));
}

// The lower-case partner of every Windows-1251 byte; bytes that are not capital letters
// stay as they are.
int ExpectedLowerByte(int b) {
  if (b >= 'A' && b <= 'Z') return b + 0x20;
  if (b >= 0xC0 && b <= 0xDF) return b + 0x20;  // А..Я
  switch (b) {
    case 0x80: return 0x90;  // Ђ
    case 0x81: return 0x83;  // Ѓ
    case 0x8A: return 0x9A;  // Љ
    case 0x8C: return 0x9C;  // Њ
    case 0x8D: return 0x9D;  // Ќ
    case 0x8E: return 0x9E;  // Ћ
    case 0x8F: return 0x9F;  // Џ
    case 0xA1: return 0xA2;  // Ў
    case 0xA3: return 0xBC;  // Ј
    case 0xA5: return 0xB4;  // Ґ
    case 0xA8: return 0xB8;  // Ё
    case 0xAA: return 0xBA;  // Є
    case 0xAF: return 0xBF;  // Ї
    case 0xB2: return 0xB3;  // І
    case 0xBD: return 0xBE;  // Ѕ
    default: return b;
  }
}

TEST(CaseFold, LowerCasesEveryLetterOfTheCodePage) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(ToLowerChar(ExpectedChar(b)), ExpectedChar(ExpectedLowerByte(b))) << "byte " << b;
  }
}

TEST(CaseFold, UpperCasingUndoesLowerCasingOfCapitals) {
  for (int b = 0; b < 256; ++b) {
    const int lower = ExpectedLowerByte(b);
    if (lower == b) continue;
    EXPECT_EQ(ToUpperChar(ExpectedChar(lower)), ExpectedChar(b)) << "byte " << b;
  }
}

TEST(CaseFold, WholeStrings) {
  struct Case {
    std::u16string_view in, out;
  };
  for (const Case& c : std::array<Case, 6>{{
           {u"", u""},
           {u"ПРИВЕТ, World!", u"привет, world!"},
           {u"ЁЛКА Ёж", u"ёлка ёж"},
           {u"ҐАНОК Їжак ІЄ", u"ґанок їжак іє"},
           {u"ключ 123 №5", u"ключ 123 №5"},
           {u"GoTo START:", u"goto start:"},
       }}) {
    EXPECT_EQ(ToLower(c.in), c.out) << Utf16ToUtf8(c.in);
  }
}

struct NumberCase {
  std::u16string_view text;
  double value;
};

std::vector<NumberCase> NumberCases() {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  return {
      {u"", 0},
      {u"abc", 0},
      {u"7abc", 7},
      {u"2.5", 2.5},
      {u"-4", -4},
      {u"+4", 4},
      {u".5", 0.5},
      {u"3.", 3},
      {u"1.2.3", 1.2},
      {u"1,5", 1},
      {u" 1 2 ", 12},
      {u"\t3", 3},
      {u"1\n2", 12},
      {u"- 5", -5},
      {u"--5", 0},
      {u"5-", 5},
      {u".", 0},
      {u"1e3", 1000},
      {u"1E3", 1000},
      {u"1d2", 100},
      {u"1D2", 100},
      {u"2.5e-1", 0.25},
      {u"1.5E+2", 150},
      {u"1e", 1},
      {u"e5", 0},
      {u"&H10", 16},
      {u"&h1F", 31},
      {u"&O17", 15},
      {u"&o17", 15},
      {u"&H1G", 1},
      {u"&HG", 0},
      {u"&H", 0},
      {u"&", 0},
      {u"&O8", 0},
      {u"&H7FFF", 32767},
      {u"&HFFFF", -1},
      {u"&H8000", -32768},
      {u"0", 0},
      {u"-0.5", -0.5},
      {u"32767", 32767},
      {u"1 e 2", 100},
      {u"& H 1 0", 16},
      {u"1e2.5", 100},
      {u"&Hff", 255},
      {u"&O78", 7},
      {u"1e+", 1},
      {u"+-1", 0},
      {u"-", 0},
      {u"-.5", -0.5},
      {u"0.25", 0.25},
      // Exponents of any length: leading zeros do not count.
      {u"1e000000000001", 10},
      {u"1e-000000000001", 0.1},
      {u"1e0000000000009", 1e9},
      {u"1e00", 1},
      {u"0e99999999999", 0},
      {u"1e-99999999999", 0},
      // Past the range of a double: infinity, or zero below its smallest value.
      {u"1e400", kInfinity},
      {u"-1e400", -kInfinity},
      {u"1e99999999999", kInfinity},
      {u"0.00001e-320", 0},
      {u"123e-400", 0},
      {u"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {u"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {u"0.1000000000000000055511151231257827", 0.1},
      {u"-0", 0},
  };
}

void ExpectNumbersRead() {
  for (const NumberCase& c : NumberCases()) {
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << "text \"" << Utf16ToUtf8(c.text) << "\"";
  }
}

TEST(Numbers, ReadNumber) { ExpectNumbersRead(); }

TEST(Numbers, AFullStopIsTheDecimalMarkWhateverTheLocale) {
  const testing::CommaLocale russian;
  if (!russian.active()) GTEST_SKIP() << "ru_RU.UTF-8 cannot be built here";
  ASSERT_EQ(std::strtod("3.5", nullptr), 3.0);  // the C library now reads a comma
  ExpectNumbersRead();
}

TEST(Numbers, IntegerConversionTakesHalvesToEven) {
  struct Case {
    double value;
    std::int16_t result;
  };
  for (const Case& c : std::array<Case, 16>{{
           {0, 0},
           {2.5, 2},
           {3.5, 4},
           {-2.5, -2},
           {-3.5, -4},
           {0.5, 0},
           {-0.5, 0},
           {1.5, 2},
           {2.4999, 2},
           {2.6, 3},
           {-2.6, -3},
           {7, 7},
           {32767, 32767},
           {32767.4, 32767},
           {-32768, -32768},
           {-32768.5, -32768},
       }}) {
    EXPECT_EQ(ToInt16HalfEven(c.value), std::optional<std::int16_t>(c.result)) << c.value;
  }
}

TEST(Numbers, IntegerConversionRefusesValuesOutsideSixteenBits) {
  for (const double v : {32767.5, 32768.0, -32769.0, -32768.6, 1e10, -1e10,
                         std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(ToInt16HalfEven(v).has_value()) << v;
  }
}

TEST(Numbers, LineNumberTextIsTheOneBasedLineWithALeadingBlank) {
  EXPECT_EQ(LineNumberText(0), u" 1");
  EXPECT_EQ(LineNumberText(11), u" 12");
  EXPECT_EQ(LineNumberText(-1), u" 0");  // zero still takes the blank
  EXPECT_EQ(LineNumberText(32767), u" 32768");
}

TEST(Numbers, SignedAndPlainNumberTexts) {
  EXPECT_EQ(SignedNumberText(0), u" 0");
  EXPECT_EQ(SignedNumberText(3), u" 3");
  EXPECT_EQ(SignedNumberText(-5), u"-5");
  EXPECT_EQ(PlainNumberText(0), u"0");
  EXPECT_EQ(PlainNumberText(42), u"42");
  EXPECT_EQ(PlainNumberText(-32768), u"-32768");
}

TEST(Utf8, EachMaximalBadPartBecomesOneReplacementCharacter) {
  struct Case {
    std::string_view bytes;
    std::u16string_view text;
  };
  const Case cases[] = {
      {"\xD0\x9F\xF0\x9F\x98\x80"
       "a",
       u"П\U0001F600a"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong: no lead byte at all
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82"
       "a",
       u"\uFFFDa"},                   // cut short: one for the part
      {"\xE2\x82", u"\uFFFD"},        // cut short by the end
      {"\x80\xBF", u"\uFFFD\uFFFD"},  // stray continuation bytes
      {"\xF5\xFF", u"\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\xD0\x9F", u"\uFFFDП"},  // the breaking byte starts afresh
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text) << Utf16ToUtf8(c.text);
  }
}

}  // namespace
}  // namespace talewisp
