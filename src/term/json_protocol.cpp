#include "term/json_protocol.h"

#include <filesystem>
#include <iostream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "console/agent_game.h"
#include "console/bounded_json.h"
#include "console/game_file.h"
#include "console/saved_game.h"
#include "term/output_streams.h"
#include "text/utf8.h"

namespace talewisp::term {

using nlohmann::json;

namespace {

// A request is a line: a saved game's text in "restore" is the longest there is.
constexpr std::size_t kMaxRequestBytes = kMaxSavedGameBytes + 4096;
constexpr JsonBounds kRequestBounds{4, 16};

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

json Thing(const AgentThing& thing) { return {{"id", U8(thing.id)}, {"title", U8(thing.title)}}; }

// Every reply: what the request did and the game as it stands.
json Reply(AgentGame& game, const AgentReply& reply) {
  json boxes = json::array();
  for (const AgentBox& box : reply.boxes)
    boxes.push_back({{"title", U8(box.title)}, {"text", U8(box.text)}});
  json inventory = json::array();
  for (const AgentThing& item : game.Inventory()) inventory.push_back(Thing(item));
  json valid = json::array();
  for (const std::u16string& line : game.ValidLines()) valid.push_back(U8(line));
  return {{"text", U8(reply.text)},     {"cleared", reply.cleared},
          {"boxes", std::move(boxes)},  {"caption", U8(game.Caption())},
          {"room", Thing(game.Room())}, {"inventory", std::move(inventory)},
          {"moves", game.Moves()},      {"over", game.Over()},
          {"changed", reply.changed},   {"hash", WorldHashText(game.Hash())},
          {"valid", std::move(valid)}};
}

json Error(std::string_view what) { return {{"error", std::string(what)}}; }

// Reads one line without its "\n", keeping at most `limit` + 1 of its bytes: the rest is read
// and dropped, so a line that never ends costs no more memory. False at the end of the input.
bool ReadLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  bool any = false;
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    any = true;
    if (c == '\n') return true;
    if (line.size() <= limit) line.push_back(static_cast<char>(c));
  }
  return any;
}

// The members of a request as written: the parsed object keeps only the last of a member
// given twice, which would take two requests as one. The values are not kept.
std::size_t MembersWritten(std::string_view request) {
  std::size_t members = 0;
  const json kept = json::parse(
      request,
      [&](int depth, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::key && depth == 1) ++members;
        return event == json::parse_event_t::key || depth == 0;
      },
      false);
  return kept.is_discarded() ? 0 : members;
}

std::string Line(const json& value) {
  // Text from a game or a typed line is never refused for a byte that is not UTF-8.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Answer(AgentGame& game, std::string_view request) {
  if (request.size() > kMaxRequestBytes) return Error("запрос слишком длинный");
  const BoundedJson parsed = ParseBoundedJson(request, kRequestBounds);
  if (parsed.fault != BoundedJson::Fault::None)
    return Error(parsed.fault == BoundedJson::Fault::BeyondBounds
                     ? "запрос должен быть одним объектом JSON с одним полем"
                     : "запрос не разобран: ожидался объект JSON на одной строке");
  const json& r = parsed.value;
  if (!r.is_object() || r.size() != 1 || MembersWritten(request) != 1)
    return Error(
        "запрос должен быть объектом JSON с одним полем: line, save, restore, undo или "
        "restart");
  const std::string key = r.begin().key();
  const json& value = r.begin().value();
  if (key == "line") {
    if (!value.is_string()) return Error("line: ожидалась строка");
    const std::u16string line = Utf8ToUtf16(value.get_ref<const std::string&>());
    if (const std::u16string why = WhyLineCannotBeTyped(line); !why.empty())
      return Error("line: " + U8(why));
    return Reply(game, game.Step(line));
  }
  if (key == "restore") {
    if (!value.is_string()) return Error("restore: ожидался текст сохранённой игры");
    AgentReply reply;
    if (const auto refused = game.Restore(value.get_ref<const std::string&>(), reply))
      return Error(U8(*refused));
    return Reply(game, reply);
  }
  if (key != "save" && key != "undo" && key != "restart")
    return Error("неизвестный запрос: " + key);
  if (value != true) return Error(key + ": ожидалось true");
  if (key == "save") {
    json reply = Reply(game, AgentReply{});
    reply["state"] = game.Save();
    return reply;
  }
  if (key == "undo") {
    AgentReply reply;
    if (!game.Undo(reply)) return Error("Отменять нечего.");
    return Reply(game, reply);
  }
  return Reply(game, game.Restart());
}

}  // namespace

std::string OpeningReply(JsonSession& session) {
  return Line(Reply(session.game, session.game.Opening()));
}

std::string AnswerJsonRequest(JsonSession& session, std::string_view request) {
  return Line(Answer(session.game, request));
}

int RunJsonProtocol(const std::string& gamePath, std::istream& in, std::ostream& out) {
  const std::filesystem::path path(std::u8string(gamePath.begin(), gamePath.end()));
  ScriptFile file = ReadScriptFile(path);
  if (!file.ok) {
    // One line, as every other mode of the program tells it.
    std::cerr << CaretNotation("talewisp-term: не удаётся прочитать файл игры " + gamePath + ": " +
                               U8(file.reason))
              << "\n";
    return 1;
  }
  JsonSession session(std::make_shared<const std::string>(std::move(file.bytes)),
                      Utf8ToUtf16(path.filename().string()));
  out << OpeningReply(session) << "\n" << std::flush;
  std::string request;
  while (ReadLine(in, request, kMaxRequestBytes)) {
    if (!request.empty() && request.back() == '\r') request.pop_back();
    if (request.find_first_not_of(" \t") == std::string::npos) continue;
    out << AnswerJsonRequest(session, request) << "\n" << std::flush;
  }
  return 0;
}

}  // namespace talewisp::term
