#include "console/commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/command_words.h"
#include "console/matching.h"
#include "console/movement.h"
#include "game/look.h"
#include "game/output.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

template <std::size_t N>
bool IsOneOf(std::u16string_view word, const std::array<std::u16string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

constexpr std::array<std::u16string_view, 6> kKnownVerbs = {
    u"использовать", u"включить", u"выключить", u"съесть", u"есть", u"взять"};
constexpr std::array<std::u16string_view, 11> kMoreKnownVerbs = {
    u"толкнуть",  u"опустить",   u"выбросить", u"сожрать", u"растоптать", u"врубить",
    u"разрушить", u"уничтожить", u"разбудить", u"выпить",  u"защититься"};

void PrintLine(Game& g, std::u16string_view text) {
  AddText(g, text);
  Enter(g);
}

void ShowInfo(Game& g) {
  // The first name of the first function of the second item.
  g.window.ShowMessage(g.world.Items[2].FuncNames[1][0], u"", MessageIcon::None);
}

void ChangeColour(Game& g) {
  const World& w = g.world;
  if (w.WordCount != 1 && w.Words[2] == u"желтый") {
    g.window.SetBackground(Rgb{255, 255, 0});
    return;
  }
  PrintLine(g, u"Используйте: /цвет <название> (желтый,синий,красный,серый,черный,чудовищный)");
}

void ToggleLock(Game& g) {
  g.outputLocked = !g.outputLocked;
  g.window.SetOutputLocked(g.outputLocked);
  PrintLine(g, u"~lock succerfully");
}

void About(Game& g) {
  constexpr std::u16string_view kRule = u"-----------------------------------";
  PrintLine(g, kRule);
  PrintLine(g, u"Talewisp - console v. 1.0");
  PrintLine(g, u"Авторы: команда Talewisp");
  PrintLine(g, u"Связь: страница проекта Talewisp");
  PrintLine(g, kRule);
}

void Debug(Game& g) {
  const World& w = g.world;
  PrintLine(g, u"This room: " + SignedNumberText(w.CurRoom));
  PrintLine(g, u"This room name: " + w.Rooms[w.CurRoom].Id);
}

void Inventory(Game& g) {
  const World& w = g.world;
  PrintLine(g, u"У вас есть с собой:");
  bool any = false;
  for (int i = 0; i <= kMaxSlot; ++i) {
    if (w.Inventory[i] == kTrue) {
      PrintLine(g, w.Items[i].Name);
      any = true;
    }
  }
  if (!any) PrintLine(g, u"- Ничего");
}

void ListVariables(Game& g) {
  const World& w = g.world;
  for (int k = 0; k <= w.VarCount && k <= kMaxSlot; ++k)
    PrintLine(g, w.Vars[k].Name + u"      " + PlainNumberText(w.Vars[k].Value));
}

void PrefillInput(Game& g) {
  g.window.SetInputText(u"###");
  PrintLine(g, u"Это что ввы ввели?");
}

// Carries out the first row that fits the first word.
void Dispatch(Game& g) {
  World& w = g.world;
  const std::u16string first = w.Words[1];
  if (first == u"~info") return ShowInfo(g);
  if (first == u"/цвет") return ChangeColour(g);
  if (first == u"~quit" || first == u"~exit") return g.window.EndProgram();
  if (first == u"~lock") return ToggleLock(g);
  if (first == u"about") return About(g);
  if (first == u"ждать") return PrintLine(g, u"Проходит некоторое время...");
  if (first == u"debug") return Debug(g);
  if (first == u"###1") return g.window.EnableShrinkTimer();
  if (first == w.LookWord) return DescribeRoomOrItems(g, std::u16string(w.Words[2]));
  if (first == u"помощь") return AddText(g, u"Помощь тута не предусмотрена!!");
  if (IsOneOf(first, kInventoryWords)) return Inventory(g);
  if (IsOneOf(first, kMovementWords)) {
    TryToMove(g, first);
    return;
  }
  if (first == u"cls") return ClearText(g);
  if (IsOneOf(first, kKnownVerbs)) return MatchFunctions(g, true);
  if (first == u"убить") {
    if (w.Words[2] == u"себя") return PrintLine(g, u"Какая жестокость! Хоть себя пожалейте!");
    return MatchFunctions(g, true);
  }
  if (IsOneOf(first, kMoreKnownVerbs)) return MatchFunctions(g, true);
  if (first == u"###_per") return ListVariables(g);
  if (first == u"###") return PrefillInput(g);
  MatchFunctions(g, false);
}

}  // namespace

bool IsMovementWord(std::u16string_view word) { return IsOneOf(word, kMovementWords); }

bool TakenBeforeMatching(std::u16string_view word, std::u16string_view lookWord) {
  constexpr std::array<std::u16string_view, 13> kOwnWords = {
      u"~info", u"/цвет", u"~quit",  u"~exit", u"~lock",   u"about", u"ждать",
      u"debug", u"###1",  u"помощь", u"cls",   u"###_per", u"###"};
  return word == lookWord || IsOneOf(word, kOwnWords) || IsOneOf(word, kInventoryWords) ||
         IsMovementWord(word);
}

void ОбработкаСлов(Game& g) {
  Dispatch(g);
  ScrollToEnd(g);
}

}  // namespace talewisp
