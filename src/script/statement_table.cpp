/*
 * Ties each statement code to its keyword, handler and flags, and answers lookups in both
 * directions. Turning a word into a code scans the rows; turning a code into its row is plain
 * indexing by the code's number, so the order of the rows matters and is checked while compiling.
 * The handlers written here deal with text and the window or do nothing, while the others come
 * from the included headers. Three rows hold no handler (Empty, Unknown and If), so whoever calls
 * through a row must test the pointer first.
 */
#include "script/statement_table.h"

#include <string>

#include "game/output.h"
#include "script/conditions.h"
#include "script/definitions.h"
#include "script/run_loop.h"
#include "script/world_changes.h"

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

using C = StatementCode;
constexpr std::uint8_t kText = kPrintsText, kFunction = kDefinesFunction, kBody = kRunsInBody;

// Flags are bits joined by |: `p` holds kText | kBody, 1 + 4 = 5, so HasFlag finds either one by
// itself.
constexpr std::array<StatementRow, kStatementCodes> kRows = {{
    {C::Empty, u"", nullptr, 0},
    {C::Unknown, u"", nullptr, 0},
    {C::Pickup, u"pickup", DoPickup, kBody},
    {C::Intro, u"intro", DoIntro, kText},
    {C::Dark, u"dark", DoDark, 0},
    {C::Lie, u"lie", DoLie, 0},
    {C::Run, u"run", DoRun, kBody},
    {C::Die, u"die", DoDie, kBody},
    {C::Pickable, u"pickable", DoPickable, 0},
    {C::Picture, u"picture", DoPicture, kBody},
    {C::GameName, u"gamename", DoGameName, kText},
    {C::GlobalFunc, u"globalfunc", DoGlobalFunc, kFunction},
    {C::Rem, u"rem", DoNothing, 0},
    {C::Wait, u"wait", DoNothing, 0},
    {C::MinusItem, u"-item", DoMinusItem, 0},
    {C::MinusFunc, u"-func", DoMinusFunc, 0},
    {C::MinusMinusItem, u"--item", DoMinusMinusItem, kBody},
    {C::Goto, u"goto", DoGoto, kBody},
    {C::PlusFuncInv, u"+func_inv", DoPlusFuncInv, kFunction},
    {C::PlusFuncLoc, u"+func_loc", DoPlusFuncLoc, kFunction},
    {C::Set, u"set", DoSet, kBody},
    {C::If, u"if", nullptr, kBody},
    {C::PlusPlusItem, u"++item", DoPlusPlusItem, kBody},
    {C::Cls, u"cls", DoCls, kBody},
    {C::Item, u"item", DoItem, 0},
    {C::Room, u"room", DoRoom, 0},
    {C::PlusFunc, u"+func", DoPlusFunc, kFunction},
    {C::P, u"p", DoP, kText | kBody},
    {C::Pn, u"pn", DoPn, kText | kBody},
    {C::ChangeRoom, u"changeroom", DoChangeRoom, kBody},
    {C::PlusDownText, u"+downtext", DoPlusDownText, kText},
    {C::SetRoom, u"setroom", DoSetRoom, 0},
    {C::DeleteItem, u"deleteitem", DoDeleteItem, kBody},
    {C::ExitView, u"exitview", DoExitView, 0},
    {C::SetLookText, u"setlooktext", DoSetLookText, 0},
    {C::PlusTitle, u"+title", DoPlusTitle, kText},
    {C::PlusText, u"+text", DoPlusText, kText},
    {C::PlusItem, u"+item", DoPlusItem, 0},
    {C::Done, u"done", DoDone, 0},
}};

// Each code has its row, in the order of the codes, and a keyword but Empty and Unknown. That
// every statement but `if` has a handler is a unit test's: a handler's address is no constant
// to every compiler (GCC's sanitizers make it a run-time value).
constexpr bool RowsStandInCodeOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const StatementRow& row = kRows[i];
    // A row forgotten at the end is caught here too: the array fills up with zeroed rows, whose
    // code 0 differs from their index.
    if (static_cast<std::size_t>(row.code) != i) return false;
    const bool runsNothing = row.code == C::Empty || row.code == C::Unknown;
    if (runsNothing != row.keyword.empty()) return false;
  }
  return true;
}
static_assert(RowsStandInCodeOrder());

}  // namespace

const std::array<StatementRow, kStatementCodes> kStatementTable = kRows;

// Matches exactly, so the caller must lower the case first: "goto" gives Goto, but "Goto" gives
// Unknown. An empty word is Empty, not Unknown, which keeps a blank statement apart from a
// misspelt one.
StatementCode CodeOfKeyword(std::u16string_view loweredKeyword) {
  if (loweredKeyword.empty()) return StatementCode::Empty;
  for (const StatementRow& row : kRows)
    if (!row.keyword.empty() && row.keyword == loweredKeyword) return row.code;
  return StatementCode::Unknown;
}

// Gives an empty view for Empty and Unknown. The code must be one of the table's, as RowOf uses it
// directly as an index.
std::u16string_view KeywordOfCode(StatementCode code) { return RowOf(code).keyword; }

}  // namespace talewisp
