// Text helpers: Windows-1251, case folding, reading numbers and the line number text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/numbers.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

// Bytes 0x80..0xFF of Windows-1251, written out from the code page chart; 0x98 has no
// character of its own and stands for U+0098.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

char16_t ExpectedChar(int byte) {
  return byte < 0x80 ? static_cast<char16_t>(byte)
                     : kUpperHalf[static_cast<std::size_t>(byte - 0x80)];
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

TEST(Numbers, ReadNumber) {
  const NumberCase cases[] = {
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
  };
  for (const NumberCase& c : cases) {
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << "text \"" << Utf16ToUtf8(c.text) << "\"";
  }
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
