#pragma once
// Which way each `if` of a game went, as lcov branch records: a line holding an `if` (one of
// its own, or one in the body of a function it defines) gets two branches a test, then and
// else, so genhtml shows which branch a walkthrough took and which it never did.
#include <string>
#include <vector>

#include "workbench/run_record.h"
#include "workbench/script_reading.h"
#include "world/world.h"

namespace talewisp::workbench {

struct BranchRecords {
  std::string records;  // BRDA lines, then BRF and BRH; empty when the game has no `if`
  std::size_t found = 0;
  std::size_t hit = 0;
};

// From the lines of `w` and its `functions` as loading defined them, and what `record` (made
// with branches) counted.
BranchRecords MeasureBranches(const World& w, const std::vector<FunctionInfo>& functions,
                              const RunRecord& record);

}  // namespace talewisp::workbench
