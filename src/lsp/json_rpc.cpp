/*
 * Sorts incoming JSON-RPC 2.0 bodies into kinds of message and builds the outgoing ones. Reading
 * marks a message invalid first and changes that only once the checks are passed, so each early
 * return in between reports an invalid message. Replies and notifications are built as JSON
 * values, and framing turns such a value into the bytes to send.
 */
#include "lsp/json_rpc.h"

#include "console/bounded_json.h"

namespace talewisp::lsp {

Message ReadMessage(std::string_view body) {
  Message message;
  // Deep enough for any message of the protocol; a value a byte bounds the rest.
  const BoundedJson parsed = ParseBoundedJson(body, JsonBounds{64, body.size() + 1});
  // Text that can't be parsed is Broken; any other fault, such as a passed bound, is Invalid.
  if (parsed.fault == BoundedJson::Fault::Broken || parsed.fault == BoundedJson::Fault::Truncated) {
    message.kind = Message::Kind::Broken;
    return message;
  }
  message.kind = Message::Kind::Invalid;
  if (parsed.fault != BoundedJson::Fault::None || !parsed.value.is_object()) return message;
  const Json& value = parsed.value;
  const auto id = value.find("id");
  const bool hasId = id != value.end();
  // Stored before the remaining checks, so a message rejected by them still carries its id.
  if (hasId && (id->is_number_integer() || id->is_string())) message.id = *id;
  const auto version = value.find("jsonrpc");
  if (version == value.end() || *version != "2.0") return message;
  if (hasId && !id->is_number_integer() && !id->is_string() && !id->is_null()) return message;
  const auto method = value.find("method");
  if (method == value.end()) {
    // A null id is enough here: JSON-RPC answers with one when the request's id could not be read.
    if (hasId && (value.contains("result") || value.contains("error")))
      message.kind = Message::Kind::Response;
    return message;
  }
  if (!method->is_string()) return message;
  const auto params = value.find("params");
  if (params != value.end()) {
    if (!params->is_object() && !params->is_array()) return message;
    message.params = *params;
  }
  message.method = method->get<std::string>();
  message.kind = hasId && !id->is_null() ? Message::Kind::Request : Message::Kind::Notification;
  // A method with a null id is neither request nor notification, though its method and params are
  // filled in.
  if (hasId && id->is_null()) message.kind = Message::Kind::Invalid;
  return message;
}

Json Reply(const Json& id, Json result) {
  return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

Json ErrorReply(const Json& id, ErrorCode code, std::string_view message) {
  return Json{{"jsonrpc", "2.0"},
              {"id", id},
              {"error", {{"code", static_cast<int>(code)}, {"message", std::string(message)}}}};
}

Json Notification(std::string_view method, Json params) {
  return Json{{"jsonrpc", "2.0"}, {"method", std::string(method)}, {"params", std::move(params)}};
}

std::string Framed(const Json& message) {
  // Invalid UTF-8 is written as the replacement character; by default dump would throw.
  const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The length counts the body's bytes, not its characters: "{}" gets 2.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace talewisp::lsp
