#include "script/messages.h"

#include <string>

#include "text/numbers.h"

namespace talewisp {
namespace {
constexpr std::u16string_view kFaultTitle = u"Что-то не так";
}

std::u16string LineReference(const Game& g) {
  return u"Строка файла: " + LineNumberText(g.world.CurLine);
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
                     std::u16string_view Пар) {
  std::u16string text(problem);
  text += u"\rКоманда: ";
  text += keyword;
  text += u" ";
  text += Пар;
  text += u"\r" + LineReference(g);
  ShowScriptBox(g, text, kFaultTitle, MessageIcon::Exclamation);
}

void ShowScriptBox(Game& g, std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  if (g.stopping) return;
  if (++g.boxesShown > kMaxBoxesPerAction) {
    StopRun(g, StopReason::TooManyBoxes);
    return;
  }
  g.window.ShowMessage(text, title, icon);
}

void StopRun(Game& g, StopReason reason) {
  if (g.stopping) return;
  g.stopping = true;
  std::u16string text;
  switch (reason) {
    case StopReason::TooDeep:
      text =
          u"Слишком глубокая вложенность: переходы goto, вызовы run и вложенные if уходят глубже " +
          PlainNumberText(kMaxNesting) + u" уровней.";
      break;
    case StopReason::TooManyStatements:
      text = u"Сценарий выполнил больше " + PlainNumberText(kMaxStatementsPerAction) +
             u" команд подряд (вероятно, бесконечный цикл).";
      break;
    case StopReason::TooManyBoxes:
      text = u"Сценарий показал больше " + PlainNumberText(kMaxBoxesPerAction) +
             u" сообщений об ошибках подряд.";
      break;
  }
  text += u"\r" + LineReference(g) + u"\rВыполнение остановлено, игра продолжается.";
  g.window.ShowMessage(text, u"Ошибка!", MessageIcon::Stop);
}

}  // namespace talewisp
