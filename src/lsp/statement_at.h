#pragma once
// The statement of a line that a column stands in, the innermost one: a line's statement, a
// statement of a function body in it, or of an if's branch.
#include <cstdint>
#include <optional>
#include <string_view>

#include "script/parsed_script.h"

namespace talewisp::lsp {

struct StatementSpan {
  StatementCode code = StatementCode::Empty;
  std::uint32_t begin = 0;           // the statement's first column in the line
  std::uint32_t keywordEnd = 0;      // the column after its keyword
  std::u16string_view parameter;     // views the line
  std::uint32_t parameterBegin = 0;  // its first column (keywordEnd + 1 when it has a blank)
  bool hasBlank = false;             // a blank ends the keyword
};

// The statement that holds `column` (its end included); none on a stop or label line.
std::optional<StatementSpan> StatementAt(std::u16string_view line, std::uint32_t column);

}  // namespace talewisp::lsp
