#include "check/checker_format.h"

#include <string>

namespace talewisp {
namespace {

// The length of the UTF-8 sequence of two to four bytes that starts at `i`; 0 when the
// bytes there are no such sequence.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

// The 1-based line, as the game counts lines (by CR), of the first UTF-8 character
// beyond ASCII, when every byte above 127 belongs to such a character; 0 otherwise. Text
// in Windows-1251 is almost never valid UTF-8: two Russian letters in a row are not.
int FirstUtf8Line(std::string_view bytes) {
  int line = 1;
  int first = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      if (b == '\r') ++line;
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceAt(bytes, i);
    if (length == 0) return 0;
    if (first == 0) first = line;
    i += length;
  }
  return first;
}

// The iconv name of the UTF-16 form the file is saved in (Windows Notepad's "Unicode"),
// found by its byte order mark or by a line end of two-byte characters; empty otherwise.
// Windows-1251 text holds no zero bytes.
std::string Utf16Form(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return "UTF-16";
  // A two-byte CR LF starts at an even offset.
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 2) {
    const std::string_view four = bytes.substr(i, 4);
    if (four == std::string_view("\r\0\n\0", 4)) return "UTF-16LE";
    if (four == std::string_view("\0\r\0\n", 4)) return "UTF-16BE";
  }
  return {};
}

std::u16string Name(std::u16string_view fileName) {
  return fileName.empty() ? u"игра.teg" : std::u16string(fileName);
}

// The program's own converter writes the file as the game reads it, from any of these forms.
std::u16string ConvertAdvice(std::u16string_view name) {
  return u"talewisp-term --convert " + std::u16string(name) + u" новый.teg";
}

}  // namespace

std::vector<Finding> CheckFileFormat(std::string_view bytes, std::u16string_view fileName) {
  std::vector<Finding> findings;
  const std::u16string name = Name(fileName);
  if (const std::string form = Utf16Form(bytes); !form.empty()) {
    findings.push_back({1,
                        u"файл записан в UTF-16, а игра читает Windows-1251, по байту на "
                        u"букву: весь текст будет искажён; перекодируйте: " +
                            ConvertAdvice(name),
                        FindingKind::Format});
    return findings;  // its line ends read as LF alone too
  }
  const int utf8Line = bytes.starts_with("\xEF\xBB\xBF") ? 1 : FirstUtf8Line(bytes);
  if (utf8Line > 0) {
    findings.push_back({utf8Line,
                        u"файл записан в UTF-8, а игра читает Windows-1251: русский текст будет "
                        u"искажён; перекодируйте: " +
                            ConvertAdvice(name),
                        FindingKind::Format});
  }
  int line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') ++line;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      findings.push_back({line,
                          u"строка кончается одним LF без CR: игра склеит её со следующей в одну "
                          u"строку; сохраните файл с концами строк CR LF: " +
                              ConvertAdvice(name),
                          FindingKind::Format});
      break;
    }
  }
  return findings;
}

}  // namespace talewisp
