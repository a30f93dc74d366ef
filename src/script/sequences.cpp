#include "script/sequences.h"

#include <string>

#include "game/run_bounds.h"
#include "script/dispatcher.h"
#include "script/scanning.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// UseCom's first half for one statement: the lower-cased keyword lives only in this frame.
[[gnu::noinline]] Action PrepareStatement(Game& g, std::u16string_view statement) {
  const std::u16string_view keyword = ВыделитьКоманду(statement);
  if (!CountCharacters(g, keyword.size())) return nullptr;
  return FindAction(g, ToLower(keyword), ВыдПараметры(statement));
}

// Runs over a view: `text` must stay alive and unchanged until the sequence ends.
void RunSequence(Game& g, std::u16string_view text, char16_t separator, ScanNeedle needle) {
  const NestingScope scope(g);
  if (!scope.entered()) return;
  const std::u16string_view separatorText(&separator, 1);
  std::u16string_view rest = text;
  bool more = true;
  while (more && !g.stopping) {
    const std::size_t p = CountedFind(g, rest, separatorText, &g.scans[needle]);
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
    if (const Action action = PrepareStatement(g, statement)) action(g, ВыдПараметры(statement));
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

// A script line stays as it is while it runs (the run loop decodes it for the run), and an
// if branch is part of the sequence that holds it: both run where they stand.
void ИсполнитьКомманду(Game& g, std::u16string_view Комманда) {
  RunSequence(g, Комманда, u'&', kScanAmpersand);
}

void IfCom(Game& g, std::u16string_view Комманда) {
  if (Комманда.empty()) return;
  RunSequence(g, Комманда, u'*', kScanStar);
}

// A stored body may change while it runs (a `+func` or `globalfunc` in it), so it runs
// from its own copy.
void FuncCom(Game& g, std::u16string_view Комманда) {
  if (!CountCharacters(g, Комманда.size())) return;
  const std::u16string body(Комманда);
  RunSequence(g, body, u'|', kScanBar);
  ForgetScans(g);  // before the copy is freed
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
