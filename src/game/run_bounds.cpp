/*
 * Stops a run that has passed one of its bounds and tells the player why. StopRun raises a flag on
 * the game that stays up until ResetRunBounds lowers it. CountShown keeps the running total of
 * shown characters and calls StopRun once that total passes its own bound.
 */
#include "game/run_bounds.h"

#include "text/numbers.h"

namespace talewisp {

std::u16string LineReference(const Game& g) {
  return u"Строка файла: " + LineNumberText(g.world.CurLine);
}

void StopRun(Game& g, StopReason reason) {
  // The first bound passed wins: another stop before the reset returns here and shows no second
  // box.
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
    case StopReason::TooMuchText:
      text = u"Сценарий обработал больше " + PlainNumberText(kMaxCharactersPerAction) +
             u" символов текста подряд (вероятно, бесконечный цикл).";
      break;
    case StopReason::TooMuchOutput:
      text = u"Сценарий вывел больше " + PlainNumberText(kMaxShownPerAction) +
             u" символов текста подряд.";
      break;
  }
  text += u"\r" + LineReference(g) + u"\rВыполнение остановлено, игра продолжается.";
  g.window.ShowMessage(text, u"Ошибка!", MessageIcon::Stop);
}

bool CountShown(Game& g, std::size_t n) {
  // The total grows before the test and is not taken back, so once it is past the bound, later
  // calls return false too. A total exactly at the bound is still shown.
  g.charactersShown += n;
  if (g.charactersShown > kMaxShownPerAction) StopRun(g, StopReason::TooMuchOutput);
  return g.charactersShown <= kMaxShownPerAction;
}

void ResetRunBounds(Game& g) {
  g.charactersShown = 0;
  g.stopping = false;
}

}  // namespace talewisp
