#include "script/sequences.h"

#include <memory>
#include <string>
#include <utility>

#include "game/run_bounds.h"
#include "script/run_stack.h"

namespace talewisp {

// A script line stays as it is while it runs (the run loop decodes it for the run), and an
// if branch is part of the sequence that holds it: both run where they stand.
void RunLineStatements(Game& g, std::u16string_view text) {
  StartSequence(g, text, u'&', kScanAmpersand);
}

void RunIfBranch(Game& g, std::u16string_view text) {
  if (text.empty()) return;
  StartSequence(g, text, u'*', kScanStar);
}

// A stored body may change while it runs (a `+func` or `globalfunc` in it), so it runs
// from its own copy.
void RunFunctionBody(Game& g, std::u16string_view text) {
  if (!CountCharacters(g, text.size())) return;
  auto body = std::make_unique<const std::u16string>(text);
  const std::u16string_view copy = *body;
  StartSequence(g, copy, u'|', kScanBar, std::move(body));
}

std::u16string_view StatementKeyword(std::u16string_view statement) {
  const std::size_t p = statement.find(u' ');
  return p == std::u16string_view::npos ? statement : statement.substr(0, p);
}

std::u16string_view StatementParameter(std::u16string_view statement) {
  const std::size_t p = statement.find(u' ');
  return p == std::u16string_view::npos ? std::u16string_view{} : statement.substr(p + 1);
}

}  // namespace talewisp
