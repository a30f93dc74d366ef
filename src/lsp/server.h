#pragma once
// The language server: answers each message, keeps the open documents, and publishes the
// checker's findings once the editor has been quiet for a moment, for the newest text only.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "lsp/documents.h"
#include "lsp/json_rpc.h"
#include "lsp/script_index.h"

namespace talewisp::lsp {

using Clock = std::chrono::steady_clock;

class Server {
 public:
  // The findings wait this long after a change, so typing is not checked at every key.
  static constexpr std::chrono::milliseconds kQuietTime{40};

  // `send` writes one message to the client; `version` is the program's.
  Server(std::function<void(const Json&)> send, std::string version);

  // Marks a request as cancelled, before its turn comes.
  void Cancel(const Json& id);
  // Drops the cancellations still held once the requests read with them are answered: one
  // for a request answered earlier or never sent must not cancel a later one with its id, nor
  // be kept for ever.
  void ForgetCancellations() { cancelled_.clear(); }
  void Handle(const Message& message);
  // When the findings of a changed document are due; none when none is waiting.
  std::optional<Clock::time_point> NextDue() const;
  // Publishes the findings of every document whose quiet time has passed by `now`.
  void PublishDue(Clock::time_point now);

  bool Exited() const { return exited_; }
  int ExitStatus() const { return shutdown_ ? 0 : 1; }

 private:
  struct Failure {
    int code;
    std::string message;
  };
  std::variant<Json, Failure> Answer(const std::string& method, const Json& params);
  void Notice(const std::string& method, const Json& params);
  Json Initialize(const Json& params);
  void Opened(const Json& params);
  void Changed(const Json& params);
  void Publish(const std::string& uri, Document& document);
  const ScriptIndex& IndexOf(const std::string& uri, Document& document);

  std::function<void(const Json&)> send_;
  std::string version_;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exited_ = false;
  Documents documents_;
  std::map<std::string, ScriptIndex> indexes_;
  std::map<std::string, Clock::time_point> due_;  // documents whose findings wait
  std::set<std::string> cancelled_;               // ids as their JSON text
};

// Serves the protocol on standard input and output until `exit` or the input's end; the
// exit status.
int RunLanguageServer(std::string version);

}  // namespace talewisp::lsp
