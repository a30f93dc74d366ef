/*
 * Each write and flush is checked on the spot against the stream's error flag, and a failure goes
 * to WriteFailed, which does not return, so callers have no status to test. Buffered bytes can
 * still fail later, so output is known to be written only once FlushOrEnd has passed too.
 * CaretNotation only builds a string; its caller writes it.
 */
#include "term/output_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace talewisp::term {
namespace {

void AppendCaret(std::string& shown, unsigned char low) {
  // ESC is 0x1B, and 0x1B + 0x40 is 0x5B, '['. DEL would land outside ASCII, hence its own case.
  shown += '^';
  shown += low == 0x7F ? '?' : static_cast<char>(low + 0x40);
}

}  // namespace

void WriteOrEnd(std::FILE* stream, std::string_view bytes) {
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::ferror(stream))
    WriteFailed(stream);
}

void FlushOrEnd(std::FILE* stream) {
  if (std::fflush(stream) != 0 || std::ferror(stream)) WriteFailed(stream);
}

void WriteFailed(std::FILE* stream) {
  // Taken first, since building the message may change errno.
  const int error = errno;
  std::string message = "talewisp-term: не удалось записать в ";
  message += stream == stderr ? "стандартный поток ошибок" : "стандартный вывод";
  message += ": ";
  message += error != 0 ? std::strerror(error) : "write error";
  message += "\n";
  // Straight to the descriptor: the buffered stream may be the one that failed.
  if (stream != stderr && ::write(STDERR_FILENO, message.data(), message.size()) < 0) {
    // nothing more can be said
  }
  // Skips exit handlers and stdio's closing flush, so the failed stream is not written again.
  std::_Exit(kWriteFailedStatus);
}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

std::string CaretNotation(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
      AppendCaret(shown, byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F
      // The bytes C2 9B (U+009B) leave 0x1B here and show as M-^[; both bytes are used up.
      shown += "M-";
      AppendCaret(shown, static_cast<unsigned char>(next - 0x80));
      ++i;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

}  // namespace talewisp::term
