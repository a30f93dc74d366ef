#pragma once
// The statement table: one row a statement, by its code, with its keyword, the handler that
// runs it and what the tools need to know of it. A new statement is a code and a row here, a
// handler, and a row of the checker's table (check/checker_statement_table.cpp); the dispatcher,
// the checker and the workbench read the rows.
#include <array>
#include <cstdint>
#include <string_view>

#include "script/parsed_script.h"

namespace talewisp {

struct Game;

// What a statement is, for the tools that read a script without running it.
enum StatementFlag : std::uint8_t {
  kPrintsText = 1 << 0,       // its parameter is text: a separator inside it is text meant
  kDefinesFunction = 1 << 1,  // "names,body": a function whose body follows the first comma
  kRunsInBody = 1 << 2,       // a function body's statement, not one of a definition
};

using RunHandler = void (*)(Game&, std::u16string_view parameter);

struct StatementRow {
  StatementCode code;
  std::u16string_view keyword;  // as the language spells it; empty for Empty and Unknown
  RunHandler run;               // none for Empty, Unknown and If (RunIf keeps its split)
  std::uint8_t flags;
};

extern const std::array<StatementRow, kStatementCodes> kStatementTable;

inline const StatementRow& RowOf(StatementCode code) {
  return kStatementTable[static_cast<std::size_t>(code)];
}
inline bool HasFlag(StatementCode code, StatementFlag flag) {
  return (RowOf(code).flags & flag) != 0;
}

}  // namespace talewisp
