#include "text/game_file_form.h"

#include <optional>

#include "text/cp1251.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Text of one-byte characters holds no zero bytes; UTF-16 without its mark shows itself by
// a CR LF of two-byte characters at an even offset.
std::optional<TextForm> UnmarkedUtf16(std::string_view text) {
  if (text.find('\0') == std::string_view::npos) return std::nullopt;
  for (std::size_t i = 0; i + 4 <= text.size(); i += 2) {
    const std::string_view four = text.substr(i, 4);
    if (four == std::string_view("\r\0\n\0", 4)) return TextForm::Utf16Le;
    if (four == std::string_view("\0\r\0\n", 4)) return TextForm::Utf16Be;
  }
  return std::nullopt;
}

// A Russian letter in UTF-8: «А»-«я», «Ё» and «ё».
bool IsRussianUtf8Letter(std::string_view two) {
  const auto lead = static_cast<unsigned char>(two[0]);
  const auto next = static_cast<unsigned char>(two[1]);
  return (lead == 0xD0 && (next == 0x81 || (next >= 0x90 && next <= 0xBF))) ||
         (lead == 0xD1 && (next == 0x91 || (next >= 0x80 && next <= 0x8F)));
}

// Windows-1251 text beyond ASCII almost never holds a well-formed UTF-8 letter, and UTF-8 that
// an editor damaged holds far more good letters than bad bytes. Three Russian UTF-8 letters in
// a row would read in Windows-1251 as «Р» or «С» followed by a sign such as «»» or a letter
// such as «ё», three times over, which no text holds: such a word shows lines in UTF-8 even
// where lines in Windows-1251 outnumber them.
bool MostlyUtf8(std::string_view text) {
  constexpr std::size_t kWordOfLetters = 3;
  std::size_t letters = 0, bad = 0, run = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = WellFormedUtf8At(text, i);
    if (length == 0) {
      ++bad;
      run = 0;
      ++i;
      continue;
    }
    if (length > 1) ++letters;
    run = length == 2 && IsRussianUtf8Letter(text.substr(i, 2)) ? run + 1 : 0;
    if (run == kWordOfLetters) return true;
    i += length;
  }
  return letters > bad;
}

TextForm FormOf(std::string_view text) {
  if (text.starts_with(kUtf16LeMark)) return TextForm::Utf16Le;
  if (text.starts_with(kUtf16BeMark)) return TextForm::Utf16Be;
  if (const std::optional<TextForm> form = UnmarkedUtf16(text)) return *form;
  if (text.starts_with(kUtf8Mark)) return TextForm::Utf8WithMark;
  if (FirstIllFormedUtf8(text) == std::string_view::npos) return TextForm::Utf8;
  if (MostlyUtf8(text)) return TextForm::Utf8Damaged;
  return TextForm::Cp1251;
}

// Where the next character stands, counting lines as the converted file will have them.
struct Position {
  int line = 1;
  int column = 1;
};

// The characters of the text, and the place where its bytes stop being characters.
struct Decoded {
  std::u16string text;
  bool wellFormed = true;
  // Bytes that begin no letter, each standing as one U+FFFD at its place in `text`.
  struct BadByte {
    std::size_t at;
    unsigned char byte;
  };
  std::vector<BadByte> badBytes;
};

Decoded DecodeDamagedUtf8(std::string_view bytes) {
  Decoded decoded;
  decoded.text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = WellFormedUtf8At(bytes, i);
    if (length == 0) {
      decoded.badBytes.push_back({decoded.text.size(), static_cast<unsigned char>(bytes[i])});
      decoded.text.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    decoded.text += Utf8ToUtf16(bytes.substr(i, length));
    i += length;
  }
  return decoded;
}

Decoded DecodeUtf16(std::string_view bytes, bool bigEndian) {
  Decoded decoded;
  decoded.text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    decoded.text.push_back(
        static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  decoded.wellFormed = bytes.size() % 2 == 0;  // an odd byte at the end is half a character
  return decoded;
}

Decoded Decode(TextForm form, std::string_view text) {
  switch (form) {
    case TextForm::Utf16Le:
      return DecodeUtf16(text.starts_with(kUtf16LeMark) ? text.substr(2) : text, false);
    case TextForm::Utf16Be:
      return DecodeUtf16(text.starts_with(kUtf16BeMark) ? text.substr(2) : text, true);
    case TextForm::Utf8WithMark: {
      const std::string_view body = text.substr(kUtf8Mark.size());
      const std::size_t bad = FirstIllFormedUtf8(body);
      // Behind the mark the rest must be UTF-8: the text up to the first fault is converted
      // only to place it.
      if (bad != std::string_view::npos) return {Utf8ToUtf16(body.substr(0, bad)), false, {}};
      return {Utf8ToUtf16(body), true, {}};
    }
    case TextForm::Utf8: return {Utf8ToUtf16(text), true, {}};
    case TextForm::Utf8Damaged: return DecodeDamagedUtf8(text);
    case TextForm::Cp1251: return {DecodeCp1251(text), true, {}};
  }
  return {};
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

GameFileConversion ToGameFile(std::string_view text) {
  GameFileConversion result;
  result.form = FormOf(text);
  const Decoded decoded = Decode(result.form, text);
  const std::u16string& chars = decoded.text;
  // A zero byte stands in no text an editor saves in one-byte characters.
  const bool zeroIsFault = result.form == TextForm::Utf8 || result.form == TextForm::Utf8Damaged ||
                           result.form == TextForm::Cp1251;
  std::size_t nextBad = 0;
  bool zeroTold = false;
  result.bytes.reserve(chars.size() + chars.size() / 16);
  Position at;
  const auto problem = [&](ConversionProblem::Kind kind, char32_t c) {
    result.problems.push_back({kind, at.line, at.column, c});
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char16_t c = chars[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < chars.size() && chars[i + 1] == u'\n') ++i;
      result.bytes += "\r\n";
      ++at.line;
      at.column = 1;
      continue;
    }
    if (nextBad < decoded.badBytes.size() && decoded.badBytes[nextBad].at == i) {
      problem(ConversionProblem::Kind::IllFormed, decoded.badBytes[nextBad++].byte);
    } else if (IsHighSurrogate(c) && i + 1 < chars.size() && IsLowSurrogate(chars[i + 1])) {
      problem(ConversionProblem::Kind::Unmappable,
              0x10000 + ((char32_t{c} - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      problem(ConversionProblem::Kind::IllFormed, c);
    } else if (c == 0 && zeroIsFault) {
      if (!zeroTold) problem(ConversionProblem::Kind::ZeroByte, c);
      zeroTold = true;
    } else if (const std::optional<unsigned char> byte = UnicodeToCp1251(c)) {
      result.bytes.push_back(static_cast<char>(*byte));
    } else {
      problem(ConversionProblem::Kind::Unmappable, c);
    }
    ++at.column;
  }
  // The fault stands where the characters stop.
  if (!decoded.wellFormed) problem(ConversionProblem::Kind::IllFormed, 0);
  if (!result.problems.empty()) result.bytes.clear();
  return result;
}

std::string GameFileToUtf8(std::string_view game) {
  std::u16string text;
  text.reserve(game.size());
  for (const char byte : game) {
    if (byte == '\r') {
      text.push_back(u'\n');
    } else if (byte != '\n') {
      text.push_back(Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    }
  }
  return Utf16ToUtf8(text);
}

}  // namespace talewisp
