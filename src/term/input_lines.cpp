/*
 * Decodes each finished line whole, so a UTF-8 character split between two feeds stays intact.
 */
#include "term/input_lines.h"

#include "text/utf8.h"

namespace talewisp::term {

std::u16string InputLines::TakeLine(bool endedByLf) {
  if (endedByLf && !pending_.empty() && pending_.back() == '\r') pending_.pop_back();
  std::u16string line = Utf8ToUtf16(pending_);
  pending_.clear();
  return line;
}

}  // namespace talewisp::term
