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
void DoIntro(Game& g, std::u16string_view parameter) { AddText(g, AtSignsAsLineBreaks(parameter)); }

// gamename title
void DoGameName(Game& g, std::u16string_view parameter) {
  g.window.SetCaption(u"Talewisp - " + std::u16string(parameter));
  AddText(g, parameter);
  Enter(g);
}

// picture: both boxes narrowed to 8 cm, uncovering the image strip
void DoPicture(Game& g, std::u16string_view) { g.window.SetBoxWidths(kPictureBoxWidthCm); }

void DoP(Game& g, std::u16string_view parameter) { AddText(g, parameter); }

void DoPn(Game& g, std::u16string_view parameter) {
  AddText(g, parameter);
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
    {u"globalfunc", DoGlobalFunc},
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
    {u"item", DoItem},
    {u"room", DoRoom},
    {u"+func", DoPlusFunc},
    {u"p", DoP},
    {u"pn", DoPn},
    {u"changeroom", DoChangeRoom},
    {u"+downtext", DoPlusDownText},
    {u"setroom", DoSetRoom},
    {u"deleteitem", DoDeleteItem},
    {u"exitview", DoExitView},
    {u"setlooktext", DoSetLookText},
    {u"+title", DoPlusTitle},
    {u"+text", DoPlusText},
    {u"+item", DoPlusItem},
    {u"done", DoDone},
}};

[[gnu::noinline]] void WarnUnknown(Game& g, std::u16string_view keyword) {
  std::u16string text = u"Внимание! Неизвестная комманда (#";
  text += keyword;
  text += u"#)\r" + LineReference(g) + u"\rПредупреждать об это в дальнейшем?";
  ShowScriptBox(g, text, u"Внимание!", MessageIcon::Stop);
}

}  // namespace

// Out of line, so that its frame is gone while the action runs: deep nesting stays within a
// small stack.
[[gnu::noinline]] Action FindAction(Game& g, std::u16string_view keyword,
                                    std::u16string_view parameter) {
  if (g.stopping) return nullptr;
  if (++g.statementsRun > kMaxStatementsPerAction) {
    StopRun(g, StopReason::TooManyStatements);
    return nullptr;
  }
  // A statement reads its parameter; an `if` counts what it searches itself, as its
  // branches are counted when they run.
  if (keyword != u"if" && !CountCharacters(g, parameter.size())) return nullptr;
  for (const Statement& s : kStatements)
    if (s.keyword == keyword) return s.action;
  if (!keyword.empty()) WarnUnknown(g, keyword);
  return nullptr;
}

void RunStatement(Game& g, std::u16string_view keyword, std::u16string_view parameter) {
  if (const Action action = FindAction(g, keyword, parameter)) action(g, parameter);
}

bool IsStatementKeyword(std::u16string_view keyword) {
  for (const Statement& s : kStatements)
    if (s.keyword == keyword) return true;
  return false;
}

}  // namespace talewisp
