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

// Counts one more level of nesting for its lifetime. At the bound it stops the whole run
// with a message box; `entered()` is then false and the caller must return at once.
class NestingScope {
 public:
  explicit NestingScope(Game& g);
  ~NestingScope();
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
  bool entered() const { return entered_; }

 private:
  Game& g_;
  bool entered_;
};

}  // namespace talewisp
