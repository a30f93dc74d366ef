#pragma once
// The base protocol's framing: each message is a header of "Name: value" lines ending in a
// blank line, with its "Content-Length", then that many bytes of JSON. The reader is fed
// bytes as they arrive and hands out whole messages; a broken header or an oversized body is
// handed out as a fault, and reading goes on with the next header.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talewisp::lsp {

struct Frame {
  enum class Kind {
    Body,       // `body` holds one message
    BadHeader,  // a header without a readable Content-Length, or too long to be one
    TooLarge,   // a body beyond kMaxBodyBytes, skipped unread
  };
  Kind kind = Kind::Body;
  std::string body;
};

class MessageReader {
 public:
  // A header is a few short lines; more than this is no header.
  static constexpr std::size_t kMaxHeaderBytes = 8192;
  // A game file holds at most 32 MiB; its text as JSON (two bytes a Cyrillic letter, escapes)
  // fits well within this.
  static constexpr std::size_t kMaxBodyBytes = std::size_t{160} << 20;

  void Feed(std::string_view bytes);
  // The next whole message or fault, if the bytes fed so far hold one.
  std::optional<Frame> Next();
  // Bytes fed and not yet handed out.
  std::size_t Pending() const { return buffer_.size() - start_; }

 private:
  std::optional<Frame> NextHeader();
  void Consume(std::size_t count);

  std::string buffer_;
  std::size_t start_ = 0;            // buffer_ before it has been handed out
  std::optional<std::size_t> body_;  // the length of the body being read
  std::size_t skipping_ = 0;         // bytes of an oversized body still to drop
};

}  // namespace talewisp::lsp
