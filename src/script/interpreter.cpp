#include "script/interpreter.h"

namespace talewisp {

Interpreter& InterpreterOf(Game& g) {
  if (!g.interpreter) g.interpreter = std::make_shared<Interpreter>();
  return *g.interpreter;
}

}  // namespace talewisp
