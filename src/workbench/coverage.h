#pragma once
// What a walkthrough reaches of a game: script lines run, functions run, rooms entered,
// labels reached; as an lcov tracefile over the script's own lines and as a short summary.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp::workbench {

struct CoverageReport {
  std::string tracefile;  // lcov: SF, FN/FNDA/FNF/FNH, DA/LF/LH
  std::string summary;    // "lines 83%, functions 71%, rooms 9/10, labels 1/2" and what was missed
  // The script's lines as the engine numbers them, in UTF-8, each but the last ended by LF: a
  // copy that genhtml (which reads UTF-8 and numbers lines at LF) shows line for line.
  std::string source;
};

// Plays `walkthrough` (UTF-8 lines, as batch mode reads them) in the game `script` and tells
// what it reached. `sourcePath` is the game file's path as the tracefile names it.
CoverageReport MeasureCoverage(std::shared_ptr<const std::string> script,
                               std::string_view walkthrough, const std::string& sourcePath);

// A walkthrough's lines: LF ends a line, a CR just before it is dropped, the last needs no LF;
// decoded from UTF-8.
std::vector<std::u16string> WalkthroughLines(std::string_view text);

}  // namespace talewisp::workbench
