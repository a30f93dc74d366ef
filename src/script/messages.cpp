/*
 * Both report functions join their parts with carriage returns, end with the line reference and
 * hand the text to ShowScriptBox, which decides whether a box still appears.
 */
#include "script/messages.h"

#include <string>

#include "script/interpreter.h"
#include "text/numbers.h"

namespace talewisp {
namespace {
constexpr std::u16string_view kFaultTitle = u"Что-то не так";
}

void ReportTableFull(Game& g, std::u16string_view limit, std::u16string_view label,
                     std::u16string_view value) {
  std::u16string text(limit);
  text += u"\r";
  text += label;
  text += value;
  text += u"\r" + LineReference(g);
  ShowScriptBox(g, text, kFaultTitle, MessageIcon::Exclamation);
}

void ReportMalformed(Game& g, std::u16string_view problem, std::u16string_view keyword,
                     std::u16string_view parameter) {
  std::u16string text(problem);
  text += u"\rКоманда: ";
  text += keyword;
  text += u" ";
  text += parameter;
  text += u"\r" + LineReference(g);
  ShowScriptBox(g, text, kFaultTitle, MessageIcon::Exclamation);
}

void ShowScriptBox(Game& g, std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  // A run that is already stopping neither shows nor counts further boxes.
  if (g.stopping) return;
  // The count rises before the test, so box number kMaxBoxesPerAction still passes and the next
  // one stops the run unseen.
  if (++InterpreterOf(g).boxesShown > kMaxBoxesPerAction) {
    StopRun(g, StopReason::TooManyBoxes);
    return;
  }
  if (CountShown(g, text.size())) g.window.ShowMessage(text, title, icon);
}

}  // namespace talewisp
