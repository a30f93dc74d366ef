// The server on standard input and output: one thread reads and frames what the editor
// sends, so that a cancellation or a newer change is seen while the server works; the other
// answers, and publishes findings once the editor has been quiet.
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "lsp/message_reader.h"
#include "lsp/server.h"

namespace talewisp::lsp {
namespace {

class Inbox {
 public:
  // The frames of one read go in together, so that a cancellation written with its request
  // is seen before the request is answered.
  void Put(std::vector<Frame> frames) {
    {
      const std::lock_guard lock(mutex_);
      for (Frame& frame : frames) frames_.push_back(std::move(frame));
    }
    ready_.notify_one();
  }
  void End() {
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    ready_.notify_one();
  }
  // Waits until a frame comes, the input ends, or `until` passes; takes every frame there is.
  std::deque<Frame> Take(std::optional<Clock::time_point> until, bool& ended) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return !frames_.empty() || ended_; };
    if (until)
      ready_.wait_until(lock, *until, ready);
    else
      ready_.wait(lock, ready);
    ended = ended_ && frames_.empty();
    return std::exchange(frames_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Frame> frames_;
  bool ended_ = false;
};

void ReadInput(Inbox& inbox) {
  MessageReader reader;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    std::vector<Frame> frames;
    while (std::optional<Frame> frame = reader.Next()) frames.push_back(std::move(*frame));
    if (!frames.empty()) inbox.Put(std::move(frames));
  }
  inbox.End();
}

void Write(const Json& message) {
  const std::string framed = Framed(message);
  std::fwrite(framed.data(), 1, framed.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int RunLanguageServer(std::string version) {
  Server server(Write, std::move(version));
  Inbox inbox;
  std::thread reader(ReadInput, std::ref(inbox));
  // The reader blocks in read() until the editor closes its end; the process's end stops it.
  reader.detach();
  bool ended = false;
  while (!server.Exited() && !ended) {
    std::deque<Frame> frames = inbox.Take(server.NextDue(), ended);
    std::vector<Message> messages;
    for (Frame& frame : frames) {
      if (frame.kind == Frame::Kind::BadHeader) {
        Write(ErrorReply(nullptr, ErrorCode::ParseError, "a header without Content-Length"));
        continue;
      }
      if (frame.kind == Frame::Kind::TooLarge) {
        Write(ErrorReply(nullptr, ErrorCode::InvalidRequest, "the message is too large"));
        continue;
      }
      messages.push_back(ReadMessage(frame.body));
      // A cancellation counts for the requests that came before it and wait their turn.
      const Message& m = messages.back();
      if (m.kind == Message::Kind::Notification && m.method == "$/cancelRequest" &&
          m.params.is_object() && m.params.contains("id"))
        server.Cancel(m.params["id"]);
    }
    for (const Message& message : messages) {
      server.Handle(message);
      if (server.Exited()) break;
    }
    server.ForgetCancellations();
    server.PublishDue(Clock::now());
  }
  return server.ExitStatus();
}

}  // namespace talewisp::lsp
