#pragma once
// talewisp-term --json GAME.teg: the game as a function for tools and agents. One JSON
// object a line in, one a line out (UTF-8); the first line out is the opening.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "console/agent_game.h"

namespace talewisp::term {

// Answers every request line of `in` on `out` until `in` ends; 0, or 1 when the game file
// cannot be read (said on standard error).
int RunJsonProtocol(const std::string& gamePath, std::istream& in, std::ostream& out);

// One game answering requests.
struct JsonSession {
  JsonSession(std::shared_ptr<const std::string> script, std::u16string name)
      : game(std::move(script), std::move(name)) {}
  AgentGame game;
};
// The reply to one request line (without its line break): also what the request reader's
// fuzz target feeds.
std::string AnswerJsonRequest(JsonSession& session, std::string_view request);
// The first reply: the opening.
std::string OpeningReply(JsonSession& session);

}  // namespace talewisp::term
