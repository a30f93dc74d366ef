#pragma once
// Runs the author's tools for talewisp-term: --map, --coverage, --explore.
#include "term/workbench_command_line.h"

namespace talewisp::term {

// The exit status: 0 done (for --explore: everything explored, nothing found), 1 a file
// that cannot be read or written (--explore: findings), 2 a usage error.
int RunWorkbench(const WorkbenchLine& line);

}  // namespace talewisp::term
