// libFuzzer target: any bytes as the request lines a tool sends talewisp-term --json, against
// one fixed game. Every line must get a reply of one JSON object, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "term/json_protocol.h"
#include "text/cp1251.h"

namespace {

// A small world with a way, an item, a variable, a global function and an ending.
const std::string& Game() {
  static const std::string bytes = *talewisp::EncodeCp1251(
      u"gamename Испытание\r\nroom двор\r\n+title Двор\r\n+text Двор.\r\n"
      u"+func с,setroom сад\r\ndone\r\nroom сад\r\n+text Сад.\r\n+func ю,setroom двор\r\n"
      u"done\r\nitem ключ\r\n+title ключ\r\npickable\r\n+func взять #,pickup ключ | set ключ=1\r\n"
      u"done\r\nroom двор & +item ключ & done\r\nglobalfunc прыгнуть,pn Вы прыгнули. | die\r\n"
      u"setroom двор\r\nwait\r\n");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talewisp::term::JsonSession session(std::make_shared<const std::string>(Game()), u"game.teg");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string reply =
        talewisp::term::AnswerJsonRequest(session, input.substr(start, end - start));
    if (!nlohmann::json::parse(reply, nullptr, false).is_object()) __builtin_trap();
    start = end + 1;
  }
  return 0;
}
