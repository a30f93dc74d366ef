#include "term/batch_loop.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "term/input_lines.h"

namespace talewisp::term {

int RunBatch(GameSession& session, TermWindow& window, Screen& screen, int input) {
  InputLines lines;
  const auto play = [&](std::u16string_view line) {
    window.TypeLine(line);
    session.Submit(window.BoxText());
  };
  std::array<char, 8192> buffer{};
  for (;;) {
    // Whoever feeds the input sees every answer before the program waits for more.
    screen.Flush();
    // read(2), not fread: a line is answered as soon as it arrives.
    const ssize_t got = read(input, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    lines.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)), play);
  }
  lines.Finish(play);
  screen.Finish();
  return 0;
}

}  // namespace talewisp::term
