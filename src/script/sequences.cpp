#include "script/sequences.h"

#include "script/dispatcher.h"
#include "script/messages.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// Works on its own copy: a statement may change the stored body that is running.
void RunSequence(Game& g, const std::u16string text, char16_t separator) {
  const NestingScope scope(g);
  if (!scope.entered()) return;
  std::u16string_view rest = text;
  bool more = true;
  while (more && !g.stopping) {
    const std::size_t p = rest.find(separator);
    std::u16string_view statement;
    if (p != std::u16string_view::npos) {
      // One character is dropped on each side of the separator. A separator that opens
      // the text leaves an empty statement.
      statement = rest.substr(0, p == 0 ? 0 : p - 1);
      rest = p + 2 < rest.size() ? rest.substr(p + 2) : std::u16string_view{};
    } else {
      statement = rest;
      more = false;
    }
    UseCom(g, ToLower(ВыделитьКоманду(statement)), ВыдПараметры(statement));
  }
}

}  // namespace

NestingScope::NestingScope(Game& g) : g_(g), entered_(false) {
  if (g_.stopping) return;
  if (g_.nesting >= kMaxNesting) {
    StopRun(g_, StopReason::TooDeep);
    return;
  }
  ++g_.nesting;
  entered_ = true;
}

NestingScope::~NestingScope() {
  if (entered_) --g_.nesting;
}

void ИсполнитьКомманду(Game& g, std::u16string_view Комманда) {
  RunSequence(g, std::u16string(Комманда), u'&');
}

void IfCom(Game& g, std::u16string_view Комманда) {
  if (Комманда.empty()) return;
  RunSequence(g, std::u16string(Комманда), u'*');
}

void FuncCom(Game& g, std::u16string_view Комманда) {
  RunSequence(g, std::u16string(Комманда), u'|');
}

std::u16string_view ВыделитьКоманду(std::u16string_view строчка) {
  const std::size_t p = строчка.find(u' ');
  return p == std::u16string_view::npos ? строчка : строчка.substr(0, p);
}

std::u16string_view ВыдПараметры(std::u16string_view Комманда1) {
  const std::size_t p = Комманда1.find(u' ');
  return p == std::u16string_view::npos ? std::u16string_view{} : Комманда1.substr(p + 1);
}

}  // namespace talewisp
