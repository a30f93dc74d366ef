#include "script/run_loop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/output.h"
#include "script/interpreter.h"
#include "script/language_rules.h"
#include "script/messages.h"
#include "script/run_stack.h"
#include "script/scanning.h"
#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

// Where `byte` first stands in bytes[from, to), or `to`.
std::size_t Find(std::string_view bytes, char byte, std::size_t from, std::size_t to) {
  const void* found = std::memchr(bytes.data() + from, byte, to - from);
  return found == nullptr
             ? to
             : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

// The bytes of a slot hold exactly `bytes`; a slot outside the table reads as an empty line.
bool LineHolds(const World& w, double slot, std::string_view bytes) {
  if (slot < 0 || slot >= static_cast<double>(w.Lines.size())) return bytes.empty();
  return w.Lines.Holds(static_cast<std::size_t>(slot), bytes);
}

}  // namespace

// CR ends a line and LF is dropped wherever it stands; every other byte is a character.
// LineCount is a 16-bit count: a script of more lines keeps its first ones only. The lines
// stay in the file's bytes: a slot is where its line lies.
void SplitScriptLines(Game& g, std::shared_ptr<const std::string> file) {
  World& w = g.world;
  std::string_view bytes = *file;
  // Far beyond the largest file a program reads: spans count bytes in 32 bits.
  if (bytes.size() > UINT32_MAX) bytes = bytes.substr(0, UINT32_MAX);
  const std::size_t size = bytes.size();
  std::vector<ScriptLines::Span> spans;
  spans.reserve(std::min(size, static_cast<std::size_t>(kMaxLineCount)) + 1);
  std::size_t begin = 0;
  bool tooLong = false;
  for (;;) {
    while (begin < size && bytes[begin] == '\n') ++begin;  // the LF of a CR LF
    const std::size_t end = Find(bytes, '\r', begin, size);
    spans.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end),
                     Find(bytes, '\n', begin, end) != end});
    if (end == size) break;
    if (spans.size() == static_cast<std::size_t>(kMaxLineCount)) {
      tooLong = true;  // a carriage return after the last line a 16-bit count can number
      break;
    }
    begin = end + 1;
  }
  w.LineCount = static_cast<std::int16_t>(spans.size());
  spans.push_back({});  // slot LineCount, always empty
  w.Lines = ScriptLines(std::move(file), std::move(spans));
  if (tooLong) {
    ShowScriptBox(g,
                  u"Файл игры слишком длинный: в нём больше " + PlainNumberText(kMaxLineCount) +
                      u" строк.\rСтроки после " + PlainNumberText(kMaxLineCount) +
                      u"-й не загружены.",
                  u"Что-то не так", MessageIcon::Exclamation);
  }
}

void SplitScriptLines(Game& g, std::string_view bytes) {
  SplitScriptLines(g, std::make_shared<const std::string>(bytes));
}

void LoadScriptBytes(Game& g, std::shared_ptr<const std::string> file) {
  SplitScriptLines(g, std::move(file));
  g.world.CurLine = 0;
  RunScript(g);
}

void LoadScriptBytes(Game& g, std::string_view bytes) {
  LoadScriptBytes(g, std::make_shared<const std::string>(bytes));
}

void RunScript(Game& g) { StartRunLoop(g); }

bool IsStopLine(const World& w, double slot) { return LineHolds(w, slot, kStopLineBytes); }

void RunScriptLine(Game& g, int slot) {
  if (g.observer != nullptr) g.observer->LineStarted(slot);
  ForgetScans(g);  // the memos may point into the last line's text
  Interpreter& in = InterpreterOf(g);
  const ScriptLines& lines = g.world.Lines;
  if (in.linesOf != lines.Identity()) {
    in.linesOf = lines.Identity();
    in.lines.clear();
    in.linesRun.clear();
  }
  if (slot < 0 || static_cast<std::size_t>(slot) >= lines.size()) {
    static const std::shared_ptr<const OwnedStatements> kEmptyLine = ParseLine({}, -1);
    return StartSequence(g, kEmptyLine->list, kScanAmpersand, kEmptyLine);
  }
  const auto k = static_cast<std::size_t>(slot);
  if (in.lines.size() <= k) {
    in.lines.resize(lines.size());
    in.linesRun.resize(lines.size());
  }
  if (!in.lines[k] && in.linesRun[k]) in.lines[k] = ParseLine(lines[k], slot);
  if (const std::shared_ptr<const OwnedStatements>& kept = in.lines[k])
    return StartSequence(g, kept->list, kScanAmpersand, kept);
  // The first run: cut into a spare, given back when the line ends.
  in.linesRun[k] = true;
  std::shared_ptr<OwnedStatements> spare;
  if (in.spareLines.empty()) {
    spare = std::make_shared<OwnedStatements>();
  } else {
    spare = std::move(in.spareLines.back());
    in.spareLines.pop_back();
  }
  lines.Read(k, spare->ownText);
  CutStatementsInto(spare->list, spare->ownText, u'&');
  spare->slot = slot;
  StartLineOnce(g, std::move(spare));
}

namespace {

// The slot after the last label line that reads `parameter` and ":" (case ignored); none when
// no line does. Out of line, so that its strings are gone while the jump runs.
[[gnu::noinline]] std::optional<int> LabelTarget(Game& g, std::u16string_view parameter) {
  Interpreter& in = InterpreterOf(g);
  const ScriptLines& lines = g.world.Lines;
  if (in.labelsOf.Identity() != lines.Identity()) {
    in.labelsOf = lines;  // kept, so that its identity stays its own
    in.labelSlots = LabelTableOf(lines);
  }
  const auto slot = LabelSlot(in.labelSlots, parameter);
  if (!slot) return std::nullopt;
  return *slot + 1;
}

}  // namespace

void DoGoto(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  const double remembered = w.CurLine;
  // The last label line that matches wins; a label of no line does nothing.
  if (const auto target = LabelTarget(g, parameter)) w.CurLine = *target;
  if (w.CurLine != remembered) RunScript(g);
}

}  // namespace talewisp
