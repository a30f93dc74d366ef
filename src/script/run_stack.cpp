#include "script/run_stack.h"

#include "game/output.h"
#include "game/run_bounds.h"
#include "script/dispatcher.h"
#include "script/run_loop.h"
#include "script/scanning.h"

namespace talewisp {
namespace {

void Pop(Game& g) {
  Interpreter& in = InterpreterOf(g);
  const RunFrame& f = in.frames.back();
  if (f.endsText || f.runLoop) ForgetScans(g);  // the memos may point into the text
  std::shared_ptr<OwnedStatements> spare = std::move(in.frames.back().recycles);
  in.frames.pop_back();
  if (spare && spare.use_count() == 1) in.spareLines.push_back(std::move(spare));
}

// Carries out the next statement of the innermost sequence. The search for the separator
// that ends it was made when the text was cut; it is counted here as the game reads it.
void StepSequence(Game& g) {
  Interpreter& in = InterpreterOf(g);
  RunFrame& f = in.frames.back();
  const StatementList& list = *f.list;
  if (f.next >= list.statements.size()) return Pop(g);
  const std::size_t index = f.next++;
  const ParsedStatement& s = list.statements[index];
  const std::u16string_view rest =
      s.at < list.text.size() ? list.text.substr(s.at) : std::u16string_view{};
  CountKnownFind(g, rest, 1,
                 s.separatorAt == kNoSeparator ? std::u16string_view::npos : s.separatorAt - s.at,
                 &in.scans[f.needle]);
  // The statement may start a nested frame, so `f` is not used after it.
  RunStatement(g, list, index);
}

// Hands the innermost run loop's next line over, or ends the loop.
void StepRunLoop(Game& g) {
  RunFrame& f = InterpreterOf(g).frames.back();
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
  RunScriptLine(g, static_cast<int>(w.CurLine));
}

// Runs frames until only `base` of them are left. At a bound every frame above `base`
// is dropped unfinished.
void Drive(Game& g, std::size_t base) {
  Interpreter& in = InterpreterOf(g);
  in.driving = true;
  while (in.frames.size() > base) {
    if (g.stopping)
      Pop(g);
    else if (in.frames.back().runLoop)
      StepRunLoop(g);
    else
      StepSequence(g);
  }
  in.driving = false;
}

// Adds a frame within the nesting bound; from outside the driver, runs it to its end.
void Start(Game& g, RunFrame frame) {
  if (g.stopping) return;
  Interpreter& in = InterpreterOf(g);
  if (in.frames.size() >= static_cast<std::size_t>(kMaxNesting))
    return StopRun(g, StopReason::TooDeep);
  const std::size_t base = in.frames.size();
  if (base == 0 || frame.endsText) ForgetScans(g);  // a new run, or a text of its own
  in.frames.push_back(std::move(frame));
  if (!in.driving) Drive(g, base);
}

}  // namespace

void StartSequence(Game& g, const StatementList& list, ScanNeedle needle,
                   std::shared_ptr<const void> keeps, bool endsText) {
  RunFrame frame;
  frame.list = &list;
  frame.needle = needle;
  frame.keeps = std::move(keeps);
  frame.endsText = endsText;
  Start(g, std::move(frame));
}

void StartSequence(Game& g, std::unique_ptr<StatementList> list, ScanNeedle needle) {
  RunFrame frame;
  frame.list = list.get();
  frame.needle = needle;
  frame.owns = std::move(list);
  Start(g, std::move(frame));
}

void StartLineOnce(Game& g, std::shared_ptr<OwnedStatements> line) {
  RunFrame frame;
  frame.list = &line->list;
  frame.needle = kScanAmpersand;
  frame.recycles = std::move(line);
  Start(g, std::move(frame));
}

void StartRunLoop(Game& g) {
  RunFrame frame;
  frame.runLoop = true;
  Start(g, std::move(frame));
}

}  // namespace talewisp
