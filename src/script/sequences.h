#pragma once
// Statement sequences: a text cut into statements at a separator, each statement split
// into keyword and parameter and handed to the dispatcher.
#include <string>
#include <string_view>

#include "game/game.h"

namespace talewisp {

void RunLineStatements(Game& g, std::u16string_view text);  // a script line, "&"
void RunIfBranch(Game& g, std::u16string_view text);        // an if branch, "*"
void RunFunctionBody(Game& g, std::u16string_view text);    // a function body, "|"

std::u16string_view StatementKeyword(std::u16string_view statement);    // before the first blank
std::u16string_view StatementParameter(std::u16string_view statement);  // after the first blank

}  // namespace talewisp
