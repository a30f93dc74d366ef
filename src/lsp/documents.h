#pragma once
// The documents the editor has open: their text, their version, and the changes the editor
// sends, whole or by range. A text is kept as one string of UTF-16 with a table of where its
// lines start, so that an open script costs little more than its own characters.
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

// Lines of text: never none (an empty text is one empty line).
class Text {
 public:
  Text() : Text(std::u16string_view{}) {}
  explicit Text(std::u16string_view text);
  std::size_t LineCount() const { return starts_.size(); }
  // The line's characters without its line end.
  std::u16string_view Line(std::size_t k) const;
  // Replaces what lies between the two places (a line and a UTF-16 column each, the second
  // not before the first) with `with`, whose line ends may be of any kind.
  void Replace(std::size_t fromLine, std::size_t fromColumn, std::size_t toLine,
               std::size_t toColumn, std::u16string_view with);
  bool operator==(const Text& other) const { return joined_ == other.joined_; }

 private:
  std::u16string joined_;              // the lines joined by LF
  std::vector<std::uint32_t> starts_;  // where each line starts in joined_
};

struct Document {
  Text text;
  long long version = 0;
  // The file's bytes, while the text is still the file's own and the game would read those
  // bytes otherwise than the text saved in Windows-1251 with CR LF (another code page, other
  // line ends); empty otherwise.
  std::string diskBytes;
  bool changedSinceIndexed = true;
};

class Documents {
 public:
  Document& Open(const std::string& uri, std::u16string_view text, long long version);
  void Close(const std::string& uri);
  Document* Find(const std::string& uri);

  // Replaces the whole text, or the range of it. A version older than the document's is
  // dropped: the newest text wins.
  static bool Change(Document& document, std::optional<Range> range, std::u16string_view text,
                     long long version, PositionEncoding encoding);

 private:
  std::map<std::string, Document> documents_;
};

}  // namespace talewisp::lsp
