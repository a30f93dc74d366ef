#pragma once
// The core's UTF-16 text as Qt's, at the edge of the core.
#include <QString>
#include <string_view>

namespace talewisp::app {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace talewisp::app
