#include "workbench/branch_coverage.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "game/game.h"
#include "script/parsed_script.h"

namespace talewisp::workbench {
namespace {

// The parameters of the `if`s of `list` and of its branches, in the order they stand, as deep
// as the game runs them; on an explicit stack, for nesting as deep as a line is long.
void CollectIfs(const StatementList& list, std::vector<IfText>& out) {
  std::vector<std::pair<const StatementList*, std::size_t>> stack{{&list, 0}};
  while (!stack.empty()) {
    auto& [walked, next] = stack.back();
    if (next == walked->statements.size()) {
      stack.pop_back();
      continue;
    }
    const std::size_t index = next++;
    const StatementList* in = walked;
    if (in->statements[index].code != StatementCode::If) continue;
    out.emplace_back(in->statements[index].parameter);
    if (stack.size() >= static_cast<std::size_t>(kMaxNesting)) continue;
    const ParsedIf& parsed = IfOf(*in, index);
    stack.emplace_back(&parsed.elseBranch, 0);  // walked after the then branch
    stack.emplace_back(&parsed.thenBranch, 0);
  }
}

}  // namespace

BranchRecords MeasureBranches(const World& w, const std::vector<FunctionInfo>& functions,
                              const RunRecord& record) {
  // The `if`s of each line: its own, then those of the bodies it defines.
  std::map<int, std::vector<IfText>> ifs;
  for (std::size_t k = 0; k < w.Lines.size(); ++k) {
    const std::u16string& line = w.Lines[k];
    if (line.find(u"if ") == std::u16string::npos && line.find(u"IF ") == std::u16string::npos &&
        line.find(u"If ") == std::u16string::npos && line.find(u"iF ") == std::u16string::npos)
      continue;  // no keyword of an `if` in it: no need to parse
    std::vector<IfText> found;
    const auto parsed = ParseLine(line, static_cast<int>(k));
    CollectIfs(parsed->list, found);
    if (!found.empty()) ifs[static_cast<int>(k)] = std::move(found);
  }
  std::map<FunctionKey, int> definedAt;
  for (const FunctionInfo& f : functions) {
    if (f.line < 0) continue;
    definedAt[f.key] = f.line;
    std::vector<IfText>& found = ifs[f.line];
    const auto parsed = ParseBody(f.body);
    CollectIfs(parsed->list, found);
  }

  // The runs of each `if` by its line: where it ran tells the line, unless a body went to a
  // section or ran another function first; then its text does, when one line alone holds it.
  std::map<IfText, std::vector<int>> linesOf;
  for (const auto& [line, texts] : ifs)
    for (const IfText& text : texts)
      if (auto& lines = linesOf[text]; lines.empty() || lines.back() != line) lines.push_back(line);
  std::map<std::pair<int, IfText>, BranchRuns> runs;
  for (const auto& [place, texts] : record.IfRuns()) {
    std::optional<int> ranIn;
    if (place.function) {
      if (const auto found = definedAt.find(*place.function); found != definedAt.end())
        ranIn = found->second;
    } else if (place.line >= 0) {
      ranIn = place.line;
    }
    for (const auto& [text, counted] : texts) {
      const auto candidates = linesOf.find(text);
      if (candidates == linesOf.end()) continue;
      const std::vector<int>& lines = candidates->second;
      std::optional<int> line = ranIn;
      if (!line || std::find(lines.begin(), lines.end(), *line) == lines.end()) {
        if (lines.size() != 1) continue;  // written alike on several lines: none can be told
        line = lines.front();
      }
      BranchRuns& sum = runs[{*line, text}];
      sum.then += counted.then;
      sum.otherwise += counted.otherwise;
    }
  }

  BranchRecords result;
  for (const auto& [line, texts] : ifs) {
    for (std::size_t block = 0; block < texts.size(); ++block) {
      const auto found = runs.find({line, texts[block]});
      const BranchRuns taken = found == runs.end() ? BranchRuns{} : found->second;
      const bool ran = taken.then + taken.otherwise > 0;
      const long counts[2] = {taken.then, taken.otherwise};
      for (int branch = 0; branch < 2; ++branch) {
        // "-": the test itself never ran, so neither branch could be taken.
        result.records += "BRDA:" + std::to_string(line + 1) + "," + std::to_string(block) + "," +
                          std::to_string(branch) + "," +
                          (ran ? std::to_string(counts[branch]) : std::string("-")) + "\n";
        ++result.found;
        if (counts[branch] > 0) ++result.hit;
      }
    }
  }
  if (result.found > 0)
    result.records +=
        "BRF:" + std::to_string(result.found) + "\nBRH:" + std::to_string(result.hit) + "\n";
  return result;
}

}  // namespace talewisp::workbench
