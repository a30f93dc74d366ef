// Any bytes as a script, then the lines after a NUL byte as the player's commands; the
// script is also read by the checker (talewisp-term --check), which must hold as the game does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/game_session.h"
#include "console/script_check.h"
#include "null_window.h"
#include "text/cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t split = all.find('\0');
  const std::string_view script = all.substr(0, split);
  std::string_view commands =
      split == std::string_view::npos ? std::string_view{} : all.substr(split + 1);

  talewisp::testing::NullWindow window;
  talewisp::GameSession session(window);
  session.LoadScript(script);
  while (!commands.empty() && !window.ended) {
    const std::size_t end = commands.find('\n');
    window.input += talewisp::DecodeCp1251(commands.substr(0, end));
    session.Submit(window.input);
    commands = end == std::string_view::npos ? std::string_view{} : commands.substr(end + 1);
  }
  talewisp::CheckScriptBytes(script, u"игра.teg");
  return 0;
}
