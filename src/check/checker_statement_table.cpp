// The checker's row of each statement, by its code: what the walk checks of it. Beside the
// statement table of the script (script/statement_table.h), which the rows below must match
// one for one.
#include <array>

#include "check/checker_state.h"
#include "script/statement_table.h"

namespace talewisp::checking {

// Finds the function that checks a statement's parameter, by the statement's code. Statement calls
// the handler with the cut statement, its lower-cased keyword and the flow, after Advance has
// applied the statement, so a handler sees the state that the statement leaves. The handlers pass
// the parameter on to the checker's methods, which warn or record. What a handler returns steers
// the walk: nullopt goes on to the next statement, while a Descent makes Sequence walk the body or
// the branches inside first. The code is the index into the table, so a new statement needs its
// row at the same place as in the enumeration.
Checker::CheckHandler Checker::CheckHandlerOf(StatementCode code) {
  using C = StatementCode;
  using Result = std::optional<Descent>;
  // The code is in the row only for the compile-time check below; the lookup itself goes by
  // position.
  struct Row {
    StatementCode code;
    CheckHandler check;
  };
  // A statement whose parameter the checker does not read.
  constexpr CheckHandler kNothing = [](Checker&, const Cut&, std::u16string_view, Flow&) -> Result {
    // No Descent: the statement holds nothing to walk, so Sequence goes straight on to its
    // neighbour.
    return std::nullopt;
  };
  // Built at compile time, which lets the static_assert read it. The lambdas capture nothing and
  // so convert to plain function pointers. If the enumeration grows and no row is added, the
  // array's last element is filled with zeros and a null handler, which the check below refuses.
  static constexpr std::
      array<Row, kStatementCodes>
          kRows =
              {
                  {
                      {C::Empty, kNothing},
                      {C::Unknown,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow&) -> Result {
                         // Takes the whole cut, not just the parameter: the finding depends on the
                         // text before the statement, on its separator and on the code of the
                         // statement before it.
                         c.Unknown(cut, keyword);
                         return std::nullopt;
                       }},
                      {C::Pickup,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         // The true is anyCase, which is stored with the use of the item. The
                         // other rows that call UseItem leave it at its default.
                         c.UseItem(cut.parsed.parameter, flow, true);
                         return std::nullopt;
                       }},
                      {C::Intro, kNothing},
                      {C::Dark,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         // Two independent checks, the value and the place: a parameter of 2
                         // outside any definition gives a finding from each. The true tells
                         // Address that the statement changes a room.
                         c.Flag(keyword, cut.parsed.parameter);
                         c.Address(keyword, flow, true);
                         return std::nullopt;
                       }},
                      {C::Lie,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         // Flag compares the keyword with "lie" to add a sentence of its own,
                         // which works because Statement lower-cases the keyword first.
                         c.Flag(keyword, cut.parsed.parameter);
                         c.Address(keyword, flow, true);
                         return std::nullopt;
                       }},
                      {C::Run,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         // Jump serves Run and Goto and needs the code to choose the list; an
                         // empty parameter is reported for Goto alone.
                         c.Jump(C::Run, cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::Die, kNothing},
                      {C::Pickable,
                       [](Checker& c, const Cut&, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         // The false asks Address about an item's number: here the wrong place is
                         // a room's description, where for Dark and Lie it is an item's.
                         c.Address(keyword, flow, false);
                         return std::nullopt;
                       }},
                      {C::Picture, kNothing},
                      {C::GameName, kNothing},
                      {C::GlobalFunc,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow&) -> Result {
                         // The result is handed on, so a body found there is walked next. No flow
                         // is passed in, and Descend gives a body a fresh one with inBody set.
                         return c.GlobalFunction(cut, cut.parsed.parameter);
                       }},
                      {C::Rem, kNothing},
                      {C::Wait,
                       [](Checker& c, const Cut&, std::u16string_view, Flow&) -> Result {
                         // Warns without any condition, so the warning is true only while a line
                         // that is exactly wait is kept out of this walk.
                         c.Wait();
                         return std::nullopt;
                       }},
                      {C::MinusItem,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         c.ItemInRoom(keyword, cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::MinusFunc,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         // Needs the flow for more than the warning: the mode and the owner found
                         // there are recorded with the withdrawal.
                         c.MinusFunc(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::MinusMinusItem,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.UseItem(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::Goto,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.Jump(C::Goto, cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::PlusFuncInv,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         // The three rows that call Function differ only in this number: 2 here, 1
                         // for PlusFuncLoc and 0 for PlusFunc. The result must be returned, or the
                         // function's body would go unchecked.
                         return c.Function(cut, keyword, cut.parsed.parameter, 2, flow);
                       }},
                      {C::PlusFuncLoc,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         return c.Function(cut, keyword, cut.parsed.parameter, 1, flow);
                       }},
                      {C::Set,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow&) -> Result {
                         c.Set(cut.parsed.parameter);
                         return std::nullopt;
                       }},
                      {C::If,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         // Both calls read the same cut, but only the result of If reaches the
                         // walk. Descend then gives each branch its own copy of the flow, and
                         // Sequence merges the copies back into this one once the branches are
                         // done.
                         c.NestedIf(cut);
                         return c.If(cut, flow);
                       }},
                      {C::PlusPlusItem,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.UseItem(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::Cls, kNothing},
                      {C::Item,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.Item(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::Room,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.Room(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::PlusFunc,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         return c.Function(cut, keyword, cut.parsed.parameter, 0, flow);
                       }},
                      {C::P, kNothing},
                      {C::Pn, kNothing},
                      {C::ChangeRoom,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         // ChangeRoom and SetRoom share RoomChange, which only records that the
                         // room is used. Their different effect on the definition has to come from
                         // Advance, before the handler runs.
                         c.RoomChange(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::PlusDownText,
                       [](Checker& c, const Cut&, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         c.Address(keyword, flow, false);
                         return std::nullopt;
                       }},
                      {C::SetRoom,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.RoomChange(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::DeleteItem,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         // The parameter holds two names, a room and an item, which DeleteItem
                         // splits itself.
                         c.DeleteItem(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::ExitView,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow&) -> Result {
                         // Only the value is checked: unlike Dark and Lie, this statement is not
                         // tied to a room's description, so the flow is not needed.
                         c.Flag(keyword, cut.parsed.parameter);
                         return std::nullopt;
                       }},
                      {C::SetLookText,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.LookWord(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::PlusTitle,
                       [](Checker& c, const Cut& cut, std::u16string_view, Flow& flow) -> Result {
                         c.PlusTitle(cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::PlusText,
                       [](Checker& c, const Cut&, std::u16string_view, Flow& flow) -> Result {
                         // The text itself is not passed: only the place of the statement can be
                         // wrong here.
                         c.PlusText(flow);
                         return std::nullopt;
                       }},
                      {C::PlusItem,
                       [](Checker& c, const Cut& cut, std::u16string_view keyword,
                          Flow& flow) -> Result {
                         c.ItemInRoom(keyword, cut.parsed.parameter, flow);
                         return std::nullopt;
                       }},
                      {C::Done,
                       [](Checker&, const Cut&, std::u16string_view, Flow&) -> Result {
                         return std::nullopt;  // reads no parameter: Advance closes the definition
                       }},
                  }};
  // One row a code, in the order of the codes and of the script's table.
  static_assert([] {
    // Row i must hold the code whose value is i. Row 0 is Empty and row 1 is Unknown, so those two
    // have the values 0 and 1, and Statement can test "code > Unknown" to mean every other row.
    // Swapping two rows, or leaving a handler null, stops the build.
    for (std::size_t i = 0; i < kRows.size(); ++i)
      if (static_cast<std::size_t>(kRows[i].code) != i || kRows[i].check == nullptr) return false;
    return true;
  }());
  // The index is not checked at run time: the code must be below kStatementCodes.
  return kRows[static_cast<std::size_t>(code)].check;
}

}  // namespace talewisp::checking
