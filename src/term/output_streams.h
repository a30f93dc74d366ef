#pragma once
// Writing to standard output and standard error: a write that fails ends the program with
// its own exit status, so that a transcript lost on a full disk or a closed stream is
// never taken for a good run; and game text bound for a terminal is made harmless.
#include <cstdio>
#include <string>
#include <string_view>

namespace talewisp::term {

// The exit status of a run that could not write standard output or standard error.
constexpr int kWriteFailedStatus = 3;

// Writes `bytes` to `stream`, or ends the program as WriteFailed does.
void WriteOrEnd(std::FILE* stream, std::string_view bytes);
// Flushes `stream`, or ends the program as WriteFailed does.
void FlushOrEnd(std::FILE* stream);
// Says on standard error (when it still can) which stream failed and why, and ends the
// program at once with kWriteFailedStatus.
[[noreturn]] void WriteFailed(std::FILE* stream);

// Whether `stream` is a terminal.
bool IsTerminal(std::FILE* stream);

// UTF-8 text with every control character but line feed and tab in caret notation (ESC
// becomes "^[", DEL "^?"), and the C1 controls U+0080 to U+009F as "M-" and the caret
// form of their low seven bits, as `cat -v` shows them: no sequence reaches a terminal.
std::string CaretNotation(std::string_view utf8);

}  // namespace talewisp::term
