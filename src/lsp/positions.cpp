/*
 * Converts between UTF-16 indices in a line and the client's character offsets: UTF-16 mode only
 * clamps, UTF-8 mode walks the line from its start. Both directions take their widths from
 * Utf8Width, so they count a character alike. CharacterCounter keeps its place between calls, so
 * it saves work when the indices rise.
 */
#include "lsp/positions.h"

#include <algorithm>

namespace talewisp::lsp {
namespace {

bool IsLead(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsTrail(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The UTF-8 bytes of the character at `index` and the UTF-16 units it takes.
std::pair<std::uint32_t, std::size_t> Utf8Width(std::u16string_view line, std::size_t index) {
  const char16_t c = line[index];
  // The bound is tested before the next unit is read, so a lead at the line's end counts as
  // unpaired.
  if (IsLead(c) && index + 1 < line.size() && IsTrail(line[index + 1])) return {4, 2};
  if (c < 0x80) return {1, 1};
  if (c < 0x800) return {2, 1};
  return {3, 1};  // an unpaired surrogate is written as U+FFFD, three bytes
}

}  // namespace

std::size_t ToIndex(std::u16string_view line, std::uint32_t character, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf16) {
    std::size_t index = std::min<std::size_t>(character, line.size());
    if (index > 0 && index < line.size() && IsTrail(line[index]) && IsLead(line[index - 1]))
      --index;
    return index;
  }
  std::size_t index = 0;
  std::uint32_t bytes = 0;
  while (index < line.size()) {
    const auto [width, units] = Utf8Width(line, index);
    // In "aя" with character 2, the walk stops at index 1, because 1 + 2 bytes would pass 2.
    if (bytes + width > character) break;
    bytes += width;
    index += units;
  }
  return index;
}

std::uint32_t ToCharacter(std::u16string_view line, std::size_t index, PositionEncoding encoding) {
  index = std::min(index, line.size());
  if (encoding == PositionEncoding::Utf16) return static_cast<std::uint32_t>(index);
  std::uint32_t bytes = 0;
  // An index between the halves of a pair counts the whole pair: index 1 of a lone pair gives 4.
  for (std::size_t at = 0; at < index;) {
    const auto [width, units] = Utf8Width(line, at);
    bytes += width;
    at += units;
  }
  return bytes;
}

std::uint32_t CharacterCounter::operator()(std::size_t index) {
  index = std::min(index, line_.size());
  if (encoding_ == PositionEncoding::Utf16) return static_cast<std::uint32_t>(index);
  // The walk only moves forward, so a smaller index starts again from the line's beginning.
  if (index < index_) {
    index_ = 0;
    character_ = 0;
  }
  while (index_ < index) {
    const auto [width, units] = Utf8Width(line_, index_);
    character_ += width;
    index_ += units;
  }
  return character_;
}

}  // namespace talewisp::lsp
