/*
 * Answers a typed line that has already been split into the world's words, lower-cased and with
 * the first word in slot 1. Dispatch turns that word into one of the console's own commands and
 * runs its handler; a word that is none of them goes to MatchFunctions, as do the verbs the
 * console only recognises. AnswerTypedLine must have filled the words first, since nothing here
 * takes the line itself.
 */
#include "console/commands.h"

#include <optional>
#include <string>

#include "console/matching.h"
#include "console/movement.h"
#include "game/command_words.h"
#include "game/look.h"
#include "game/output.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

void ShowInfo(Game& g) {
  // The first name of the first function of the second item.
  g.window.ShowMessage(g.world.Items[2].FuncNames[1][0], u"", MessageIcon::None);
}

void ChangeColour(Game& g) {
  const World& w = g.world;
  // WordCount includes the command itself, so 1 means that no colour was typed. Each blank
  // separates: with two blanks before the colour, Words[2] is empty and the hint is printed.
  if (w.WordCount != 1 && w.Words[2] == u"желтый") {
    g.window.SetBackground(Rgb{255, 255, 0});
    return;
  }
  AddLine(g, u"Используйте: /цвет <название> (желтый,синий,красный,серый,черный,чудовищный)");
}

void ToggleLock(Game& g) {
  g.outputLocked = !g.outputLocked;
  g.window.SetOutputLocked(g.outputLocked);
  AddLine(g, u"~lock succerfully");
}

void About(Game& g) {
  constexpr std::u16string_view kRule = u"-----------------------------------";
  AddLine(g, kRule);
  AddLine(g, u"Talewisp - console v. 1.0");
  AddLine(g, u"Авторы: команда Talewisp");
  AddLine(g, u"Связь: страница проекта Talewisp");
  AddLine(g, kRule);
}

void Debug(Game& g) {
  const World& w = g.world;
  AddLine(g, u"This room: " + SignedNumberText(w.CurRoom));
  AddLine(g, u"This room name: " + w.Rooms[w.CurRoom].Id);
}

void Inventory(Game& g) {
  const World& w = g.world;
  AddLine(g, u"У вас есть с собой:");
  bool any = false;
  for (int i = 0; i <= kMaxSlot; ++i) {
    if (w.Inventory[i] == kTrue) {
      AddLine(g, w.Items[i].Name);
      any = true;
    }
  }
  if (!any) AddLine(g, u"- Ничего");
}

void ListVariables(Game& g) {
  const World& w = g.world;
  // VarCount is the last slot printed, not a number of slots: with 3, slots 0 to 3 give four
  // lines. The second test stops the loop at kMaxSlot whatever VarCount holds.
  for (int k = 0; k <= w.VarCount && k <= kMaxSlot; ++k)
    AddLine(g, w.Vars[k].Name + u"      " + PlainNumberText(w.Vars[k].Value));
}

void PrefillInput(Game& g) {
  // AnswerTypedLine empties the box before the command runs, so this text stays there for the
  // player's next line.
  g.window.SetInputText(u"###");
  AddLine(g, u"Это что ввы ввели?");
}

// Carries out the first row that fits the first word.
void Dispatch(Game& g) {
  World& w = g.world;
  const std::u16string first = w.Words[1];
  const std::optional<OwnCommand> command = CommandOf(first, w.LookWord);
  if (!command) return MatchFunctions(g, false);
  switch (*command) {
    case OwnCommand::ShowInfo: return ShowInfo(g);
    case OwnCommand::ChangeColour: return ChangeColour(g);
    case OwnCommand::EndProgram: return g.window.EndProgram();
    case OwnCommand::ToggleLock: return ToggleLock(g);
    case OwnCommand::About: return About(g);
    case OwnCommand::Wait: return AddLine(g, u"Проходит некоторое время...");
    case OwnCommand::Debug: return Debug(g);
    case OwnCommand::ShrinkTimer: return g.window.EnableShrinkTimer();
    case OwnCommand::Look: return DescribeRoomOrItems(g, std::u16string(w.Words[2]));
    case OwnCommand::Help: return AddText(g, u"Помощь тута не предусмотрена!!");
    case OwnCommand::Inventory: return Inventory(g);
    case OwnCommand::Move: TryToMove(g, first); return;
    case OwnCommand::ClearStory: return ClearText(g);
    case OwnCommand::KnownVerb: return MatchFunctions(g, true);
    case OwnCommand::Kill:
      // Just this second word is answered here; another one, or none, is matched as for a known
      // verb.
      if (w.Words[2] == u"себя") return AddLine(g, u"Какая жестокость! Хоть себя пожалейте!");
      return MatchFunctions(g, true);
    case OwnCommand::ListVariables: return ListVariables(g);
    case OwnCommand::PrefillInput: return PrefillInput(g);
  }
}

}  // namespace

void AnswerCommand(Game& g) {
  Dispatch(g);
  // The scroll in AnswerTypedLine came before the echo and the answer, so the end of the text may
  // have moved since.
  ScrollToEnd(g);
}

}  // namespace talewisp
