/*
 * Turns a script into a list of warnings without playing it. The file entry point reads the bytes
 * and hands them to the byte entry point, which collects findings from three sources: the checker
 * itself, the hidden functions of the loaded game, and function names whose first word the console
 * answers before matching. Marks are applied last, over the joined list, and what remains becomes
 * plain warnings.
 */
#include "console/script_check.h"

#include <algorithm>
#include <utility>

#include "check/checker.h"
#include "check/checker_marks.h"
#include "check/checker_parts.h"
#include "console/game_file.h"
#include "console/reachability.h"
#include "game/command_words.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

std::u16string Quote(std::u16string_view text) { return u"«" + Shown(text) + u"»"; }

// A function that typed lines do not reach as the author meant, because the console answers
// the first word itself.
std::u16string UnreachableName(const DefinedName& f, std::u16string_view lookWord) {
  const std::size_t blank = f.name.find(u' ');
  // With no blank in the name, `blank` is npos and the whole name counts as the first word.
  const std::u16string first = ToLower(f.name.substr(0, blank));
  if (first == u"убить" && ToLower(f.name).starts_with(u"убить себя"))
    return u"функция " + Quote(f.name) + u" не вызовется: на «убить себя» игра отвечает сама";
  if (first.empty() || !TakenBeforeMatching(first, lookWord)) return {};
  const bool movement = IsMovementWord(first);
  // An unknown owner is treated as a room, so a function named exactly "север" gets no warning
  // there. The comparison uses the name as written: "Север" or "север быстро" goes on to a
  // warning.
  const bool room = f.owner == FunctionOwner::Room || f.owner == FunctionOwner::Unknown;
  // A room function named exactly after a direction is the way the room offers.
  if (movement && room && f.name == first) return {};
  std::u16string why;
  if (movement) {
    why = room ? u"строку на «" + Shown(first) +
                     u"» игра понимает как движение и ищет функцию комнаты " + u"с именем ровно «" +
                     Shown(first) + u"»"
               : u"строку на «" + Shown(first) +
                     u"» игра понимает как движение, а движение ищет только функции комнаты";
  } else if (first == lookWord) {
    why = u"строка на «" + Shown(first) + u"» — команда осмотра";
  } else {
    why = u"на «" + Shown(first) + u"» игра отвечает своей командой";
  }
  // A blank ends the first word, so the console takes every line that could match. Without one,
  // the name may still match as the beginning of a longer typed word, hence the milder text.
  if (blank != std::u16string::npos) return u"функция " + Quote(f.name) + u" не вызовется: " + why;
  return u"функция " + Quote(f.name) + u" не вызовется строкой «" + Shown(first) + u"»: " + why +
         u"; сработает лишь на строки, где за этими буквами сразу идут другие";
}

}  // namespace

std::vector<ScriptWarning> CheckScriptBytes(std::string_view bytes, std::u16string_view fileName) {
  CheckResult result = CheckScript(bytes, fileName);
  // Without a loaded game only this step is skipped; the names are still checked below.
  if (result.load) {
    for (Finding& f : HiddenFunctions(result.load->game(), result.functionNames))
      result.findings.push_back(std::move(f));
  }
  const std::u16string lookWord = result.setsLookWord ? result.lookWord : u"осм";
  for (const DefinedName& f : result.functionNames) {
    std::u16string text = UnreachableName(f, lookWord);
    if (!text.empty())
      result.findings.push_back({f.line, std::move(text), FindingKind::Unreachable});
  }
  std::vector<ScriptWarning> warnings;
  // Must follow both additions above, so that marks can act on those findings too.
  for (Finding& f : ApplyMarks(std::move(result.findings), result.marks))
    warnings.push_back({f.line, std::move(f.text), std::u16string(FindingKindWord(f.kind))});
  return warnings;
}

ScriptCheck CheckScriptFile(const std::filesystem::path& path) {
  ScriptCheck check;
  const ScriptFile file = ReadScriptFile(path);
  if (!file.ok) {
    check.reason = file.reason;
    return check;
  }
  check.readable = true;
  const auto utf8 = path.filename().u8string();
  // `utf8` is a named local because the view passed on points into it.
  check.warnings = CheckScriptBytes(
      file.bytes,
      Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())));
  return check;
}

}  // namespace talewisp
