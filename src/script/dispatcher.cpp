#include "script/dispatcher.h"

#include <array>
#include <string>

#include "game/output.h"
#include "script/conditions.h"
#include "script/definitions.h"
#include "script/messages.h"
#include "script/run_loop.h"
#include "script/world_changes.h"

namespace talewisp {
namespace {

// intro text: each "@" printed as a line break
void DoIntro(Game& g, std::u16string_view Пар) { AddText(g, AtSignsAsLineBreaks(Пар)); }

// gamename title
void DoGameName(Game& g, std::u16string_view Пар) {
  g.window.SetCaption(u"Talewisp - " + std::u16string(Пар));
  AddText(g, Пар);
  Enter(g);
}

// picture: both boxes narrowed to 8 cm, uncovering the image strip
void DoPicture(Game& g, std::u16string_view) { g.window.SetBoxWidths(8.0); }

void DoP(Game& g, std::u16string_view Пар) { AddText(g, Пар); }

void DoPn(Game& g, std::u16string_view Пар) {
  AddText(g, Пар);
  Enter(g);
}

void DoCls(Game& g, std::u16string_view) { ClearText(g); }

void DoNothing(Game&, std::u16string_view) {}

struct Statement {
  std::u16string_view keyword;
  Action action;
};

// Compared in this order; the first equal keyword wins.
constexpr std::array<Statement, 37> kStatements = {{
    {u"pickup", DoPickup},
    {u"intro", DoIntro},
    {u"dark", DoDark},
    {u"lie", DoLie},
    {u"run", DoRun},
    {u"die", DoDie},
    {u"pickable", DoPickable},
    {u"picture", DoPicture},
    {u"gamename", DoGameName},
    {u"globalfunc", Do_PlusGFunc},
    {u"rem", DoNothing},
    {u"wait", DoNothing},
    {u"-item", DoMinusItem},
    {u"-func", DoMinusFunc},
    {u"--item", DoMinusMinusItem},
    {u"goto", DoGoto},
    {u"+func_inv", DoPlusFuncInv},
    {u"+func_loc", DoPlusFuncLoc},
    {u"set", DoSet},
    {u"if", DoIf},
    {u"++item", DoPlusPlusItem},
    {u"cls", DoCls},
    {u"item", Do_NewItem},
    {u"room", Do_NewRoom},
    {u"+func", Do_PlusFunc},
    {u"p", DoP},
    {u"pn", DoPn},
    {u"changeroom", Do_ChRoom},
    {u"+downtext", DoDownText},
    {u"setroom", Do_SetRoom},
    {u"deleteitem", Do_DeleteItem},
    {u"exitview", DoExitView},
    {u"setlooktext", DoSetLookText},
    {u"+title", Do_PlusTitle},
    {u"+text", Do_PlusText},
    {u"+item", Do_PlusItem},
    {u"done", DoDone},
}};

[[gnu::noinline]] void WarnUnknown(Game& g, std::u16string_view Ком) {
  std::u16string text = u"Внимание! Неизвестная комманда (#";
  text += Ком;
  text += u"#)\r" + LineReference(g) + u"\rПредупреждать об это в дальнейшем?";
  ShowScriptBox(g, text, u"Внимание!", MessageIcon::Stop);
}

}  // namespace

// Out of line, so that its frame is gone while the action runs: deep nesting stays within a
// small stack.
[[gnu::noinline]] Action FindAction(Game& g, std::u16string_view Ком, std::u16string_view Пар) {
  if (g.stopping) return nullptr;
  if (++g.statementsRun > kMaxStatementsPerAction) {
    StopRun(g, StopReason::TooManyStatements);
    return nullptr;
  }
  // A statement reads its parameter; an `if` counts what it searches itself, as its
  // branches are counted when they run.
  if (Ком != u"if" && !CountCharacters(g, Пар.size())) return nullptr;
  for (const Statement& s : kStatements)
    if (s.keyword == Ком) return s.action;
  if (!Ком.empty()) WarnUnknown(g, Ком);
  return nullptr;
}

void UseCom(Game& g, std::u16string_view Ком, std::u16string_view Пар) {
  if (const Action action = FindAction(g, Ком, Пар)) action(g, Пар);
}

bool IsStatementKeyword(std::u16string_view Ком) {
  for (const Statement& s : kStatements)
    if (s.keyword == Ком) return true;
  return false;
}

}  // namespace talewisp
