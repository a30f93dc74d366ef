#pragma once
// Positions as the client counts them: a line and a character offset in UTF-16 code units,
// or in UTF-8 bytes when the client asked for that. The documents keep their lines as UTF-16.
#include <cstdint>
#include <string_view>

namespace talewisp::lsp {

enum class PositionEncoding { Utf16, Utf8 };

// The UTF-16 index of the client's `character` in `line`; a character past the end is the
// end, and one inside a character (a surrogate pair, a UTF-8 sequence) its start.
std::size_t ToIndex(std::u16string_view line, std::uint32_t character, PositionEncoding encoding);
// The client's character of the UTF-16 `index` in `line` (at most the line's end).
std::uint32_t ToCharacter(std::u16string_view line, std::size_t index, PositionEncoding encoding);

}  // namespace talewisp::lsp

namespace talewisp::lsp {

// ToCharacter for many indices of one line: rising indices cost one walk of the line in all.
class CharacterCounter {
 public:
  CharacterCounter(std::u16string_view line, PositionEncoding encoding)
      : line_(line), encoding_(encoding) {}
  std::uint32_t operator()(std::size_t index);

 private:
  std::u16string_view line_;
  PositionEncoding encoding_;
  std::size_t index_ = 0;
  std::uint32_t character_ = 0;
};

}  // namespace talewisp::lsp
