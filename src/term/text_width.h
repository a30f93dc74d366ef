#pragma once
// How many terminal columns a UTF-8 text takes (the locale's character type must be UTF-8).
#include <string>
#include <string_view>
#include <vector>

namespace talewisp::term {

// Control characters count two columns, as line editors show them (^X).
int DisplayWidth(std::string_view utf8);

// Cuts one line into pieces of at most `width` columns, at the last blank where there is
// one, inside a word where there is none. An empty line gives one empty piece.
std::vector<std::string> WrapToWidth(std::string_view utf8, int width);

}  // namespace talewisp::term
