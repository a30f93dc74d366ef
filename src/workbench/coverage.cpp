#include "workbench/coverage.h"

#include <map>
#include <set>
#include <sstream>

#include "script/language_rules.h"
#include "script/parsed_script.h"
#include "text/utf8.h"
#include "workbench/branch_coverage.h"
#include "workbench/run_record.h"
#include "workbench/script_reading.h"
#include "workbench/tool_game.h"

namespace talewisp::workbench {
namespace {

// lcov separates a function's name from its line with a comma: none may stand in the name.
std::string FunctionName(const FunctionInfo& f) {
  std::string name = Utf16ToUtf8(f.Title());
  for (char& c : name)
    if (c == ',' || c == '\n' || c == '\r') c = ' ';
  return name;
}

// The functions' names in the tracefile. lcov takes functions of one name for one function,
// so a name two functions share (a room's second `прыгнуть`) carries each one's line.
std::vector<std::string> TraceNames(const std::vector<FunctionInfo>& functions) {
  std::vector<std::string> names;
  std::map<std::string, int> uses;
  for (const FunctionInfo& f : functions) ++uses[names.emplace_back(FunctionName(f))];
  for (std::size_t k = 0; k < names.size(); ++k)
    if (uses[names[k]] > 1) names[k] += " (строка " + std::to_string(functions[k].line + 1) + ")";
  return names;
}

// A line that holds a statement: neither empty nor only remarks, not a stop or label line
// (`pn Вопрос:` runs as `pn`: it holds one).
bool HoldsStatements(const std::u16string& line, int slot) {
  if (IsStopLine(line) || IsLabelLine(line)) return false;
  const auto parsed = ParseLine(line, slot);
  for (const ParsedStatement& s : parsed->list.statements)
    if (s.code != StatementCode::Empty && s.code != StatementCode::Rem) return true;
  return false;
}

std::string Percent(std::size_t hit, std::size_t all) {
  // Nothing to hit counts as fully hit. The division rounds down, so 100% means that nothing was
  // missed: 199 of 200 gives 99%.
  if (all == 0) return "100%";
  return std::to_string(hit * 100 / all) + "%";
}

}  // namespace

std::vector<std::u16string> WalkthroughLines(std::string_view text) {
  std::vector<std::u16string> lines;
  // A closing LF adds no empty line, but an LF in the middle does: "a\r\n\nb\n" gives "a", "" and
  // "b".
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(Utf8ToUtf16(line));
    // Without this break the loop would not end: npos + 1 wraps to 0, so nothing would be removed
    // from `text`.
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

CoverageReport MeasureCoverage(std::shared_ptr<const std::string> script,
                               std::string_view walkthrough, const std::string& sourcePath) {
  RunRecord record(true);
  ToolGame game(std::move(script), &record);
  // The functions as loading defined them: a later -func renames what it takes away.
  const std::vector<FunctionInfo> functions = FunctionsOf(game.world());
  std::set<int> rooms{game.world().CurRoom};
  for (const std::u16string& line : WalkthroughLines(walkthrough)) {
    if (game.window().ended) break;  // the game ended the program: nothing more is read
    game.Type(line);
    rooms.insert(game.world().CurRoom);
  }
  const World& w = game.world();

  // A line that defines functions counts the runs of their bodies; any other its own runs.
  std::vector<long> counts(w.Lines.size(), 0);
  std::vector<bool> defines(w.Lines.size(), false);
  for (const FunctionInfo& f : functions) {
    if (f.line < 0) continue;
    const auto k = static_cast<std::size_t>(f.line);
    if (!defines[k]) counts[k] = 0;
    defines[k] = true;
    counts[k] += record.FunctionRuns(f.key);
  }
  std::ostringstream trace;
  std::ostringstream missed;
  trace << "TN:\nSF:" << sourcePath << "\n";
  std::size_t functionsHit = 0;
  const std::vector<std::string> names = TraceNames(functions);
  for (std::size_t k = 0; k < functions.size(); ++k) {
    const FunctionInfo& f = functions[k];
    const long runs = record.FunctionRuns(f.key);
    trace << "FN:" << (f.line + 1) << "," << names[k] << "\n";
    trace << "FNDA:" << runs << "," << names[k] << "\n";
    if (runs > 0)
      ++functionsHit;
    else
      missed << "  функция " << Utf16ToUtf8(f.Title()) << " (строка " << (f.line + 1) << ")\n";
  }
  trace << "FNF:" << functions.size() << "\nFNH:" << functionsHit << "\n";
  trace << MeasureBranches(game.world(), functions, record).records;
  std::size_t linesFound = 0;
  std::size_t linesHit = 0;
  for (std::size_t k = 0; k < w.Lines.size(); ++k) {
    const int slot = static_cast<int>(k);
    if (!defines[k] && !HoldsStatements(w.Lines[k], slot)) continue;
    const long runs = defines[k] ? counts[k] : record.LineRuns(slot);
    trace << "DA:" << (k + 1) << "," << runs << "\n";
    ++linesFound;
    if (runs > 0)
      ++linesHit;
    else if (!defines[k])
      missed << "  строка " << (k + 1) << ": " << Utf16ToUtf8(w.Lines[k]) << "\n";
  }
  trace << "LF:" << linesFound << "\nLH:" << linesHit << "\nend_of_record\n";

  std::size_t roomsHit = 0;
  for (int r = 1; r <= w.RoomCount && r <= kMaxSlot; ++r) {
    if (rooms.contains(r))
      ++roomsHit;
    else
      missed << "  комната " << Utf16ToUtf8(w.Rooms[r].Id) << "\n";
  }
  const std::vector<Label> labels = LabelsOf(w);
  std::size_t labelsHit = 0;
  for (const Label& label : labels) {
    if (record.LineRuns(label.slot + 1) > 0)
      ++labelsHit;
    else
      missed << "  метка " << Utf16ToUtf8(label.name) << " (строка " << (label.slot + 1) << ")\n";
  }
  std::ostringstream summary;
  summary << "lines " << Percent(linesHit, linesFound) << ", functions "
          << Percent(functionsHit, functions.size()) << ", rooms " << roomsHit << "/" << w.RoomCount
          << ", labels " << labelsHit << "/" << labels.size() << "\n";
  if (!missed.str().empty()) summary << "Не пройдено:\n" << missed.str();
  std::string source;
  for (int k = 0; k < w.LineCount && static_cast<std::size_t>(k) < w.Lines.size(); ++k) {
    if (k > 0) source += '\n';
    source += Utf16ToUtf8(w.Lines[static_cast<std::size_t>(k)]);
  }
  return {trace.str(), summary.str(), std::move(source)};
}

}  // namespace talewisp::workbench
