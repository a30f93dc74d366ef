#pragma once
// The checks of a script's bytes: the code page and the line ends.
#include <string_view>
#include <vector>

#include "check/checker.h"

namespace talewisp {

// A file saved as UTF-8 (with or without a byte order mark), and line ends of LF alone.
std::vector<Finding> CheckFileFormat(std::string_view bytes, std::u16string_view fileName);

}  // namespace talewisp
