#pragma once
// The documents the editor has open: their text as lines of UTF-16, their version, and the
// changes the editor sends, whole or by range.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/positions.h"

namespace talewisp::lsp {

// The text split at every line end the protocol knows: CR LF, LF and CR alone.
std::vector<std::u16string> SplitLines(std::u16string_view text);

struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
};
struct Range {
  Position start, end;
};

struct Document {
  std::vector<std::u16string> lines;  // never empty: an empty text is one empty line
  long long version = 0;
  // The file's bytes as the game would read them, while the text is still the file's own (no
  // change since it was opened); empty otherwise.
  std::string diskBytes;
  bool changedSinceChecked = true;
  bool changedSinceIndexed = true;
};

class Documents {
 public:
  Document& Open(const std::string& uri, std::u16string_view text, long long version);
  void Close(const std::string& uri);
  Document* Find(const std::string& uri);
  std::map<std::string, Document>& All() { return documents_; }

  // Replaces the whole text, or the range of it. A version older than the document's is
  // dropped: the newest text wins.
  static bool Change(Document& document, std::optional<Range> range, std::u16string_view text,
                     long long version, PositionEncoding encoding);

 private:
  std::map<std::string, Document> documents_;
};

}  // namespace talewisp::lsp
