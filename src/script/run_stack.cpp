#include "script/run_stack.h"

#include "game/output.h"
#include "game/run_bounds.h"
#include "script/dispatcher.h"
#include "script/run_loop.h"
#include "script/scanning.h"
#include "script/sequences.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// RunStatement's first half for one statement: the lower-cased keyword lives only in this frame.
[[gnu::noinline]] Action PrepareStatement(Game& g, std::u16string_view statement) {
  const std::u16string_view keyword = StatementKeyword(statement);
  if (!CountCharacters(g, keyword.size())) return nullptr;
  return FindAction(g, ToLower(keyword), StatementParameter(statement));
}

void Pop(Game& g) {
  const RunFrame& f = g.frames.back();
  if (f.body || f.line) ForgetScans(g);  // the memos may point into the text
  g.frames.pop_back();
}

// Cuts off the next statement of the innermost sequence and carries it out.
void StepSequence(Game& g) {
  RunFrame& f = g.frames.back();
  if (!f.more) return Pop(g);
  const std::u16string_view separatorText(&f.separator, 1);
  const std::size_t p = CountedFind(g, f.rest, separatorText, &g.scans[f.needle]);
  std::u16string_view statement;
  if (p != std::u16string_view::npos) {
    // One character is dropped on each side of the separator. A separator that opens the
    // text leaves an empty statement.
    statement = f.rest.substr(0, p == 0 ? 0 : p - 1);
    f.rest = p + 2 < f.rest.size() ? f.rest.substr(p + 2) : std::u16string_view{};
  } else {
    statement = f.rest;
    f.more = false;
  }
  // The action may start a nested frame, so `f` is not used after it.
  if (const Action action = PrepareStatement(g, statement))
    action(g, StatementParameter(statement));
}

// Hands the innermost run loop's next line over, or ends the loop.
void StepRunLoop(Game& g) {
  RunFrame& f = g.frames.back();
  World& w = g.world;
  if (f.lineRunning) {
    f.lineRunning = false;
    w.CurLine += 1;  // after the line: a goto in it may have moved CurLine
    if (w.CurLine > w.LineCount) {
      Pop(g);
      return Enter(g);  // every run loop ends with one line break
    }
  }
  if (IsStopLine(w, w.CurLine)) {
    Pop(g);
    return Enter(g);
  }
  f.lineRunning = true;
  RunScriptLine(g, static_cast<int>(w.CurLine), *f.line);
}

// Runs frames until only `base` of them are left. At a bound every frame above `base`
// is dropped unfinished.
void Drive(Game& g, std::size_t base) {
  g.driving = true;
  while (g.frames.size() > base) {
    if (g.stopping)
      Pop(g);
    else if (g.frames.back().runLoop)
      StepRunLoop(g);
    else
      StepSequence(g);
  }
  g.driving = false;
}

// Adds a frame within the nesting bound; from outside the driver, runs it to its end.
void Start(Game& g, RunFrame frame) {
  if (g.stopping) return;
  if (g.frames.size() >= static_cast<std::size_t>(kMaxNesting))
    return StopRun(g, StopReason::TooDeep);
  const std::size_t base = g.frames.size();
  g.frames.push_back(std::move(frame));
  if (!g.driving) Drive(g, base);
}

}  // namespace

void StartSequence(Game& g, std::u16string_view text, char16_t separator, ScanNeedle needle,
                   std::unique_ptr<const std::u16string> body) {
  RunFrame frame;
  frame.rest = text;
  frame.separator = separator;
  frame.needle = needle;
  frame.body = std::move(body);
  Start(g, std::move(frame));
}

void StartRunLoop(Game& g) {
  RunFrame frame;
  frame.runLoop = true;
  frame.line = std::make_unique<std::u16string>();
  Start(g, std::move(frame));
}

}  // namespace talewisp
