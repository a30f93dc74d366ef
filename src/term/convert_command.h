#pragma once
// talewisp-term --convert: a text written as a game file needs it, or a game file as UTF-8.
#include "term/command_line.h"

namespace talewisp::term {

// Writes line.convertTo from line.convertFrom; 0 when written, 1 when refused (told on
// standard error, and nothing is written).
int ConvertFile(const CommandLine& line);

}  // namespace talewisp::term
