#pragma once
// Loading a script into `Lines` and running it line by line.
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "script/interpreter.h"  // BeginRun
#include "script/parsed_script.h"

namespace talewisp {

// Splits the bytes of a script into `Lines` (CR ends a line, LF is dropped) and indexes
// its label lines, without running anything. The line table keeps `file` itself.
void SplitScriptLines(Game& g, std::shared_ptr<const std::string> file);
void SplitScriptLines(Game& g, std::string_view bytes);

// Splits the bytes of a script into `Lines` (CR ends a line, LF is dropped), sets
// `CurLine` to 0 and runs the run loop.
void LoadScriptBytes(Game& g, std::shared_ptr<const std::string> file);
void LoadScriptBytes(Game& g, std::string_view bytes);

void RunScript(Game& g);  // the run loop, from CurLine on
// Runs the line at `slot` (a slot outside the table reads as an empty line).
void RunScriptLine(Game& g, int slot);
// Whether the line in `slot` reads exactly "wait" (the run loop stops before it).
bool IsStopLine(const World& w, double slot);

// goto label: continue the run after the label line "label:" (case ignored).
void DoGoto(Game& g, std::u16string_view parameter);

}  // namespace talewisp
