#include "script/sequences.h"

#include <memory>
#include <string>
#include <utility>

#include "game/run_bounds.h"
#include "script/parsed_script.h"
#include "script/run_stack.h"

namespace talewisp {
namespace {

// Parsed bodies kept at most; past it the kept ones are dropped (the running ones live on).
constexpr std::size_t kMaxKeptBodies = 4096;

}  // namespace

void RunLineStatements(Game& g, std::u16string_view text) {
  StartSequence(g, std::make_unique<StatementList>(CutStatements(text, u'&')), kScanAmpersand);
}

void RunIfBranch(Game& g, std::u16string_view text) {
  if (text.empty()) return;
  StartSequence(g, std::make_unique<StatementList>(CutStatements(text, u'*')), kScanStar);
}

// Counted as the copy of the body that the game reads before it runs.
void RunFunctionBody(Game& g, std::u16string_view text, const FunctionPlace& place) {
  if (!CountCharacters(g, text.size())) return;
  if (g.observer != nullptr) g.observer->BodyStarted(g.world, place, text);
  auto& bodies = InterpreterOf(g).bodies;
  auto found = bodies.find(text);
  if (found == bodies.end()) {
    if (bodies.size() >= kMaxKeptBodies) bodies.clear();
    found = bodies.emplace(std::u16string(text), ParseBody(text)).first;
  }
  const std::shared_ptr<const OwnedStatements> body = found->second;
  StartSequence(g, body->list, kScanBar, body, true);
}

}  // namespace talewisp
