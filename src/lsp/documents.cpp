/*
 * Holds the text of open documents and applies the editor's changes to it. Line ends become LF as
 * text comes in, so a line is found from a table of start offsets alone. A change by range has its
 * positions converted to lines and UTF-16 columns and put in order, then the string is spliced and
 * the table patched to match. The string and its table must agree after every edit. A document
 * found by its URI stays at the same address until it is closed.
 */
#include "lsp/documents.h"

#include <algorithm>
#include <utility>

#include "lsp/message_reader.h"

namespace talewisp::lsp {
namespace {

// A message's text fits 32-bit offsets.
static_assert(MessageReader::kMaxBodyBytes < UINT32_MAX);

// The text with every line end made one LF.
std::u16string Joined(std::u16string_view text) {
  std::u16string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR always gives one LF and swallows an LF right after it: "a\r\nb\rc" becomes "a\nb\nc".
    if (text[i] != u'\r') {
      joined += text[i];
      continue;
    }
    joined += u'\n';
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return joined;
}

}  // namespace

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  // The lines are copied out because views into this local text would die with it.
  const Text split(text);
  lines.reserve(split.LineCount());
  for (std::size_t k = 0; k < split.LineCount(); ++k) lines.emplace_back(split.Line(k));
  return lines;
}

Text::Text(std::u16string_view text) : joined_(Joined(text)) {
  // The first start is there even for an empty text, which keeps the line count at one or more. A
  // final LF adds an empty last line.
  starts_.push_back(0);
  for (std::size_t i = 0; i < joined_.size(); ++i)
    if (joined_[i] == u'\n') starts_.push_back(static_cast<std::uint32_t>(i + 1));
}

std::u16string_view Text::Line(std::size_t k) const {
  if (k >= starts_.size()) return {};
  const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] - 1 : joined_.size();
  return std::u16string_view(joined_).substr(starts_[k], end - starts_[k]);
}

void Text::Replace(std::size_t fromLine, std::size_t fromColumn, std::size_t toLine,
                   std::size_t toColumn, std::u16string_view with) {
  // The places are not checked here: both must lie within the text and in order, or `to - from`
  // wraps round.
  const std::size_t from = starts_[fromLine] + fromColumn;
  const std::size_t to = starts_[toLine] + toColumn;
  const std::u16string inserted = Joined(with);
  joined_.replace(from, to - from, inserted);
  // The starts of the lines replaced go; the inserted text's come; the rest move.
  std::vector<std::uint32_t> added;
  for (std::size_t i = 0; i < inserted.size(); ++i)
    if (inserted[i] == u'\n') added.push_back(static_cast<std::uint32_t>(from + i + 1));
  const auto shift =
      static_cast<std::int64_t>(inserted.size()) - static_cast<std::int64_t>(to - from);
  // Old starts move before the table is cut, while `toLine` still fits it. Replacing "b\nc" in
  // "ab\ncd\nef" with "X" shifts by 1 - 3 = -2: starts 0, 3, 6 become 0, 3, 4, and dropping the 3
  // leaves 0, 4.
  for (std::size_t k = toLine + 1; k < starts_.size(); ++k)
    starts_[k] = static_cast<std::uint32_t>(starts_[k] + shift);
  starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(fromLine + 1),
                starts_.begin() + static_cast<std::ptrdiff_t>(toLine + 1));
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(fromLine + 1), added.begin(),
                 added.end());
}

Document& Documents::Open(const std::string& uri, std::u16string_view text, long long version) {
  Document& document = documents_[uri];
  // Opening a URI again starts afresh, with no disk bytes and the index marked out of date.
  document = Document{};
  document.text = Text(text);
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
  // An equal version is still applied.
  if (version < document.version) return false;
  document.version = version;
  // Left in place, these bytes would be checked instead of the edited text.
  document.diskBytes.clear();
  document.changedSinceIndexed = true;
  Text& lines = document.text;
  if (!range) {
    lines = Text(text);
    return true;
  }
  // A position past the last line is the text's end; one past a line's end is that end.
  const auto clamp = [&](Position p) {
    const std::size_t last = lines.LineCount() - 1;
    if (p.line > last) return std::pair(last, lines.Line(last).size());
    return std::pair<std::size_t, std::size_t>(p.line,
                                               ToIndex(lines.Line(p.line), p.character, encoding));
  };
  auto from = clamp(range->start);
  auto to = clamp(range->end);
  // Pairs compare by line, then column, so a reversed range is turned round as Replace requires.
  if (to < from) std::swap(from, to);
  lines.Replace(from.first, from.second, to.first, to.second, text);
  return true;
}

}  // namespace talewisp::lsp
