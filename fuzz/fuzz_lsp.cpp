// Any bytes as what an editor sends the language server: cut into pieces of the sizes the
// input's first bytes choose, framed by the message reader, read as JSON-RPC, and answered
// by the server (documents opened, changed, asked about).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lsp/json_rpc.h"
#include "lsp/message_reader.h"
#include "lsp/server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte chooses how the bytes arrive: in one piece, or in pieces of 1..255.
  std::size_t piece = bytes.empty() ? 1 : static_cast<unsigned char>(bytes.front());
  if (!bytes.empty()) bytes.remove_prefix(1);
  if (piece == 0) piece = bytes.size() + 1;
  talewisp::lsp::Server server([](const talewisp::lsp::Json& reply) { (void)reply.dump(); },
                               "fuzz");
  talewisp::lsp::MessageReader reader;
  while (!bytes.empty() && !server.Exited()) {
    const std::size_t n = std::min(piece, bytes.size());
    reader.Feed(bytes.substr(0, n));
    bytes.remove_prefix(n);
    while (std::optional<talewisp::lsp::Frame> frame = reader.Next()) {
      if (frame->kind != talewisp::lsp::Frame::Kind::Body) continue;
      server.Handle(talewisp::lsp::ReadMessage(frame->body));
    }
  }
  // The findings waiting for a quiet moment are published too.
  server.PublishDue(talewisp::lsp::Clock::time_point::max());
  return 0;
}
