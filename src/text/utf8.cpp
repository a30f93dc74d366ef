#include "text/utf8.h"

namespace talewisp {

namespace {

// The range the second byte of a sequence may take after its lead byte, which rules out
// overlong forms, surrogates and code points above U+10FFFF.
struct Lead {
  int length;
  unsigned char low, high;
};

Lead LeadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};  // C0, C1, F5..FF and stray continuation bytes begin nothing
}

// One character read at a byte offset: its code point and the bytes it took, or, for an
// ill-formed sequence, `wellFormed` false and the bytes of its maximal part.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
  bool wellFormed;
};

Decoded DecodeAt(std::string_view utf8, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return {b, 1, true};
  const Lead lead = LeadOf(b);
  if (lead.length == 0) return {0xFFFD, 1, false};
  char32_t cp = b & (0xFF >> (lead.length + 1));
  int k = 1;
  for (; k < lead.length && i + k < utf8.size(); ++k) {
    const unsigned char c = byte(i + k);
    const unsigned char low = k == 1 ? lead.low : 0x80;
    const unsigned char high = k == 1 ? lead.high : 0xBF;
    if (c < low || c > high) break;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The byte that broke the sequence starts afresh.
  if (k < lead.length) return {0xFFFD, static_cast<std::size_t>(k), false};
  return {cp, static_cast<std::size_t>(k), true};
}

}  // namespace

// Each maximal part of an ill-formed sequence becomes one U+FFFD, as the Unicode standard
// and the WHATWG decoder have it: C0 80 gives two, E2 82 41 gives U+FFFD and "A".
std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = DecodeAt(utf8, i);
    i += d.length;
    if (d.codePoint >= 0x10000) {
      const char32_t cp = d.codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(d.codePoint));
    }
  }
  return out;
}

std::size_t FirstIllFormedUtf8(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = DecodeAt(utf8, i);
    if (!d.wellFormed) return i;
    i += d.length;
  }
  return std::string_view::npos;
}

std::size_t WellFormedUtf8At(std::string_view utf8, std::size_t at) {
  const Decoded d = DecodeAt(utf8, at);
  return d.wellFormed ? d.length : 0;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace talewisp
