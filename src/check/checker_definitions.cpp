// The checker's reading of the statements that define rooms, items and functions: the table
// limits, where a function lands, and the names players will have to type.
#include "check/checker_parts.h"
#include "check/checker_state.h"
#include "game/command_words.h"
#include "script/language_rules.h"
#include "script/operands.h"
#include "script/statement_table.h"
#include "text/case_fold.h"

namespace talewisp::checking {
namespace {

const std::u16string kOneLetter =
    u" из одной буквы: оно подойдёт к любой строке игрока, которая начинается с этой буквы";

}  // namespace

// The name a player types for the item being defined: an item has one, so «ё» in it cannot be
// met by a second name with «е», as a function's can.
void Checker::ItemName(std::u16string_view name) {
  itemName_.reset();
  const std::optional<std::u16string> typed = TypedWithE(name);
  if (!typed) return;
  itemName_ =
      Finding{line_ + 1,
              u"в имени предмета " + Quote(name) +
                  u" есть «ё»: многие игроки набирают «е», и строка " + Quote(u"осм " + *typed) +
                  u" предмет не найдёт, а второго имени у предмета нет; назовите его без "
                  u"«ё»: +title " +
                  *typed,
              FindingKind::Yo};
}

void Checker::TellItemName() {
  if (itemName_) result_.findings.push_back(std::move(*itemName_));
  itemName_.reset();
}

// What the definition statements address after `statement`.
void Checker::Advance(const ParsedStatement& statement, Flow& flow) {
  const DefinitionState before = flow.def;
  const bool inLoad = flow.topPart && !flow.inBody;
  defined_ = definitions_.Step(flow.def, statement, inLoad, flow.conditional);
  const DefinitionState& def = flow.def;
  if (def == before && defined_.outcome == DefinitionOutcome::None) return;
  flow.owner.clear();
  if (def.mode == DefinitionState::Mode::Room && def.index == DefinitionState::Index::Room)
    flow.owner = u"r" + def.room;
  if (def.mode == DefinitionState::Mode::Item && def.index == DefinitionState::Index::Item &&
      def.item > 0)
    flow.owner = (inLoad ? u"i" : u"j") + Number(def.item);
}

void Checker::Room(std::u16string_view parameter, const Flow& flow) {
  TellItemName();
  if (defined_.outcome == DefinitionOutcome::Refused) {
    const DefinitionTables& tables = *defined_.tables;
    const auto ordinal = tables.roomCount + static_cast<long long>(tables.refusedRooms.size());
    Warn(FindingKind::Limit, u"комната " + Quote(parameter) + u" — " + Number(ordinal) +
                                 u"-я: больше " + Number(kMaxSlot) +
                                 u" комнат не бывает, она не будет создана");
    return;
  }
  rooms_.push_back({std::u16string(parameter), line_, Position(flow)});
}

void Checker::Item(std::u16string_view parameter, const Flow& flow) {
  if (defined_.outcome == DefinitionOutcome::Refused) {
    const DefinitionTables& tables = *defined_.tables;
    Warn(FindingKind::Limit, u"предмет " + Quote(parameter) + u" — " +
                                 Number(tables.itemCount + tables.refusedItems) + u"-й: больше " +
                                 Number(kMaxSlot) + u" предметов не бывает, он не будет создан");
    return;
  }
  items_.push_back({std::u16string(parameter), line_, Position(flow)});
  TellItemName();
  ItemName(ToLower(parameter));
}

// " & " cuts a line before anything reads it, a definition's line too: a body meant to go on
// after it ends there, and the rest runs while the script loads.
void Checker::CutBody(const Cut& cut, std::u16string_view keyword) {
  if (cut.separator != u'&' || cut.last ||
      !HasFlag(cut.list.statements[cut.index + 1].code, kRunsInBody))
    return;
  Warn(FindingKind::Separator,
       u"« & » режет и строку с " + std::u16string(keyword) +
           u": тело функции кончается перед ним, а " + Quote(cut.after) +
           u" выполнится при загрузке; в теле функции команды разделяет « | »");
}

std::optional<Descent> Checker::Function(const Cut& cut, std::u16string_view keyword,
                                         std::u16string_view parameter, int kind, Flow& flow) {
  const std::optional<std::int16_t> mode = flow.def.DefMode();
  if (kind != 0 && mode == kDefRoom) {
    Warn(FindingKind::Placement,
         std::u16string(keyword) +
             u" при описании комнаты: такие функции бывают только у предметов, функция не "
             u"добавится");
    return std::nullopt;
  }
  if (kind != 0 && mode == kDefNothing) {
    Warn(FindingKind::Placement,
         std::u16string(keyword) +
             u" вне описания предмета не добавит функцию, а сменит вид последней функции "
             u"предмета с номером DefIndex; поставьте перед ней item");
    return std::nullopt;
  }
  if (kind == 0 && mode == kDefNothing) {
    Warn(FindingKind::Placement,
         u"+func вне описания комнаты или предмета ничего не добавит: поставьте перед ней room "
         u"или item");
    return std::nullopt;
  }
  const std::optional<CommaOperands> namesAndBody = SplitAtFirstComma(parameter);
  if (!namesAndBody) {
    Warn(FindingKind::Parameter,
         std::u16string(keyword) +
             u": нет запятой между именами и телом функции, функция не добавится");
    return std::nullopt;
  }
  const std::u16string_view names = namesAndBody->before;
  FunctionOwner owner = FunctionOwner::Unknown;
  if (mode == kDefRoom) owner = FunctionOwner::Room;
  if (mode == kDefItem) owner = FunctionOwner::Item;
  if (!flow.owner.empty()) {
    const int count = ++functionCounts_[flow.owner];
    if (!TableHasRoom(count - 1, Table::OwnerFunctions)) {
      Warn(FindingKind::Limit,
           u"функция " + Quote(names) + u" — " + Number(count) +
               (flow.owner[0] == u'r' ? u"-я у этой комнаты" : u"-я у этого предмета") +
               u": больше " + Number(kMaxFuncSlot) + u" функций не бывает, она не сохранится");
      return std::nullopt;
    }
  }
  CutBody(cut, keyword);
  if (owner == FunctionOwner::Room && !flow.owner.empty()) KeepRoomFunction(flow.owner, names);
  Names(names, owner, flow.owner, kind);
  return Descent{namesAndBody->after, nullptr};
}

// A name the player types lower-cased: matching compares the line as typed, capitals too.
void Checker::NameCapitals(std::u16string_view name) {
  if (!HasCapital(name)) return;
  Warn(FindingKind::Capital, u"имя функции " + Quote(name) +
                                 u" с заглавной буквы: игроки набирают строчными, и строка " +
                                 Quote(ToLower(name)) + u" функцию не вызовет");
}

// What a name asks of the player who types it.
void Checker::NameWords(std::u16string_view name, std::u16string_view typed, bool global) {
  Warn(FindingKind::Yo, u"в имени " + Quote(name) +
                            u" есть «ё»: многие игроки набирают «е», и строка " + Quote(typed) +
                            u" функцию не вызовет; " +
                            (global ? u"добавьте ещё одну globalfunc с именем " + Quote(typed)
                                    : u"добавьте второе имя через «;»: " + std::u16string(name) +
                                          u";" + std::u16string(typed)));
}

void Checker::KeepRoomFunction(const std::u16string& ownerKey, std::u16string_view names) {
  talewisp::Room& room = roomFunctions_[ownerKey];
  const int f = ++room.FuncCount;
  const FunctionNames cut = CutFunctionNames(names);
  for (int k = 0; k < cut.kept; ++k) room.FuncNames[f][k] = cut.slots[static_cast<std::size_t>(k)];
}

void Checker::Names(std::u16string_view names, FunctionOwner owner, const std::u16string& ownerKey,
                    int kind) {
  const FunctionNames cut = CutFunctionNames(names);
  const long count = cut.written;
  if (count > kFuncNameSlots) {
    Warn(FindingKind::Limit,
         u"у функции " + Number(count) + u" имён, а можно не больше " + Number(kFuncNameSlots) +
             u": игра покажет ошибку и оставит только первые " + Number(kFuncNameSlots));
  }
  std::set<std::u16string> seen;
  for (int slot = 0; slot < cut.kept; ++slot) {
    const std::u16string name(cut.slots[static_cast<std::size_t>(slot)]);
    if (!name.empty() && seen.insert(name).second) {
      functionNames_.push_back({name, line_, owner, slot});
      result_.functionNames.push_back({line_ + 1, owner, name, ownerKey});
      NameCapitals(name);
      if (name.size() == 1 && name != u"#" &&
          !(owner == FunctionOwner::Room && IsDirectionLetter(name))) {
        Warn(FindingKind::OneLetter, u"имя функции " + Quote(name) + kOneLetter);
      }
      if (!ownerKey.empty()) {
        auto& known = ownedNames_[ownerKey];
        const auto found = known.find(name);
        // A carried-only and a here-only function may share a name: they never both run.
        if (found != known.end() && found->second.kind + kind != 3) {
          Warn(FindingKind::Duplicate,
               u"имя " + Quote(name) + u" уже есть у другой функции " +
                   (ownerKey[0] == u'r' ? u"этой комнаты" : u"этого предмета") + u" (строка " +
                   Number(found->second.line + 1) + u"): сработает последняя из них");
        }
        known[name] = {line_, kind};
      }
    }
  }
  // A name with «ё» is told only when no other name of the function is its form with «е».
  // Names past the kept slots are dropped by the game, and told as such already.
  for (int slot = 0; slot < cut.kept; ++slot) {
    const std::u16string_view name = cut.slots[static_cast<std::size_t>(slot)];
    const std::optional<std::u16string> typed = TypedWithE(name);
    // A name of one letter is told as such already.
    if (!typed || name.size() <= 1 || seen.contains(*typed)) continue;
    // A room's exit named after the movement word is reached by that word as the console
    // spells it, but a player who types it with «е» types no movement word at all.
    if (owner == FunctionOwner::Room && name == u"вперёд")
      Warn(FindingKind::Yo, u"выход " + Quote(name) + u": многие игроки набирают " + Quote(*typed) +
                                u", а такого слова направления игра не знает, и строка " +
                                Quote(*typed) +
                                u" на выход не поведёт; добавьте второе имя через «;»: " +
                                std::u16string(name) + u";" + *typed);
    else
      NameWords(name, *typed, false);
  }
}

std::optional<Descent> Checker::GlobalFunction(const Cut& cut, std::u16string_view parameter) {
  const std::optional<CommaOperands> nameAndBody = SplitAtFirstComma(parameter);
  if (!nameAndBody) {
    Warn(FindingKind::Parameter,
         u"globalfunc: нет запятой между именем и телом функции, функция не добавится");
    return std::nullopt;
  }
  const std::u16string name(nameAndBody->before);
  if (!TableHasRoom(globalCount_++, Table::GlobalFunctions)) {
    Warn(FindingKind::Limit, u"глобальная функция " + Quote(name) + u" — " + Number(globalCount_) +
                                 u"-я: больше " + Number(kMaxGlobalSlot) +
                                 u" глобальных функций не бывает, она не сохранится");
    return std::nullopt;
  }
  if (const auto found = globalNames_.find(name); found != globalNames_.end()) {
    Warn(FindingKind::Duplicate, u"глобальная функция " + Quote(name) + u" уже есть (строка " +
                                     Number(found->second + 1) + u"): сработает последняя из них");
  }
  globalNames_[name] = line_;
  CutBody(cut, u"globalfunc");
  if (name.find(u';') != std::u16string::npos) {
    Warn(FindingKind::Parameter,
         u"у глобальной функции одно имя: «;» в " + Quote(name) +
             u" — часть имени, и строка игрока должна начинаться с него целиком; для второго "
             u"имени напишите ещё одну globalfunc");
  }
  if (!name.empty()) {
    functionNames_.push_back({name, line_, FunctionOwner::Global, 0});
    result_.functionNames.push_back({line_ + 1, FunctionOwner::Global, name, u"g"});
    NameCapitals(name);
    if (name.size() == 1) Warn(FindingKind::OneLetter, u"имя функции " + Quote(name) + kOneLetter);
    if (TypedWithE(name)) globalsWithYo_.emplace_back(name, line_);
  }
  return Descent{nameAndBody->after, nullptr};
}

// A global function has one name: a player who types it with «е» reaches another global
// function of that name, if the script has one.
void Checker::TellGlobalNamesWithYo() {
  for (const auto& [name, line] : globalsWithYo_) {
    const std::u16string typed = *TypedWithE(name);  // kept for its «ё»
    if (globalNames_.contains(typed)) continue;
    line_ = line;
    NameWords(name, typed, true);
  }
}

}  // namespace talewisp::checking
