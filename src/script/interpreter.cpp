/*
 * Creates the interpreter state on first use, resets its counters and frames for each run, and
 * stops a run that reads too much.
 */
#include "script/interpreter.h"

#include "game/run_bounds.h"

namespace talewisp {

Interpreter& InterpreterOf(Game& g) {
  if (!g.interpreter) g.interpreter = std::make_shared<Interpreter>();
  return *g.interpreter;
}

void BeginRun(Game& g) {
  ResetRunBounds(g);
  Interpreter& in = InterpreterOf(g);
  // Parsed lines, bodies and label slots stay for later runs.
  in.frames.clear();
  in.driving = false;
  in.scans = {};
  in.statementsRun = 0;
  in.boxesShown = 0;
  in.charactersRead = 0;
}

bool CountCharacters(Game& g, std::size_t n) {
  Interpreter& in = InterpreterOf(g);
  in.charactersRead += n;
  if (in.charactersRead > kMaxCharactersPerAction) StopRun(g, StopReason::TooMuchText);
  return !g.stopping;
}

}  // namespace talewisp
