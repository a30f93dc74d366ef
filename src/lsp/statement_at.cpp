/*
 * Finds the innermost statement that holds a column of a script line. StatementAt cuts the line at
 * "&", and Finder::In looks for the piece around the column; Inside then cuts a function's body or
 * takes an if's branch and calls In again one level deeper. When nothing inside holds the column,
 * the enclosing statement is the answer.
 */
#include "lsp/statement_at.h"

#include "lsp/script_index.h"
#include "script/language_rules.h"
#include "script/operands.h"

namespace talewisp::lsp {
namespace {

constexpr int kMaxDepth = 32;  // as the index descends

struct Finder {
  const char16_t* start;
  std::uint32_t column;

  // Subtracts pointers, so the view must be cut from the same line as `start`; a view without data
  // has no place there and gives 0.
  std::uint32_t Column(std::u16string_view view) const {
    return view.empty() && view.data() == nullptr ? 0
                                                  : static_cast<std::uint32_t>(view.data() - start);
  }

  std::optional<StatementSpan> In(const StatementList& list, int depth) const {
    for (std::size_t i = 0; i < list.statements.size(); ++i) {
      const ParsedStatement& s = list.statements[i];
      const std::uint32_t begin = Column(list.text) + s.at;
      const std::uint32_t end = begin + static_cast<std::uint32_t>(s.text.size());
      // The end is included, so a cursor just behind the last character still matches: a statement
      // of 3 units at column 4 holds columns 4 to 7.
      if (column < begin || column > end) continue;
      if (depth < kMaxDepth) {
        if (auto inner = Inside(list, i, depth)) return inner;
      }
      StatementSpan span;
      span.code = s.code;
      span.begin = begin;
      span.keywordEnd = begin + static_cast<std::uint32_t>(s.keyword.size());
      span.hasBlank = s.text.size() > s.keyword.size();
      span.parameter = s.parameter;
      // Skips one blank: a 4-unit keyword at column 0 ends at 4 and its parameter begins at 5.
      span.parameterBegin = span.keywordEnd + (span.hasBlank ? 1 : 0);
      return span;
    }
    return std::nullopt;
  }

  // A statement of the body or a branch that the column stands in.
  std::optional<StatementSpan> Inside(const StatementList& list, std::size_t i, int depth) const {
    const ParsedStatement& s = list.statements[i];
    switch (s.code) {
      case StatementCode::GlobalFunc:
      case StatementCode::PlusFunc:
      case StatementCode::PlusFuncInv:
      case StatementCode::PlusFuncLoc: {
        const auto parts = SplitAtFirstComma(s.parameter);
        // Before the body, as on the function's name, the function statement itself is the answer.
        if (!parts || column < Column(parts->after) || parts->after.empty()) return std::nullopt;
        return In(CutStatements(parts->after, u'|'), depth + 1);
      }
      case StatementCode::If: {
        const ParsedIf& parsed = IfOf(list, i);
        // An if that doesn't parse has no branches to trust, so In falls back to the whole
        // statement.
        if (parsed.parts.fault != IfParts::Fault::None) return std::nullopt;
        for (const StatementList* branch : {&parsed.thenBranch, &parsed.elseBranch}) {
          if (branch->text.empty()) continue;
          const std::uint32_t from = Column(branch->text);
          if (column >= from && column <= from + branch->text.size()) return In(*branch, depth + 1);
        }
        return std::nullopt;
      }
      default: return std::nullopt;
    }
  }
};

}  // namespace

std::optional<StatementSpan> StatementAt(std::u16string_view line, std::uint32_t column) {
  if (IsStopLine(line) || IsLabelLine(line)) return std::nullopt;
  const Finder finder{line.data(), column};
  return finder.In(CutStatements(line, u'&'), 0);
}

}  // namespace talewisp::lsp
