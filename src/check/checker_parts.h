#pragma once
// Small text helpers of the script checker.
#include <optional>
#include <string>
#include <string_view>

#include "script/conditions.h"

namespace talewisp {

// Script text as a finding shows it: at most kShownLength characters, a longer text cut
// short with "…", so that a line of junk gives a finding of readable length.
constexpr std::size_t kShownLength = 80;
std::u16string Shown(std::u16string_view text);

// Without the blanks and tabs at both ends.
std::u16string Trim(std::u16string_view text);

// The text from `pos` on; empty when `pos` lies past the end.
std::u16string_view From(std::u16string_view text, std::size_t pos);

// The `length` characters at `pos` have a blank (or the text's end) on each side.
bool StandsAlone(std::u16string_view text, std::size_t pos, std::size_t length);

// The word (between blanks) that holds the character at `pos`.
std::u16string_view WordAround(std::u16string_view text, std::size_t pos);

// A name as many players type it, every «ё» written «е»; nothing when it holds no «ё».
std::optional<std::u16string> TypedWithE(std::u16string_view name);

// What is wrong with a number text of `set` or of a condition, as the game reads it;
// nothing when it is a number from its first character to its last.
std::optional<std::u16string> NumberProblem(std::u16string_view text);

}  // namespace talewisp
