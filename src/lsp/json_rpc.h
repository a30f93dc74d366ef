#pragma once
// JSON-RPC 2.0 as the language server protocol uses it: what a message body is, and the
// replies written back.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace talewisp::lsp {

using Json = nlohmann::json;

// The protocol's error codes.
enum class ErrorCode : int {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
  RequestCancelled = -32800,
};

struct Message {
  enum class Kind {
    Request,       // a method and an id: answered
    Notification,  // a method without an id
    Response,      // an answer to a request of ours (the server sends none it waits for)
    Broken,        // no JSON: answered with ParseError
    Invalid,       // JSON, but no message: answered with InvalidRequest
  };
  Kind kind = Kind::Broken;
  Json id;  // a number or a string for a request; null where none can be told
  std::string method;
  Json params;  // an object, an array, or null when absent
};

// Reads one message body. Nesting and size are bounded, so a hostile body costs no more than
// its own bytes.
Message ReadMessage(std::string_view body);

Json Reply(const Json& id, Json result);
Json ErrorReply(const Json& id, ErrorCode code, std::string_view message);
Json Notification(std::string_view method, Json params);

// The message framed for the wire: its header and its body. Text that is not UTF-8 is
// replaced, never thrown on.
std::string Framed(const Json& message);

}  // namespace talewisp::lsp
