/*
 * Gives a one-line Russian help text for a statement code: how the statement is written, then what
 * it does. The texts sit in a table built at compile time, and the lookup walks it until a code
 * matches. Nothing here changes at run time, so calls need no set-up and may come in any order.
 */
#include "script/statement_summaries.h"

#include <array>

namespace talewisp {
namespace {

// Pairs a code with its text, so a row is found by the code it carries and not by its place in the
// table.
struct Summary {
  StatementCode code;
  // Views a string literal, which lives as long as the program, so a caller may keep the returned
  // view.
  std::u16string_view text;
};

// The size leaves out Empty and Unknown, which name no statement: 39 codes less 2 give 37 rows. A
// row too many fails to compile, but a missing one does not: the last element is then zero-filled,
// with code Empty and no text, and the forgotten statement gets an empty summary. A new
// StatementCode therefore needs its row added here by hand.
constexpr std::array<Summary, kStatementCodes - 2> kSummaries = {{
    {StatementCode::Pickup,
     u"pickup предмет — взять предмет из комнаты игрока в инвентарь (регистр Id не важен)"},
    {StatementCode::Intro, u"intro текст — напечатать текст, каждая «@» — перевод строки"},
    {StatementCode::Dark, u"dark 1|0 — сделать описываемую комнату тёмной или светлой"},
    {StatementCode::Lie, u"lie 1|0 — поставить или снять флаг lie у описываемой комнаты"},
    {StatementCode::Run,
     u"run имя — выполнить функцию комнаты игрока с этим именем (одно из первых трёх имён)"},
    {StatementCode::Die, u"die — конец игры: дальше набранные строки не принимаются"},
    {StatementCode::Pickable, u"pickable — описываемый предмет можно взять"},
    {StatementCode::Picture, u"picture — сузить окно текста и открыть полосу картинки"},
    {StatementCode::GameName, u"gamename название — заголовок окна и строка с названием игры"},
    {StatementCode::GlobalFunc,
     u"globalfunc имя,тело — глобальная функция: отвечает на строку игрока в любой комнате"},
    {StatementCode::Rem, u"rem текст — комментарий, ничего не делает"},
    {StatementCode::Wait,
     u"wait — строка «wait» останавливает ход сценария; как команда ничего не делает"},
    {StatementCode::MinusItem,
     u"-item предмет — убрать предмет из комнаты, которую описывали последней"},
    {StatementCode::MinusFunc, u"-func имя — убрать имя у функций комнат (при описании комнаты)"},
    {StatementCode::MinusMinusItem, u"--item предмет — забрать предмет из инвентаря"},
    {StatementCode::Goto, u"goto метка — продолжить сценарий со строки после «метка:»"},
    {StatementCode::PlusFuncInv,
     u"+func_inv имена,тело — функция предмета, только пока он у игрока"},
    {StatementCode::PlusFuncLoc,
     u"+func_loc имена,тело — функция предмета, только пока он лежит в комнате игрока"},
    {StatementCode::Set, u"set имя=число — задать переменной значение"},
    {StatementCode::If, u"if условие then команды * … else команды — выполнить одну из ветвей"},
    {StatementCode::PlusPlusItem, u"++item предмет — дать предмет игроку"},
    {StatementCode::Cls, u"cls — очистить окно текста"},
    {StatementCode::Item, u"item Id — начать описание нового предмета"},
    {StatementCode::Room, u"room Id — начать (или продолжить) описание комнаты"},
    {StatementCode::PlusFunc,
     u"+func имена,тело — функция описываемой комнаты или предмета; имена через «;»"},
    {StatementCode::P, u"p текст — напечатать текст без перевода строки"},
    {StatementCode::Pn, u"pn текст — напечатать текст и перевести строку"},
    {StatementCode::ChangeRoom, u"changeroom комната — перенести игрока в комнату, не описывая её"},
    {StatementCode::PlusDownText,
     u"+downtext текст — строка, которой описание комнаты показывает лежащий в ней предмет"},
    {StatementCode::SetRoom, u"setroom комната — перенести игрока в комнату и описать её"},
    {StatementCode::DeleteItem,
     u"deleteitem комната,предмет — убрать предмет из названной комнаты"},
    {StatementCode::ExitView, u"exitview 1|0 — показывать ли выходы в описании комнат"},
    {StatementCode::SetLookText, u"setlooktext слово — слово команды осмотра (вместо «осм»)"},
    {StatementCode::PlusTitle, u"+title текст — название комнаты или имя предмета"},
    {StatementCode::PlusText,
     u"+text текст — описание комнаты («@» — перевод строки) или предмета"},
    {StatementCode::PlusItem, u"+item предмет — положить предмет в описываемую комнату"},
    {StatementCode::Done, u"done — закончить описание комнаты или предмета"},
}};

}  // namespace

std::u16string_view StatementSummary(StatementCode code) {
  // Compares codes, so the order of rows is free; indexing would need an offset, as Pickup has
  // value 2 but stands in row 0.
  for (const Summary& s : kSummaries)
    if (s.code == code) return s.text;
  // Reached for Empty and Unknown, which have no row; the caller gets an empty view, not an error.
  return {};
}

}  // namespace talewisp
