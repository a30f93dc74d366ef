#pragma once
// The explorer's report as text for the author, as JSON, and as walkthrough files.
#include <filesystem>
#include <string>

#include "workbench/explorer.h"

namespace talewisp::workbench {

std::string ReportText(const ExploreReport& report);
std::string ReportJson(const ExploreReport& report);

// A path as a walkthrough: one typed line a line, in UTF-8, that batch mode replays.
std::string WalkthroughText(const std::vector<std::u16string>& commands);

// Writes DIR/ending-1.in, DIR/box-1.in, DIR/dead-end-1.in, DIR/unwinnable-1.in, ...; empty on
// success, otherwise why not, with `refused` the file (or the folder) that could not be written.
std::u16string WriteWalkthroughs(const ExploreReport& report, const std::filesystem::path& dir,
                                 std::filesystem::path& refused);

}  // namespace talewisp::workbench
