#include "script/sequences.h"

#include <memory>
#include <string>
#include <utility>

#include "game/run_bounds.h"
#include "script/run_stack.h"

namespace talewisp {

// A script line stays as it is while it runs (the run loop decodes it for the run), and an
// if branch is part of the sequence that holds it: both run where they stand.
void ИсполнитьКомманду(Game& g, std::u16string_view Комманда) {
  StartSequence(g, Комманда, u'&', kScanAmpersand);
}

void IfCom(Game& g, std::u16string_view Комманда) {
  if (Комманда.empty()) return;
  StartSequence(g, Комманда, u'*', kScanStar);
}

// A stored body may change while it runs (a `+func` or `globalfunc` in it), so it runs
// from its own copy.
void FuncCom(Game& g, std::u16string_view Комманда) {
  if (!CountCharacters(g, Комманда.size())) return;
  auto body = std::make_unique<const std::u16string>(Комманда);
  const std::u16string_view text = *body;
  StartSequence(g, text, u'|', kScanBar, std::move(body));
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
