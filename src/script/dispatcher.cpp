#include "script/dispatcher.h"

#include <string>

#include "game/run_bounds.h"
#include "script/conditions.h"
#include "script/interpreter.h"
#include "script/messages.h"
#include "script/statement_table.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

[[gnu::noinline]] void WarnUnknown(Game& g, std::u16string_view keyword) {
  std::u16string text = u"Внимание! Неизвестная комманда (#";
  text += keyword;
  text += u"#)\r" + LineReference(g) + u"\rПредупреждать об это в дальнейшем?";
  ShowScriptBox(g, text, u"Внимание!", MessageIcon::Stop);
}

}  // namespace

// Out of line, so that its frame is gone while a nested sequence runs: deep nesting stays
// within a small stack.
[[gnu::noinline]] void RunStatement(Game& g, const StatementList& list, std::size_t index) {
  const ParsedStatement& s = list.statements[index];
  if (!CountCharacters(g, s.keyword.size())) return;
  if (g.stopping) return;
  if (++InterpreterOf(g).statementsRun > kMaxStatementsPerAction)
    return StopRun(g, StopReason::TooManyStatements);
  // A statement reads its parameter; an `if` counts what it searches itself, as its
  // branches are counted when they run.
  if (s.code != StatementCode::If && !CountCharacters(g, s.parameter.size())) return;
  switch (s.code) {
    case StatementCode::Empty: return;
    case StatementCode::Unknown: return WarnUnknown(g, ToLower(s.keyword));
    case StatementCode::If: return RunIf(g, list, index);
    default: return RowOf(s.code).run(g, s.parameter);
  }
}

bool IsStatementKeyword(std::u16string_view keyword) {
  const StatementCode code = CodeOfKeyword(keyword);
  return code != StatementCode::Empty && code != StatementCode::Unknown;
}

}  // namespace talewisp
