// Resolving the names a script uses once the whole script is read: rooms, items, labels,
// functions and variables. Each table is hashed once, by the name as it is looked up, so
// the cost grows with the definitions plus the uses, not with their product.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "check/checker_parts.h"
#include "check/checker_state.h"
#include "script/language_rules.h"
#include "text/case_fold.h"

namespace talewisp::checking {
namespace {

// The definitions of one Id: the first in line order, and whether one of them runs before a
// use at a given point of the load.
struct Defined {
  std::size_t first = 0;   // index into the definitions
  long earliest = -1;      // the smallest load position; -1 when none runs in the load
  bool elsewhere = false;  // one runs at another time (a function body)
};

using DefinedTable = std::unordered_map<std::u16string, Defined>;

DefinedTable ByKey(const std::vector<Definition>& defs,
                   std::u16string (*key)(std::u16string_view)) {
  DefinedTable table;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const auto [found, added] = table.try_emplace(key(defs[i].id), Defined{i, -1, false});
    Defined& d = found->second;
    if (defs[i].position < 0)
      d.elsewhere = true;
    else if (d.earliest < 0 || defs[i].position < d.earliest)
      d.earliest = defs[i].position;
  }
  return table;
}

std::u16string AsWritten(std::u16string_view id) { return std::u16string(id); }
std::u16string Lowered(std::u16string_view id) { return ToLower(id); }
std::u16string Trimmed(std::u16string_view id) { return Trim(id); }
std::u16string Loose(std::u16string_view id) { return ToLower(Trim(id)); }

// The first entry of a table keyed by `key`, for the hint that a near name exists.
template <typename Entries, typename Key>
std::unordered_map<std::u16string, std::size_t> FirstBy(const Entries& entries, Key key) {
  std::unordered_map<std::u16string, std::size_t> table;
  for (std::size_t i = 0; i < entries.size(); ++i) table.try_emplace(key(entries[i]), i);
  return table;
}

}  // namespace

void Checker::Resolve() {
  ResolveUses(roomUses_, rooms_, u"комната", u"room");
  ResolveUses(itemUses_, items_, u"предмет", u"item");
  ResolveGotos();
  ResolveRuns();
  ResolveVariables();
  TellGlobalNamesWithYo();
}

void Checker::ResolveUses(const std::vector<Use>& uses, const std::vector<Definition>& defs,
                          std::u16string_view what, std::u16string_view defining) {
  const bool feminine = what == u"комната";
  const DefinedTable exact = ByKey(defs, AsWritten);
  DefinedTable lowered, trimmed;  // built when a use needs them
  for (const Use& use : uses) {
    line_ = use.line;
    // A room condition may find its room by two Ids, any other use by its Id alone; a finding
    // names the one without the blank before "then".
    const ConditionRoomIds ids =
        use.roomCondition ? ConditionRoomIdsOf(use.id) : ConditionRoomIds{use.id, std::nullopt};
    const std::u16string id(ids.Shown());
    if (id.empty()) {
      Warn(FindingKind::Reference,
           std::u16string(feminine ? u"не названа комната" : u"не назван предмет") +
               u": у команды нет параметра");
      continue;
    }
    const Defined* earliest = nullptr;
    bool earlier = false;
    const auto consider = [&](const DefinedTable& table, const std::u16string& key) {
      const auto found = table.find(key);
      if (found == table.end()) return;
      const Defined& d = found->second;
      if (d.elsewhere || use.position < 0 || (d.earliest >= 0 && d.earliest < use.position))
        earlier = true;
      if (!earliest || d.first < earliest->first) earliest = &d;
    };
    consider(exact, use.id);
    if (use.anyCase) {
      if (lowered.empty()) lowered = ByKey(defs, Lowered);
      consider(lowered, ToLower(use.id));
    }
    // Either Id counts: the game takes the first that a room has when the condition runs.
    if (ids.withoutBlank) consider(exact, std::u16string(*ids.withoutBlank));
    if (earlier) continue;
    if (earliest) {
      Warn(FindingKind::Reference, std::u16string(what) + u" " + Quote(id) +
                                       u" создаётся только ниже (строка " +
                                       Number(defs[earliest->first].line + 1) + u"): здесь " +
                                       (feminine ? u"её" : u"его") + u" ещё нет");
      continue;
    }
    std::u16string text = std::u16string(what) + u" " + Quote(id) +
                          (feminine ? u" нигде не определена" : u" нигде не определён") +
                          u" (нет строки " + std::u16string(defining) + u" " + Shown(id) + u")";
    if (lowered.empty()) lowered = ByKey(defs, Lowered);
    if (trimmed.empty()) trimmed = ByKey(defs, Trimmed);
    const auto a = lowered.find(ToLower(id));
    const auto b = trimmed.find(Trim(id));
    std::size_t near = defs.size();
    if (a != lowered.end()) near = a->second.first;
    if (b != trimmed.end()) near = std::min(near, b->second.first);
    if (near < defs.size()) {
      text += u"; есть " + Quote(defs[near].id) + u" (строка " + Number(defs[near].line + 1) +
              u"), а заглавные и строчные буквы и пробелы различаются";
    }
    Warn(FindingKind::Reference, std::move(text));
  }
}

void Checker::ResolveGotos() {
  std::unordered_map<std::u16string, std::size_t> nearLabels;  // built at the first miss
  bool nearLabelsBuilt = false;
  for (const auto& [label, line] : gotos_) {
    if (LabelSlot(labels_, label)) continue;
    line_ = line;
    std::u16string text = u"goto: нет строки-метки " + Quote(label + u":");
    if (!nearLabelsBuilt) {
      nearLabelsBuilt = true;
      for (std::size_t i = lines_.size(); i-- > 0;) {
        std::u16string candidate = Trim(lines_[i]);
        if (!candidate.ends_with(u':')) continue;
        candidate.pop_back();
        nearLabels[Loose(candidate)] = i;  // the first line wins
      }
    }
    if (const auto found = nearLabels.find(Loose(label)); found != nearLabels.end()) {
      const std::size_t i = found->second;
      text += u"; есть " + Quote(lines_[i]) + u" (строка " + Number(static_cast<long long>(i) + 1) +
              u"), но метка должна совпадать без лишних пробелов";
    }
    Warn(FindingKind::Label, std::move(text));
  }
}

void Checker::ResolveRuns() {
  struct Named {
    bool runnable = false;  // a room function has it among its first three names
    const FunctionName* first = nullptr;
  };
  std::unordered_map<std::u16string, Named> named;
  for (const FunctionName& f : functionNames_) {
    Named& n = named[f.name];
    const bool room = f.owner == FunctionOwner::Room || f.owner == FunctionOwner::Unknown;
    if (room && RunReachesNameSlot(f.slot)) n.runnable = true;
    if (!n.first) n.first = &f;
  }
  // A function slot that `run` finds as the game does; an empty name finds a function whose
  // first three names leave one empty, when no later slot has an empty one, unused ones too.
  const auto someRoomRuns = [this](const std::u16string& name) {
    for (const auto& [key, room] : roomFunctions_) {
      const int slot = RunTargetSlot(room, name);
      if (slot >= 1 && slot <= room.FuncCount) return true;
    }
    return false;
  };
  for (const auto& [name, line] : runs_) {
    const auto found = named.find(name);
    if (found != named.end() && found->second.runnable) continue;
    if (someRoomRuns(name)) continue;
    line_ = line;
    std::u16string text =
        u"run: ни у одной комнаты нет функции, у которой одно из первых трёх имён " + Quote(name);
    if (found != named.end()) {
      const FunctionName& elsewhere = *found->second.first;
      text += u"; имя есть в строке " + Number(elsewhere.line + 1) +
              (elsewhere.owner == FunctionOwner::Room
                   ? u", но run ищет только среди первых трёх имён функции"
                   : u", но run ищет только функции комнаты, где стоит игрок");
    }
    Warn(FindingKind::Reference, std::move(text));
  }
  // While a room is defined -func withdraws a name of the rooms' functions; while an item is,
  // the first name of an item's function.
  std::unordered_set<std::u16string> roomNames, itemFirstNames;
  for (const FunctionName& f : functionNames_) {
    const bool unknown = f.owner == FunctionOwner::Unknown;
    if (unknown || f.owner == FunctionOwner::Room) roomNames.insert(f.name);
    if ((unknown || f.owner == FunctionOwner::Item) && f.slot == 0) itemFirstNames.insert(f.name);
  }
  using Mode = DefinitionState::Mode;
  for (const Withdrawal& w : withdrawals_) {
    const bool some = named.contains(w.name);
    if (w.mode == Mode::Room   ? roomNames.contains(w.name)
        : w.mode == Mode::Item ? itemFirstNames.contains(w.name)
                               : some)
      continue;
    line_ = w.line;
    std::u16string text;
    if (w.mode == Mode::Item && some)
      text = u"-func: ни у одной функции предмета нет первого имени " + Quote(w.name) +
             u"; при описании предмета -func снимает только первое имя функции предмета";
    else if (w.mode == Mode::Room && some)
      text = u"-func: ни у одной функции комнаты нет имени " + Quote(w.name) +
             u"; при описании комнаты -func снимает только имена функций комнат";
    else
      text = u"-func: ни у одной функции нет имени " + Quote(w.name);
    Warn(FindingKind::Reference, std::move(text));
  }
  // `room мост | -func з` closes «з» in every room that has it, not only at the bridge.
  for (const RoomWithdrawal& w : roomWithdrawals_) {
    std::u16string others;
    for (const auto& [room, names] : ownedNames_) {
      if (room == w.room || room.empty() || room[0] != u'r') continue;
      const auto found = names.find(w.name);
      // At load a withdrawal reaches only the functions defined before it.
      if (found == names.end() || (!w.inBody && found->second.line > w.line)) continue;
      if (!others.empty()) others += u", ";
      others += Quote(room.substr(1)) + u" (строка " + Number(found->second.line + 1) + u")";
    }
    if (others.empty()) continue;
    line_ = w.line;
    Warn(FindingKind::Placement,
         u"-func " + Quote(w.name) + u" после room " + Quote(w.room.substr(1)) +
             u" снимает это имя у всех комнат, а не только у этой: и у " + others +
             u"; если другие пути должны остаться, дайте функциям разные имена");
  }
}

void Checker::ResolveVariables() {
  const std::vector<std::u16string> assigned(assigned_.begin(), assigned_.end());
  const auto near = FirstBy(assigned, Loose);
  std::set<std::u16string> reported;
  for (const auto& [name, line] : tested_) {
    if (assigned_.contains(name) || !reported.insert(name).second) continue;
    line_ = line;
    std::u16string text = u"переменная " + Quote(name) +
                          u" нигде не получает значения командой set: в условии она всегда 0";
    if (const auto found = near.find(Loose(name)); found != near.end()) {
      text += u"; есть " + Quote(assigned[found->second]) +
              u", а заглавные и строчные буквы и пробелы различаются";
    }
    Warn(FindingKind::Variable, std::move(text));
  }
}

}  // namespace talewisp::checking
