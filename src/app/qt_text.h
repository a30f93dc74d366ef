#pragma once
// The core's UTF-16 text as Qt's, at the edge of the core.
#include <QString>
#include <string_view>

namespace talewisp::app {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// `text` with each line break (CR LF, a lone CR or a lone LF) as `lineBreak`. `pendingCr`
// carries a CR that ended the previous piece, so that a CR LF split between two pieces is
// still one break.
inline QString WithLineBreaks(std::u16string_view text, bool& pendingCr, QChar lineBreak) {
  QString piece;
  piece.reserve(static_cast<qsizetype>(text.size()));
  for (const char16_t ch : text) {
    if (ch == u'\n' && pendingCr) {
      pendingCr = false;
      continue;
    }
    pendingCr = ch == u'\r';
    piece += ch == u'\r' || ch == u'\n' ? lineBreak : QChar(ch);
  }
  return piece;
}

}  // namespace talewisp::app
