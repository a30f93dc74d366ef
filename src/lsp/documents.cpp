#include "lsp/documents.h"

#include <algorithm>
#include <utility>

namespace talewisp::lsp {

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

Document& Documents::Open(const std::string& uri, std::u16string_view text, long long version) {
  Document& document = documents_[uri];
  document = Document{};
  document.lines = SplitLines(text);
  document.version = version;
  return document;
}

void Documents::Close(const std::string& uri) { documents_.erase(uri); }

Document* Documents::Find(const std::string& uri) {
  const auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

bool Documents::Change(Document& document, std::optional<Range> range, std::u16string_view text,
                       long long version, PositionEncoding encoding) {
  if (version < document.version) return false;
  document.version = version;
  document.diskBytes.clear();
  document.changedSinceChecked = document.changedSinceIndexed = true;
  std::vector<std::u16string>& lines = document.lines;
  if (!range) {
    lines = SplitLines(text);
    return true;
  }
  // A position past the last line is the text's end; one past a line's end is that end.
  const auto clamp = [&](Position p) {
    if (p.line >= lines.size()) return std::pair(lines.size() - 1, lines.back().size());
    return std::pair<std::size_t, std::size_t>(p.line,
                                               ToIndex(lines[p.line], p.character, encoding));
  };
  auto [startLine, startIndex] = clamp(range->start);
  auto [endLine, endIndex] = clamp(range->end);
  if (std::pair(endLine, endIndex) < std::pair(startLine, startIndex)) {
    std::swap(startLine, endLine);
    std::swap(startIndex, endIndex);
  }
  std::vector<std::u16string> inserted = SplitLines(text);
  inserted.front().insert(0, lines[startLine], 0, startIndex);
  inserted.back().append(lines[endLine], endIndex);
  // Swap the edited lines for the new ones, moving no more lines than the edit's.
  const std::size_t old = endLine - startLine + 1;
  const std::size_t common = std::min(old, inserted.size());
  for (std::size_t k = 0; k < common; ++k) lines[startLine + k] = std::move(inserted[k]);
  if (inserted.size() > old) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(startLine + old),
                 std::make_move_iterator(inserted.begin() + static_cast<std::ptrdiff_t>(old)),
                 std::make_move_iterator(inserted.end()));
  } else if (old > inserted.size()) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(startLine + common),
                lines.begin() + static_cast<std::ptrdiff_t>(startLine + old));
  }
  return true;
}

}  // namespace talewisp::lsp
