// The checker's reading of the statements that define nothing and test nothing: where they
// point, and their parameters as the game reads them.
#include <algorithm>

#include "check/checker_parts.h"
#include "check/checker_state.h"
#include "script/operands.h"
#include "text/numbers.h"

namespace talewisp::checking {

// Checks the parameters of single statements and the places they stand in. What is wrong by itself
// goes to Warn at once; what depends on the rest of the script, such as rooms, items, labels and
// variables, is stored with line_ in lists to be resolved later, as ResolveLabelLines does with
// the gotos. So line_ must already be the line being checked when these methods run. They read the
// flow and never change it.
void Checker::RoomChange(std::u16string_view parameter, const Flow& flow) {
  UseRoom(parameter, flow);
}

// Warns only when it is certain that nothing is being described: Mode::Unknown, possible in a
// function body, passes in silence, here and in PlusText. Names are checked for items alone, so a
// room's title may have capitals.
void Checker::PlusTitle(std::u16string_view parameter, const Flow& flow) {
  if (flow.def.mode == DefinitionState::Mode::Nothing)
    Warn(FindingKind::Placement, u"+title вне описания комнаты или предмета ничего не делает");
  if (flow.def.mode == DefinitionState::Mode::Item) ItemName(parameter);
  if (flow.def.mode == DefinitionState::Mode::Item && HasCapital(parameter)) {
    Warn(FindingKind::Capital,
         u"имя предмета " + Quote(parameter) +
             u" с заглавными буквами: осмотр и ответы игры на слова игрока его не найдут, "
             u"игрок вводит слова строчными");
  }
}

void Checker::PlusText(const Flow& flow) {
  if (flow.def.mode == DefinitionState::Mode::Nothing)
    Warn(FindingKind::Placement, u"+text вне описания комнаты или предмета ничего не делает");
}

// The use of the item is recorded wherever the statement stands. The two warnings about place
// exclude each other: this one needs Index::Unknown, for which Address returns without a word.
void Checker::ItemInRoom(std::u16string_view keyword, std::u16string_view parameter,
                         const Flow& flow) {
  UseItem(parameter, flow);
  if (flow.inBody && flow.def.index == DefinitionState::Index::Unknown) {
    Warn(FindingKind::Placement,
         std::u16string(keyword) +
             u" в теле функции относится к комнате, которую описывала последняя команда room "
             u"(или setroom), а не к той, где стоит игрок; назовите комнату в этом теле: "
             u"room комната | " +
             std::u16string(keyword) + u" " + std::u16string(parameter) + u" | done");
  }
  Address(keyword, flow, true);
}

void Checker::DeleteItem(std::u16string_view parameter, const Flow& flow) {
  const std::optional<CommaOperands> roomAndItem = SplitAtFirstComma(parameter);
  if (!roomAndItem) {
    Warn(FindingKind::Parameter,
         u"в deleteitem нет запятой между комнатой и предметом: команда ничего не сделает");
    // Without the comma there is no telling the room from the item, so neither use is recorded and
    // no second finding follows about a missing name.
    return;
  }
  UseRoom(roomAndItem->before, flow);
  UseItem(roomAndItem->after, flow);
}

void Checker::Jump(StatementCode code, std::u16string_view parameter, const Flow& flow) {
  if (code == StatementCode::Goto && parameter.empty()) {
    Warn(FindingKind::Label,
         u"goto без метки: напишите после goto имя строки-метки, без двоеточия");
  } else {
    (code == StatementCode::Goto ? gotos_ : runs_).emplace_back(parameter, line_);
  }
  // Holds only the gotos of a line's own sequence, which ResolveLabelLines follows from that line
  // one level deeper. A goto in a body reaches it through gotos_ alone, as the start of a separate
  // run.
  if (code == StatementCode::Goto && !flow.inBody) lineGotos_.emplace_back(parameter, line_);
}

void Checker::MinusFunc(std::u16string_view parameter, const Flow& flow) {
  if (flow.def.mode == DefinitionState::Mode::Nothing) {
    Warn(FindingKind::Placement,
         u"-func вне описания комнаты или предмета ничего не делает: поставьте перед ней "
         u"room (или item для функций предметов)");
  } else if (flow.inBody && flow.def.mode == DefinitionState::Mode::Unknown) {
    Warn(FindingKind::Placement,
         u"-func в теле функции действует, только если перед ней в этом теле стоит room "
         u"(или item): после done она ничего не делает; пишите room комната | -func " +
             std::u16string(parameter) + u" | done");
  }
  // Recorded even after a warning, with the mode, so that a withdrawal under an item can be told
  // from one under a room. The second list takes only those whose room is known by name.
  withdrawals_.push_back({std::u16string(parameter), line_, flow.def.mode});
  if (flow.def.mode == DefinitionState::Mode::Room && !flow.owner.empty())
    roomWithdrawals_.push_back({std::u16string(parameter), line_, flow.owner, flow.inBody});
}

void Checker::Wait() {
  Warn(FindingKind::Wait,
       u"wait здесь не останавливает выполнение: останавливает только строка, в которой "
       u"ровно wait (строчными, без пробелов и других команд)");
}

// Accepts exactly "1" or "0". For "1 " the comparison fails, the text quotes the parameter with
// its blank, and the trimmed copy equals "1", so the note on extra blanks is added. An empty
// parameter is worded as missing and gets no such note.
void Checker::Flag(std::u16string_view keyword, std::u16string_view parameter) {
  if (parameter == u"1" || parameter == u"0") return;
  std::u16string text = std::u16string(keyword) + u": параметр должен быть 1 или 0, а здесь " +
                        (parameter.empty() ? std::u16string(u"его нет") : Quote(parameter));
  const std::u16string trimmed = Trim(parameter);
  if (trimmed == u"1" || trimmed == u"0") text += u" (лишние пробелы)";
  if (keyword == u"lie") text += u"; игра молча ничего не изменит";
  Warn(FindingKind::Parameter, std::move(text));
}

// A statement that changes the room (or the item) numbered DefIndex, where that number is not
// the room's (or the item's) being defined.
void Checker::Address(std::u16string_view keyword, const Flow& flow, bool room) {
  // The wording for one kind of target. The fields are filled by position, so their order must
  // match both tables below. The field other is the index that belongs to the opposite kind: for a
  // statement that changes a room it is Item.
  struct Words {
    DefinitionState::Index other;
    std::u16string_view whileOther, sameNumber, outside, emptyOne, fix;
  };
  static constexpr Words kRoom{DefinitionState::Index::Item,
                               u"предмета",
                               u"к комнате с тем же номером, что у предмета",
                               u"комнаты",
                               u"к пустой комнате 0",
                               u"room"};
  static constexpr Words kItem{DefinitionState::Index::Room,
                               u"комнаты",
                               u"к предмету с тем же номером, что у комнаты",
                               u"предмета",
                               u"к пустому предмету 0",
                               u"item"};
  const Words& w = room ? kRoom : kItem;
  std::u16string text(keyword);
  if (flow.def.index == w.other) {
    text += u" при описании " + std::u16string(w.whileOther) + u" относится " +
            std::u16string(w.sameNumber);
  } else if (flow.def.index == DefinitionState::Index::Nothing) {
    text +=
        u" вне описания " + std::u16string(w.outside) + u" относится " + std::u16string(w.emptyOne);
  } else {
    // Either the index is of the right kind or it is Unknown, as it can be in a body; an unknown
    // one is not reported, since the number may be right.
    return;
  }
  Warn(FindingKind::Placement, text + u"; поставьте перед ней " + std::u16string(w.fix));
}

void Checker::LookWord(std::u16string_view parameter, const Flow& flow) {
  // A later word replaces an earlier one. An empty word is stored too, so setsLookWord is what
  // tells it from no word set at all. The checks below run whether or not topPart is set.
  if (flow.topPart) {
    result_.lookWord = parameter;
    result_.setsLookWord = true;
  }
  // One finding at most, the blank before the capitals: "Look Here" is reported for its blank
  // only.
  if (parameter.empty()) {
    Warn(FindingKind::Parameter,
         u"setlooktext без слова: осматриваться можно будет только строкой, которая "
         u"начинается с пробела");
  } else if (parameter.find(u' ') != std::u16string_view::npos) {
    Warn(FindingKind::Parameter,
         u"слово осмотра " + Quote(parameter) +
             u" с пробелом: игрок не сможет его набрать, игра сравнивает его с первым словом "
             u"строки");
  } else if (HasCapital(parameter)) {
    Warn(FindingKind::Capital, u"слово осмотра " + Quote(parameter) +
                                   u" с заглавными буквами: игрок не сможет его набрать, слова "
                                   u"игрока приводятся к строчным");
  }
}

// Splits at the first "=" and trims nothing from the name: "x =5" gives the name "x " and the
// number "5", while "a=b=1" gives "a" and "b=1". The name is registered before the number is
// checked, so a bad number still leaves the variable counted as assigned.
void Checker::Set(std::u16string_view parameter) {
  const std::size_t eq = parameter.find(u'=');
  if (eq == std::u16string_view::npos) {
    Warn(FindingKind::Parameter, u"в set нет знака =: команда ничего не изменит");
    return;
  }
  const std::u16string_view name = parameter.substr(0, eq);
  if (name.empty()) {
    Warn(FindingKind::Parameter, u"в set нет имени переменной перед =");
  } else {
    Variable(name, true);
  }
  const std::u16string_view number = parameter.substr(eq + 1);
  // Has to come before ReadNumber, which is given only text in which no problem was found.
  if (const auto problem = NumberProblem(number)) {
    Warn(FindingKind::Parameter, u"set: " + *problem);
    return;
  }
  const double value = ReadNumber(number);
  const auto whole = ToInt16HalfEven(value);
  if (!whole) {
    // An empty result means the value does not fit 16 bits, as 40000 does not. Otherwise the
    // integer is compared with the value read: 7 equals 7 and passes, while 7.25 equals no
    // integer, so the finding shows what it becomes.
    Warn(FindingKind::Parameter,
         u"set: значение " + Quote(Trim(number)) + u" вне пределов от -32768 до 32767");
  } else if (*whole != value) {
    Warn(FindingKind::Parameter,
         u"set: дробное значение " + Quote(Trim(number)) + u" станет " + Number(*whole));
  }
}

// The name is the key exactly as written, so "x" and "x " take two slots. A test is kept with its
// line, one entry each time; an assignment keeps just the name.
void Checker::Variable(std::u16string_view name, bool assigned) {
  const std::u16string key(name);
  if (Trim(name) != name) {
    Warn(FindingKind::Variable, u"имя переменной " + Quote(name) +
                                    u" начинается или кончается пробелом: это другая "
                                    u"переменная, чем " +
                                    Quote(Trim(name)));
  }
  CountVariable(name);
  if (assigned)
    assigned_.insert(key);
  else
    tested_.emplace_back(key, line_);
}

// An empty name always finds a slot and is never created.
void Checker::CountVariable(std::u16string_view name) {
  // A name already seen returns here, so each variable is counted, and reported, once. The size
  // includes the new name: the first to be reported is number kMaxSlot + 1. It stays in the set,
  // so the next new name gets a higher number.
  if (name.empty() || !variables_.emplace(name).second) return;
  if (variables_.size() > static_cast<std::size_t>(kMaxSlot)) {
    Warn(FindingKind::Limit,
         u"переменная " + Quote(name) + u" — " + Number(static_cast<long long>(variables_.size())) +
             u"-я: больше " + Number(kMaxSlot) + u" переменных не бывает, она не будет создана");
  }
}

// Nothing is looked up here, so a room may be used before the line that defines it. The name is
// copied, as the view need not outlive the line. The last flag is true only for a room named in a
// condition.
void Checker::UseRoom(std::u16string_view id, const Flow& flow) {
  roomUses_.push_back({std::u16string(id), line_, Position(flow), false, false});
}

// The right side is kept as written, the blank before "then" too: resolving looks the room up
// by it as the game's condition does.
void Checker::UseConditionRoom(std::u16string_view right, const Flow& flow) {
  roomUses_.push_back({std::u16string(right), line_, Position(flow), false, true});
}

void Checker::UseItem(std::u16string_view id, const Flow& flow, bool anyCase) {
  itemUses_.push_back({std::u16string(id), line_, Position(flow), anyCase, false});
}

}  // namespace talewisp::checking
