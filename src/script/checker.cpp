/*
 * Checks a script in two stages: the form of the file first, and its lines only when the form
 * gives no findings. The bytes are split and decoded into lines, and a Checker indexes the labels
 * before it reads the lines in order, carrying one Flow from line to line. The resolving passes
 * run after that loop, when every line has been read, and the findings are sorted last.
 */
#include "script/checker.h"

#include <algorithm>

#include "script/checker_format.h"
#include "script/checker_marks.h"
#include "script/checker_parts.h"
#include "script/checker_state.h"
#include "script/parsed_script.h"
#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace talewisp {
namespace checking {

std::u16string Quote(std::u16string_view text) { return u"«" + Shown(text) + u"»"; }

std::u16string Number(long long value) { return PlainNumberText(value); }

bool HasCapital(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return ToLowerChar(c) != c; });
}

StatementCode CodeOf(std::u16string_view statement) {
  return CodeOfKeyword(ToLower(StatementKeyword(statement)));
}

Checker::Checker(std::vector<std::u16string> lines) : lines_(std::move(lines)) {
  // A label written twice keeps its last line, as the later assignment replaces the earlier. The
  // key is lower-cased and keeps its colon.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].ends_with(u':')) labels_[ToLower(lines_[i])] = static_cast<int>(i);
}

CheckResult Checker::Run() {
  Flow flow;
  flow.Close();
  flow.topPart = true;
  for (std::size_t slot = 0; slot < lines_.size(); ++slot) {
    line_ = static_cast<int>(slot);
    const std::u16string& text = lines_[slot];
    if (text == kStopLine || IsLabelLine(text)) {
      // What was known above a stop or label line does not hold below it.
      flow = Flow{};
      continue;
    }
    // These are kept for one line: nestedIfReported_, for one, lets NestedIf warn once in each.
    jumped_ = false;
    nestingReported_ = false;
    nestedIfReported_ = false;
    scans_ = {};
    Sequence(CutStatements(text, u'&'), flow, 0);
    if (jumped_) flow.Forget();  // a section may have changed what is being defined
  }
  ResolveLabelLines();
  Resolve();
  result_.marks = ReadMarks(lines_);
  // The sort is stable, so findings of one line stay in the order they were added.
  std::stable_sort(result_.findings.begin(), result_.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return std::move(result_);
}

namespace {

// The lines as the game reads them: CR ends a line, LF is dropped, at most 32767 lines.
std::vector<std::u16string> SplitLines(std::string_view bytes) {
  // Starting with one line makes an empty file one empty line, and a CR at the very end leaves an
  // empty last line.
  std::vector<std::u16string> lines(1);
  for (const char b : bytes) {
    if (b == '\r') {
      if (lines.size() == static_cast<std::size_t>(kMaxLineCount)) break;
      lines.emplace_back();
    } else if (b != '\n') {
      lines.back().push_back(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    }
  }
  return lines;
}

}  // namespace
}  // namespace checking

CheckResult CheckScript(std::string_view bytes, std::u16string_view fileName) {
  CheckResult result;
  result.findings = CheckFileFormat(bytes, fileName);
  // A file in another form reads as garbled or joined lines: what else the checker would
  // say about it would mislead. Mend the form first.
  if (!result.findings.empty()) return result;
  // Counted in the bytes, because SplitLines drops the lines past the limit.
  std::size_t carriageReturns = 0;
  for (const char b : bytes)
    if (b == '\r') ++carriageReturns;
  result = checking::Checker(checking::SplitLines(bytes)).Run();
  if (carriageReturns + 1 > static_cast<std::size_t>(kMaxLineCount)) {
    result.findings.push_back({kMaxLineCount + 1,
                               u"в файле больше " + checking::Number(kMaxLineCount) +
                                   u" строк: игра не загрузит эту строку и все следующие",
                               FindingKind::Limit});
  }
  return result;
}

}  // namespace talewisp
