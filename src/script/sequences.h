#pragma once
// Statement sequences: a text cut into statements at a separator, each statement split
// into keyword and parameter and handed to the dispatcher.
#include <string>
#include <string_view>

#include "game/game.h"

namespace talewisp {

void ИсполнитьКомманду(Game& g, std::u16string_view Комманда);  // a script line, "&"
void IfCom(Game& g, std::u16string_view Комманда);              // an if branch, "*"
void FuncCom(Game& g, std::u16string_view Комманда);            // a function body, "|"

std::u16string_view ВыделитьКоманду(std::u16string_view строчка);  // before the first blank
std::u16string_view ВыдПараметры(std::u16string_view Комманда1);   // after the first blank

}  // namespace talewisp
