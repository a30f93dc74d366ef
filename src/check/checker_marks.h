#pragma once
// Marks: comment lines by which an author says that a finding is meant.
//
//   rem проверка: буква, повтор
//
// quiets the findings of the kinds named on the next line; when that line starts a room or an
// item (`room …`, `item …`), on every line of its definition through its `done`.
#include <string>
#include <vector>

#include "check/checker.h"

namespace talewisp {

// The marks among the lines of a script, in line order.
std::vector<Mark> ReadMarks(const std::vector<std::u16string>& lines);

// Drops the findings that a mark quiets, and adds one for each mark that quiets nothing or
// names a kind there is none of. The findings stay in line order.
std::vector<Finding> ApplyMarks(std::vector<Finding> findings, const std::vector<Mark>& marks);

}  // namespace talewisp
