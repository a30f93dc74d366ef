#pragma once
// The words that the command processor answers itself, before any function is matched.
#include <array>
#include <string_view>

namespace talewisp {

inline constexpr std::array<std::u16string_view, 4> kInventoryWords = {u"инв", u"инвентарь",
                                                                       u"карман", u"крм"};
inline constexpr std::array<std::u16string_view, 8> kMovementWords = {
    u"с", u"в", u"ю", u"з", u"вперёд", u"вверх", u"вниз", u"назад"};

bool IsMovementWord(std::u16string_view word);

// A line whose first word is `word` never reaches the functions of the script: the console
// takes it as one of its own commands, as the look word `lookWord`, or as a movement word.
bool TakenBeforeMatching(std::u16string_view word, std::u16string_view lookWord);

}  // namespace talewisp
