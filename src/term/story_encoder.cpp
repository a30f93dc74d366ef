#include "term/story_encoder.h"

#include "text/utf8.h"

namespace talewisp::term {

// Appends never split a character (the core hands over whole texts: decoded script text
// and whole input lines); only a CR LF pair can straddle two appends.
std::string StoryEncoder::Encode(std::u16string_view text) {
  std::string bytes;
  if (text.empty()) return bytes;
  if (heldCr_) {
    heldCr_ = false;
    if (text.front() != u'\n') bytes += '\r';
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = text.find(u'\r', start);
    if (cr == std::u16string_view::npos) {
      bytes += Utf16ToUtf8(text.substr(start));
      return bytes;
    }
    bytes += Utf16ToUtf8(text.substr(start, cr - start));
    if (cr + 1 == text.size()) {
      heldCr_ = true;
      return bytes;
    }
    if (text[cr + 1] != u'\n') bytes += '\r';
    start = cr + 1;
  }
}

std::string StoryEncoder::TakeHeld() {
  if (!heldCr_) return {};
  heldCr_ = false;
  return "\r";
}

}  // namespace talewisp::term
