#pragma once
// Statement sequences: a text cut into statements at a separator (script/parsed_script.h),
// each statement carried out by the dispatcher.
#include <string_view>

#include "game/game.h"
#include "script/parsed_script.h"  // StatementKeyword, StatementParameter

namespace talewisp {

// A text run as a script line, cut at "&"; it must outlive the run.
void RunLineStatements(Game& g, std::u16string_view text);
// A text run as an if branch, cut at "*"; it must outlive the run.
void RunIfBranch(Game& g, std::u16string_view text);
// A function body, cut at "|". Bodies are parsed once and kept by their text, so a body
// that changes while it runs (a `+func` or `globalfunc` in it) runs on as it began. `place`
// is where the function stands, for a tool watching the run.
void RunFunctionBody(Game& g, std::u16string_view text, const FunctionPlace& place);

}  // namespace talewisp
