#include "script/dispatcher.h"

#include <array>
#include <string>

#include "game/output.h"
#include "game/run_bounds.h"
#include "script/conditions.h"
#include "script/definitions.h"
#include "script/messages.h"
#include "script/run_loop.h"
#include "script/world_changes.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// intro text: each "@" printed as a line break
void DoIntro(Game& g, std::u16string_view parameter) { AddText(g, AtSignsAsLineBreaks(parameter)); }

// gamename title
void DoGameName(Game& g, std::u16string_view parameter) {
  g.window.SetCaption(u"Talewisp - " + std::u16string(parameter));
  AddLine(g, parameter);
}

// picture: both boxes narrowed to 8 cm, uncovering the image strip
void DoPicture(Game& g, std::u16string_view) { g.window.SetBoxWidths(kPictureBoxWidthCm); }

void DoP(Game& g, std::u16string_view parameter) { AddText(g, parameter); }

void DoPn(Game& g, std::u16string_view parameter) { AddLine(g, parameter); }

void DoCls(Game& g, std::u16string_view) { ClearText(g); }

void DoNothing(Game&, std::u16string_view) {}

using Handler = void (*)(Game&, std::u16string_view);

// Each statement's handler, by its code; `if` is run by RunIf, which keeps its split.
constexpr std::array<Handler, kStatementCodes> kHandlers = [] {
  std::array<Handler, kStatementCodes> h{};
  auto set = [&h](StatementCode code, Handler handler) {
    h[static_cast<std::size_t>(code)] = handler;
  };
  set(StatementCode::Pickup, DoPickup);
  set(StatementCode::Intro, DoIntro);
  set(StatementCode::Dark, DoDark);
  set(StatementCode::Lie, DoLie);
  set(StatementCode::Run, DoRun);
  set(StatementCode::Die, DoDie);
  set(StatementCode::Pickable, DoPickable);
  set(StatementCode::Picture, DoPicture);
  set(StatementCode::GameName, DoGameName);
  set(StatementCode::GlobalFunc, DoGlobalFunc);
  set(StatementCode::Rem, DoNothing);
  set(StatementCode::Wait, DoNothing);
  set(StatementCode::MinusItem, DoMinusItem);
  set(StatementCode::MinusFunc, DoMinusFunc);
  set(StatementCode::MinusMinusItem, DoMinusMinusItem);
  set(StatementCode::Goto, DoGoto);
  set(StatementCode::PlusFuncInv, DoPlusFuncInv);
  set(StatementCode::PlusFuncLoc, DoPlusFuncLoc);
  set(StatementCode::Set, DoSet);
  set(StatementCode::PlusPlusItem, DoPlusPlusItem);
  set(StatementCode::Cls, DoCls);
  set(StatementCode::Item, DoItem);
  set(StatementCode::Room, DoRoom);
  set(StatementCode::PlusFunc, DoPlusFunc);
  set(StatementCode::P, DoP);
  set(StatementCode::Pn, DoPn);
  set(StatementCode::ChangeRoom, DoChangeRoom);
  set(StatementCode::PlusDownText, DoPlusDownText);
  set(StatementCode::SetRoom, DoSetRoom);
  set(StatementCode::DeleteItem, DoDeleteItem);
  set(StatementCode::ExitView, DoExitView);
  set(StatementCode::SetLookText, DoSetLookText);
  set(StatementCode::PlusTitle, DoPlusTitle);
  set(StatementCode::PlusText, DoPlusText);
  set(StatementCode::PlusItem, DoPlusItem);
  set(StatementCode::Done, DoDone);
  return h;
}();

[[gnu::noinline]] void WarnUnknown(Game& g, std::u16string_view keyword) {
  std::u16string text = u"Внимание! Неизвестная комманда (#";
  text += keyword;
  text += u"#)\r" + LineReference(g) + u"\rПредупреждать об это в дальнейшем?";
  ShowScriptBox(g, text, u"Внимание!", MessageIcon::Stop);
}

}  // namespace

// Out of line, so that its frame is gone while a nested sequence runs: deep nesting stays
// within a small stack.
[[gnu::noinline]] void RunStatement(Game& g, const StatementList& list, std::size_t index) {
  const ParsedStatement& s = list.statements[index];
  if (!CountCharacters(g, s.keyword.size())) return;
  if (g.stopping) return;
  if (++InterpreterOf(g).statementsRun > kMaxStatementsPerAction)
    return StopRun(g, StopReason::TooManyStatements);
  // A statement reads its parameter; an `if` counts what it searches itself, as its
  // branches are counted when they run.
  if (s.code != StatementCode::If && !CountCharacters(g, s.parameter.size())) return;
  switch (s.code) {
    case StatementCode::Empty: return;
    case StatementCode::Unknown: return WarnUnknown(g, ToLower(s.keyword));
    case StatementCode::If: return RunIf(g, list, index);
    default: return kHandlers[static_cast<std::size_t>(s.code)](g, s.parameter);
  }
}

bool IsStatementKeyword(std::u16string_view keyword) {
  const StatementCode code = CodeOfKeyword(keyword);
  return code != StatementCode::Empty && code != StatementCode::Unknown;
}

}  // namespace talewisp
