#pragma once
// Integer variables and the conditional statement.
#include <optional>
#include <string_view>

#include "game/game.h"

namespace talewisp {

void DoSet(Game& g, std::u16string_view parameter);  // set name=number
void DoIf(Game& g, std::u16string_view parameter);   // if condition then ... [else ...]

enum class Op { Differs, Equals, Greater, Less };

struct Condition {
  Op op;
  std::u16string_view left;
  std::u16string_view right;
};

// Cuts an `if` condition at its operator; nothing when it holds none.
std::optional<Condition> ParseCondition(std::u16string_view condition);

// The last slot whose name equals `name` (an empty name always finds a free slot).
std::optional<int> FindVariable(const World& w, std::u16string_view name);

}  // namespace talewisp
