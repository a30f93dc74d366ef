#include "lsp/message_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace talewisp::lsp {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The Content-Length a header gives; none when it gives none, or more than one, or a value
// that is no plain decimal number.
std::optional<std::size_t> ContentLength(std::string_view header) {
  std::optional<std::size_t> length;
  while (!header.empty()) {
    const std::size_t end = header.find("\r\n");
    const std::string_view line = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    if (!SameWord(Trimmed(line.substr(0, colon)), "Content-Length")) continue;
    const std::string_view value = Trimmed(line.substr(colon + 1));
    std::size_t n = 0;
    const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || error != std::errc{} || at != value.data() + value.size() || length)
      return std::nullopt;
    length = n;
  }
  return length;
}

// Where the last "Content-Length" of the header starts; npos when it names none.
std::size_t LastContentLength(std::string_view header) {
  constexpr std::string_view kName = "Content-Length";
  for (std::size_t at = header.size(); at >= kName.size(); --at)
    if (SameWord(header.substr(at - kName.size(), kName.size()), kName)) return at - kName.size();
  return std::string_view::npos;
}

}  // namespace

void MessageReader::Feed(std::string_view bytes) {
  if (skipping_ > 0) {
    const std::size_t dropped = std::min(skipping_, bytes.size());
    skipping_ -= dropped;
    bytes.remove_prefix(dropped);
  }
  buffer_.append(bytes);
}

void MessageReader::Consume(std::size_t count) {
  start_ += count;
  // Moving the rest down only once half the buffer is spent keeps feeding linear.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > buffer_.size() / 2) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
}

std::optional<Frame> MessageReader::NextHeader() {
  const std::string_view pending = std::string_view(buffer_).substr(start_);
  const std::size_t end = pending.find(kHeaderEnd);
  if (end == std::string_view::npos) {
    if (pending.size() <= kMaxHeaderBytes + kHeaderEnd.size()) return std::nullopt;
    // No header ends here: drop what cannot start one, keeping a header end's beginning.
    Consume(pending.size() - (kHeaderEnd.size() - 1));
    return Frame{Frame::Kind::BadHeader, {}};
  }
  const std::string_view header = pending.substr(0, end);
  std::optional<std::size_t> length = end <= kMaxHeaderBytes ? ContentLength(header) : std::nullopt;
  // Bytes before a header (the rest of a body longer than its length said, a header ended by
  // LF alone) are one fault: the last header that starts among them is read, so that every
  // message after them is read whole and not taken for a header in its turn.
  bool leftover = false;
  if (!length) {
    const std::size_t at = LastContentLength(header);
    // A field on a line of its own belongs to this header (a second length makes it broken).
    const bool ownLine = at != std::string_view::npos && header.substr(0, at).ends_with("\r\n");
    if (at != std::string_view::npos && at > 0 && !ownLine && end - at <= kMaxHeaderBytes) {
      length = ContentLength(header.substr(at));
      leftover = length.has_value();
    }
  }
  Consume(end + kHeaderEnd.size());
  if (!length) return Frame{Frame::Kind::BadHeader, {}};
  if (*length > kMaxBodyBytes) {
    const std::size_t here = std::min(*length, Pending());
    Consume(here);
    skipping_ = *length - here;
    return Frame{Frame::Kind::TooLarge, {}};
  }
  body_ = *length;
  if (leftover) return Frame{Frame::Kind::BadHeader, {}};
  return std::nullopt;
}

std::optional<Frame> MessageReader::Next() {
  if (!body_) {
    if (std::optional<Frame> fault = NextHeader()) return fault;
    if (!body_) return std::nullopt;
  }
  if (Pending() < *body_) return std::nullopt;
  Frame frame{Frame::Kind::Body, buffer_.substr(start_, *body_)};
  Consume(*body_);
  body_.reset();
  return frame;
}

}  // namespace talewisp::lsp
