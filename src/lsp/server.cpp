/*
 * Routes each client message to a reply or a change of state, and turns edits into findings sent
 * later. Handle lets a request through only after its cancellation, shutdown and initialization
 * checks, then Answer picks the feature; notifications go to Notice, which opens, changes or
 * closes entries of documents_. An edit only sets a time in due_, so nothing goes out for it until
 * the caller runs PublishDue. indexes_ caches one index per URI, rebuilt by IndexOf when the text
 * has changed. No locks are taken, so all calls belong on one thread.
 */
#include "lsp/server.h"

#include <filesystem>
#include <utility>

#include "console/game_file.h"
#include "lsp/diagnostics.h"
#include "lsp/features.h"
#include "lsp/uris.h"
#include "text/cp1251.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

// A failed request the protocol names (a rename refused).
constexpr int kRequestFailed = -32803;

// Tests each level instead of throwing: params of the wrong shape give an empty string, which the
// callers look up like any other URI.
std::string UriOf(const Json& params) {
  if (!params.is_object()) return {};
  const auto document = params.find("textDocument");
  if (document == params.end() || !document->is_object()) return {};
  const auto uri = document->find("uri");
  return uri != document->end() && uri->is_string() ? uri->get<std::string>() : std::string();
}

// The file's bytes, when the editor's text is the file's own as the game or as an editor
// misreading it as UTF-8 would show it: its findings are then the file's (its code page and
// line ends included).
std::string FileBytesFor(const std::string& uri, const Document& document) {
  const std::optional<std::filesystem::path> path = PathOfUri(uri);
  if (!path) return {};
  // With an error code, a path that can't be examined counts as no regular file. The throwing form
  // would raise an exception that the JSON handlers in Handle and Notice don't catch.
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error)) return {};
  ScriptFile file = ReadScriptFile(*path);
  if (!file.ok || file.bytes.empty()) return {};
  const Text& text = document.text;
  // Text that matches neither decoding, such as unsaved edits the editor restored, isn't the
  // file's, so no bytes are kept for it.
  if (!(Text(DecodeCp1251(file.bytes)) == text) && !(Text(Utf8ToUtf16(file.bytes)) == text))
    return {};
  // Bytes that the game reads as it would read the text saved need not be kept.
  if (BytesOf(document).bytes == file.bytes) return {};
  // The move is spelled out because a returned member, unlike a whole local, would be copied.
  return std::move(file.bytes);
}

}  // namespace

Server::Server(std::function<void(const Json&)> send, std::string version)
    : send_(std::move(send)), version_(std::move(version)) {}

// The JSON text keeps the number 1 and the string "1" apart, since the latter keeps its quotes.
void Server::Cancel(const Json& id) { cancelled_.insert(id.dump()); }

void Server::Handle(const Message& message) {
  switch (message.kind) {
    case Message::Kind::Broken:
      send_(ErrorReply(nullptr, ErrorCode::ParseError, "the message is not JSON"));
      return;
    case Message::Kind::Invalid:
      send_(ErrorReply(message.id, ErrorCode::InvalidRequest,
                       "the message is no JSON-RPC 2.0 request"));
      return;
    case Message::Kind::Response: return;  // the server asks the client nothing
    case Message::Kind::Notification: Notice(message.method, message.params); return;
    case Message::Kind::Request: break;
  }
  // The erase both tests and uses up the cancellation. It stands before the other checks, so a
  // cancelled `initialize` or `shutdown` is answered as cancelled and changes no state.
  if (cancelled_.erase(message.id.dump()) > 0) {
    send_(ErrorReply(message.id, ErrorCode::RequestCancelled, "cancelled"));
    return;
  }
  if (shutdown_) {
    send_(ErrorReply(message.id, ErrorCode::InvalidRequest, "the server is shutting down"));
    return;
  }
  if (!initialized_ && message.method != "initialize") {
    send_(ErrorReply(message.id, ErrorCode::ServerNotInitialized, "initialize comes first"));
    return;
  }
  // Features may read params without checking them: a missing key or wrong type throws here and
  // becomes an InvalidParams reply, so the request still gets its answer.
  try {
    auto answer = Answer(message.method, message.params);
    if (const Failure* failure = std::get_if<Failure>(&answer))
      send_(ErrorReply(message.id, static_cast<ErrorCode>(failure->code), failure->message));
    else
      send_(Reply(message.id, std::move(std::get<Json>(answer))));
  } catch (const nlohmann::json::exception& e) {
    send_(ErrorReply(message.id, ErrorCode::InvalidParams, e.what()));
  }
}

Json Server::Initialize(const Json& params) {
  initialized_ = true;
  // UTF-8 when the client offers it, else the protocol's UTF-16.
  encoding_ = PositionEncoding::Utf16;
  if (params.is_object()) {
    // Looking up a pointer throws on anything but an object, hence the check before it; a path
    // that is absent gives the empty object.
    const Json general = params.value("/capabilities/general"_json_pointer, Json::object());
    const auto offered = general.find("positionEncodings");
    if (offered != general.end() && offered->is_array()) {
      // The client's order of preference doesn't count: "utf-8" wins wherever it stands in the
      // list.
      for (const Json& e : *offered)
        if (e == "utf-8") encoding_ = PositionEncoding::Utf8;
    }
  }
  // These capabilities must agree with what Answer and Notice accept. Sync kind 2 is incremental,
  // so edits arrive as ranges, and their columns are counted in the encoding named here.
  return Json{{"capabilities",
               {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
                {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
                {"definitionProvider", true},
                {"referencesProvider", true},
                {"hoverProvider", true},
                {"completionProvider", {{"triggerCharacters", {" ", "=", "#", "$", ","}}}},
                {"documentSymbolProvider", true},
                {"foldingRangeProvider", true},
                {"renameProvider", {{"prepareProvider", true}}},
                {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
              {"serverInfo", {{"name", "talewisp-term"}, {"version", version_}}}};
}

std::variant<Json, Server::Failure> Server::Answer(const std::string& method, const Json& params) {
  if (method == "initialize") return Initialize(params);
  if (method == "shutdown") {
    shutdown_ = true;
    return nullptr;
  }
  // A new document method needs an entry here and its own branch below; with the entry alone it
  // would fall through to the last case and be answered as prepareRename.
  static const std::set<std::string> kOnDocuments = {
      "textDocument/definition", "textDocument/references",     "textDocument/hover",
      "textDocument/completion", "textDocument/documentSymbol", "textDocument/foldingRange",
      "textDocument/rename",     "textDocument/prepareRename",  "textDocument/codeAction"};
  if (!kOnDocuments.contains(method))
    return Failure{static_cast<int>(ErrorCode::MethodNotFound), "unknown method " + method};
  const std::string uri = UriOf(params);
  Document* document = documents_.Find(uri);
  // Methods whose empty answer is a list; the others answer null.
  const bool list = method == "textDocument/references" ||
                    method == "textDocument/documentSymbol" ||
                    method == "textDocument/foldingRange" || method == "textDocument/codeAction" ||
                    method == "textDocument/completion";
  // A document the editor has not opened: an empty answer.
  if (document == nullptr) return list ? Json::array() : Json(nullptr);
  const Place place{uri, *document, IndexOf(uri, *document), encoding_};
  if (method == "textDocument/definition") return Definition(place, params);
  if (method == "textDocument/references") return References(place, params);
  if (method == "textDocument/hover") return Hover(place, params);
  if (method == "textDocument/completion") return Completion(place, params);
  if (method == "textDocument/documentSymbol") return DocumentSymbols(place);
  if (method == "textDocument/foldingRange") return FoldingRanges(place);
  if (method == "textDocument/codeAction") return CodeActions(place, params);
  // Only the two rename methods get this far. Both may refuse, and the refusal's message reaches
  // the client as a failed request.
  const auto renamed =
      method == "textDocument/rename" ? Rename(place, params) : PrepareRename(place, params);
  if (const Refusal* refusal = std::get_if<Refusal>(&renamed))
    return Failure{kRequestFailed, refusal->message};
  return std::get<Json>(renamed);
}

void Server::Notice(const std::string& method, const Json& params) {
  // Handled ahead of the state check below, so `exit` works before `initialize` and after
  // `shutdown`.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (method == "$/cancelRequest") {
    if (params.is_object() && params.contains("id")) Cancel(params["id"]);
    return;
  }
  if (!initialized_ || shutdown_) return;
  try {
    if (method == "textDocument/didOpen") {
      Opened(params);
    } else if (method == "textDocument/didChange") {
      Changed(params);
    } else if (method == "textDocument/didClose") {
      const std::string uri = UriOf(params);
      if (documents_.Find(uri) == nullptr) return;
      documents_.Close(uri);
      // The index and the waiting time go with the document; the empty list sent below clears the
      // findings the editor still shows.
      indexes_.erase(uri);
      due_.erase(uri);
      send_(Notification("textDocument/publishDiagnostics",
                         {{"uri", uri}, {"diagnostics", Json::array()}}));
    }
  } catch (const nlohmann::json::exception&) {
    // A notification has no answer: one with the wrong shape is dropped.
  }
}

void Server::Opened(const Json& params) {
  // Everything that can throw on a bad shape is read before Open is entered, so a malformed
  // notification leaves documents_ as it was.
  const Json& item = params.at("textDocument");
  const std::string uri = item.at("uri").get<std::string>();
  Document& document = documents_.Open(uri, Utf8ToUtf16(item.at("text").get<std::string>()),
                                       item.value("version", 0LL));
  document.diskBytes = FileBytesFor(uri, document);
  indexes_.erase(uri);
  Publish(uri, document);  // the findings of a file just opened are shown at once
}

void Server::Changed(const Json& params) {
  const std::string uri = UriOf(params);
  Document* document = documents_.Find(uri);
  if (document == nullptr) return;
  // Without a version in the message, the document's own is counted up by one.
  const long long version = params.at("textDocument").value("version", document->version + 1);
  bool changed = false;
  // Edits apply in the order given, each range referring to the text the previous edits left.
  for (const Json& change : params.at("contentChanges")) {
    const std::u16string text = Utf8ToUtf16(change.at("text").get<std::string>());
    const std::optional<Range> range =
        change.contains("range") ? ReadRange(change["range"]) : std::nullopt;
    // A range that is present but unreadable must be skipped: passed on as no range, it would look
    // like a replacement of the whole text.
    if (change.contains("range") && !range) continue;
    changed |= Documents::Change(*document, range, text, version, encoding_);
  }
  // Each edit moves the time on: with edits at 0 and 30 ms, the findings are due at 70 ms, not 40.
  if (changed) due_[uri] = Clock::now() + kQuietTime;
}

// The reference points into the map: it outlives insertions for other URIs, but not the erase on
// closing or reopening this one.
const ScriptIndex& Server::IndexOf(const std::string& uri, Document& document) {
  if (document.changedSinceIndexed || !indexes_.contains(uri)) {
    indexes_[uri] = IndexScript(document.text);
    document.changedSinceIndexed = false;
  }
  return indexes_[uri];
}

void Server::Publish(const std::string& uri, Document& document) {
  const Place place{uri, document, IndexOf(uri, document), encoding_};
  // The version tells the client which state of the text the findings belong to.
  send_(Notification(
      "textDocument/publishDiagnostics",
      {{"uri", uri}, {"version", document.version}, {"diagnostics", Diagnostics(place)}}));
}

std::optional<Clock::time_point> Server::NextDue() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, due] : due_)
    if (!next || due < *next) next = due;
  return next;
}

void Server::PublishDue(Clock::time_point now) {
  for (auto it = due_.begin(); it != due_.end();) {
    // A time equal to `now` counts as passed.
    if (it->second > now) {
      ++it;
      continue;
    }
    // The entry is erased only after publishing, because its key is the URI being passed.
    if (Document* document = documents_.Find(it->first)) Publish(it->first, *document);
    it = due_.erase(it);
  }
}

}  // namespace talewisp::lsp
