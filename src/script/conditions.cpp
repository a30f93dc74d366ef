#include "script/conditions.h"

#include <array>
#include <string>

#include "script/language_rules.h"
#include "script/messages.h"
#include "script/run_stack.h"
#include "script/scanning.h"
#include "text/numbers.h"
#include "world/slots.h"

namespace talewisp {
namespace {

// The variable's slot, created with `value` when missing; nothing when all slots are taken.
std::optional<int> FindOrCreateVariable(Game& g, std::u16string_view name, std::int16_t value) {
  World& w = g.world;
  if (const auto slot = FindVariable(w, name)) return slot;
  if (w.VarCount >= kMaxSlot) {
    ReportTableFull(g, u"Нельзя создать больше 100 переменных!", u"Переменная: ", name);
    return std::nullopt;
  }
  ++w.VarCount;
  w.Vars[w.VarCount] = Variable{std::u16string(name), value};
  return w.VarCount;
}

bool Compare(Op op, double value, double n) {
  switch (op) {
    case Op::Equals: return value == n;
    case Op::Differs: return value != n;
    case Op::Greater: return value > n;
    case Op::Less: return value < n;
  }
  return false;
}

// Item conditions test whether the player carries the item. "=" with a number above 0
// asks "carried", with 0 or less "not carried"; "<>" asks the opposite of "="; ">" and
// "<" compare the carried state, 1 or 0, with the number.
bool TestItem(Game& g, const Condition& c, std::u16string_view parameter) {
  const World& w = g.world;
  const std::optional<int> slot = LastSlotWithId(w.Items, c.left);
  if (!slot) {
    ReportMalformed(g, u"Ошибка: в условии назван предмет, которого нет! Он считается не взятым.",
                    u"if", parameter);
  }
  const bool carried = slot && w.Inventory[*slot] == kTrue;
  const double n = ReadNumber(c.right);
  const bool equals = n > 0 ? carried : !carried;
  switch (c.op) {
    case Op::Equals: return equals;
    case Op::Differs: return !equals;
    default: return Compare(c.op, carried ? 1 : 0, n);
  }
}

// "$name=room": the player is in the room the right side names.
bool TestRoom(const World& w, std::u16string_view right) {
  const std::optional<int> slot =
      FindConditionRoom(right, [&](std::u16string_view id) { return LastSlotWithId(w.Rooms, id); });
  return slot && *slot == w.CurRoom;
}

}  // namespace

std::optional<int> FindVariable(const World& w, std::u16string_view name) {
  return LastSlotWith(w.Vars, &Variable::Name, name);
}

void DoSet(Game& g, std::u16string_view parameter) {
  const std::size_t eq = parameter.find(u'=');
  if (eq == std::u16string_view::npos) {
    ReportMalformed(g, u"Ошибка: в команде set нет знака \"=\"!", u"set", parameter);
    return;
  }
  const std::u16string_view name = parameter.substr(0, eq);
  const auto value = ToInt16HalfEven(ReadNumber(parameter.substr(eq + 1)));
  if (!value) {
    ReportMalformed(g, u"Ошибка: значение переменной должно лежать от -32768 до 32767!", u"set",
                    parameter);
    return;
  }
  if (const auto slot = FindOrCreateVariable(g, name, 0)) g.world.Vars[*slot].Value = *value;
}

namespace {

// A search of the `if` parameter, counted as the game reads it. The first time the `if` runs
// it searches (`known` is null); later the split it kept gives the answer, counted the same.
std::size_t Search(Game& g, std::u16string_view text, std::u16string_view what, ScanMemo* memo,
                   const std::size_t* known) {
  if (known == nullptr) return CountedFind(g, text, what, memo);
  CountKnownFind(g, text, what.size(), *known, memo);
  return *known;
}

// Where "then" and "else" stand, searched as the game searches them. The parameter runs to
// the end of the text that holds it, so an `if` nested in a branch searches the tail of its
// outer one, and the memo of "else" answers that without reading the tail again.
IfWords SearchIfWords(Game& g, std::u16string_view parameter, const IfWords* kept) {
  return FindIfWordsWith(
      parameter, [&](std::u16string_view text, std::u16string_view word, IfWord which) {
        switch (which) {
          case IfWord::Then: return Search(g, text, word, nullptr, kept ? &kept->then : nullptr);
          case IfWord::Else:
            return Search(g, text, word, &InterpreterOf(g).scans[kScanElse],
                          kept ? &kept->otherwise : nullptr);
          case IfWord::ElseInThenPart: break;
        }
        return Search(g, text, word, nullptr, kept ? &kept->elseInThenPart : nullptr);
      });
}

// Whether the condition holds.
bool Holds(Game& g, const Condition& c, std::u16string_view parameter) {
  if (c.kind == ConditionKind::Item) return TestItem(g, c, parameter);
  const auto slot = FindOrCreateVariable(g, c.left, 0);
  const double value = slot ? g.world.Vars[*slot].Value : 0;
  if (c.kind == ConditionKind::Room && c.op == Op::Equals) return TestRoom(g.world, c.right);
  return Compare(c.op, value, ReadNumber(c.right));
}

}  // namespace

// Kept out of line so that its frame is gone while the branch runs, which keeps deep nesting
// within a small stack.
[[gnu::noinline]] void RunIf(Game& g, const StatementList& list, std::size_t index) {
  const std::u16string_view parameter = list.statements[index].parameter;
  const ParsedIf* kept = KeptIf(list, index);
  const IfWords words = SearchIfWords(g, parameter, kept ? &kept->words : nullptr);
  const ParsedIf& parsed = kept ? *kept : KeepIf(list, index, MakeParsedIf(list, index, words));
  switch (parsed.parts.fault) {
    case IfParts::Fault::NoThen:
      return ReportMalformed(g, u"Ошибка: в условии нет слова then!", u"if", parameter);
    case IfParts::Fault::ElseBeforeThen:
      return ReportMalformed(g, u"Ошибка: слово else стоит раньше then!", u"if", parameter);
    case IfParts::Fault::None: break;
  }
  if (g.stopping || !parsed.condition) return;  // no operator: the statement does nothing
  const bool holds = Holds(g, *parsed.condition, parameter);
  if (g.observer != nullptr) g.observer->IfDecided(parameter, holds);
  const StatementList& branch = holds ? parsed.thenBranch : parsed.elseBranch;
  if (branch.text.empty()) return;
  StartSequence(g, branch, kScanStar, nullptr);
}

}  // namespace talewisp
