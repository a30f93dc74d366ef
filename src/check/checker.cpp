#include "check/checker.h"

#include <algorithm>
#include <set>
#include <utility>

#include "check/checker_format.h"
#include "check/checker_marks.h"
#include "check/checker_parts.h"
#include "check/checker_state.h"
#include "script/parsed_script.h"
#include "text/case_fold.h"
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

Checker::Checker(std::vector<std::u16string> lines)
    : lines_(std::move(lines)), labels_(LabelTableOf(lines_)) {}

CheckResult Checker::Run() {
  Flow flow;
  flow.def = DefinitionState::Closed();
  flow.topPart = true;
  for (std::size_t slot = 0; slot < lines_.size(); ++slot) {
    line_ = static_cast<int>(slot);
    const std::u16string& text = lines_[slot];
    if (IsStopLine(text) || IsLabelLine(text)) {
      flow = Flow{};
      continue;
    }
    nestingReported_ = false;
    nestedIfReported_ = false;
    scans_ = {};
    Sequence(CutStatements(text, u'&'), flow, 0);
  }
  TellItemName();
  ResolveLabelLines();
  Resolve();
  result_.marks = ReadMarks(lines_);
  std::stable_sort(result_.findings.begin(), result_.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return std::move(result_);
}

namespace {

// The lines of the script as the load left them in the line table.
std::vector<std::u16string> LinesOf(const World& w) {
  std::vector<std::u16string> lines(w.Lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) w.Lines.Read(k, lines[k]);
  if (lines.empty()) lines.emplace_back();  // an empty file is one empty line
  return lines;
}

// What a box of the load says that the checker, reading the same line, has not said already
// in its own words, with the fix.
bool ToldAlready(const Finding& box, const std::vector<Finding>& told) {
  const auto compatible = [&](FindingKind kind) {
    if (kind == box.kind) return true;
    // An unknown statement may be a label run in sequence or a text cut by a separator.
    return box.kind == FindingKind::Statement &&
           (kind == FindingKind::Label || kind == FindingKind::Separator);
  };
  const auto first = std::lower_bound(told.begin(), told.end(), box.line,
                                      [](const Finding& f, int line) { return f.line < line; });
  for (auto f = first; f != told.end() && f->line == box.line; ++f)
    if (compatible(f->kind)) return true;
  return false;
}

// Adds the boxes of the load that the checker has not told, each once.
void AddBoxes(const std::vector<Finding>& boxes, std::vector<Finding>& findings) {
  std::set<std::pair<int, std::u16string>> added;  // a line run again shows its box again
  std::vector<Finding> kept;
  for (const Finding& box : boxes)
    if (!ToldAlready(box, findings) && added.emplace(box.line, box.text).second)
      kept.push_back(box);
  findings.insert(findings.end(), kept.begin(), kept.end());
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

}  // namespace
}  // namespace checking

CheckResult CheckScript(std::string_view bytes, std::u16string_view fileName) {
  CheckResult result;
  result.findings = CheckFileFormat(bytes, fileName);
  // A file in another form reads as garbled or joined lines: what else the checker would
  // say about it would mislead. Mend the form first.
  if (!result.findings.empty()) return result;
  // The game's own load reads the lines, and tells what it finds wrong while it runs.
  auto load = std::make_unique<RecordedLoad>(bytes);
  std::size_t carriageReturns = 0;
  for (const char b : bytes)
    if (b == '\r') ++carriageReturns;
  result = checking::Checker(checking::LinesOf(load->game().world)).Run();
  if (carriageReturns + 1 > static_cast<std::size_t>(kMaxLineCount)) {
    result.findings.push_back({kMaxLineCount + 1,
                               u"в файле больше " + checking::Number(kMaxLineCount) +
                                   u" строк: игра не загрузит эту строку и все следующие",
                               FindingKind::Limit});
  }
  checking::AddBoxes(load->Boxes(), result.findings);
  result.load = std::move(load);
  return result;
}

}  // namespace talewisp
