#include "script/conditions.h"

#include <array>
#include <string>

#include "script/messages.h"
#include "script/scanning.h"
#include "script/sequences.h"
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

// Position of `what` in `text` at or after `from`, 0-based; npos when absent.
std::size_t Find(std::u16string_view text, std::u16string_view what, std::size_t from = 0) {
  return text.find(what, from);
}

std::u16string_view From(std::u16string_view text, std::size_t pos) {
  return pos < text.size() ? text.substr(pos) : std::u16string_view{};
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

// "$name=room": the player is in the room whose Id is the right side. The right side keeps
// the blank that separates the condition from "then"; when no Id holds that blank, the
// room is looked up without it.
bool TestRoom(const World& w, std::u16string_view roomId) {
  std::optional<int> slot = LastSlotWithId(w.Rooms, roomId);
  if (!slot && roomId.ends_with(u' ')) {
    slot = LastSlotWithId(w.Rooms, roomId.substr(0, roomId.size() - 1));
  }
  return slot && *slot == w.CurRoom;
}

}  // namespace

// The first operator, in this order, that stands at the second character or later. The
// sides are cut at its first occurrence, which may be the first character.
std::optional<Condition> ParseCondition(std::u16string_view condition) {
  struct Candidate {
    std::u16string_view text;
    Op op;
  };
  constexpr std::array<Candidate, 5> kOperators = {{{u"<>", Op::Differs},
                                                    {u"><", Op::Differs},
                                                    {u"=", Op::Equals},
                                                    {u">", Op::Greater},
                                                    {u"<", Op::Less}}};
  for (const Candidate& c : kOperators) {
    if (Find(condition, c.text, 1) == std::u16string_view::npos) continue;
    const std::size_t at = Find(condition, c.text);
    return Condition{c.op, condition.substr(0, at), From(condition, at + c.text.size())};
  }
  return std::nullopt;
}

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

// The branch that an `if` runs: empty when none runs. Kept out of line so that its frame
// is gone while the branch runs, which keeps deep nesting within a small stack.
// The searches count what they read: the parameter runs to the end of the text that holds
// it, so an `if` nested in a branch searches the tail of its outer one, and the memo of
// "else" answers that without reading the tail again.
[[gnu::noinline]] std::u16string_view ChooseBranch(Game& g, std::u16string_view parameter) {
  const std::size_t t = CountedFind(g, parameter, u"then");
  if (t == std::u16string_view::npos) {
    ReportMalformed(g, u"Ошибка: в условии нет слова then!", u"if", parameter);
    return {};
  }
  const std::u16string_view condition = parameter.substr(0, t);
  std::u16string_view thenPart = From(parameter, t + 5);
  std::u16string_view elsePart;
  const std::size_t e = CountedFind(g, parameter, u"else", &g.scans[kScanElse]);
  if (e != std::u16string_view::npos) {
    elsePart = From(parameter, e + 5);
    // The first "else" of the then-part is the first of the whole when it lies there.
    const std::size_t k = e >= t + 5 ? e - (t + 5) : CountedFind(g, thenPart, u"else");
    if (k == std::u16string_view::npos) {  // "else" only before "then"
      ReportMalformed(g, u"Ошибка: слово else стоит раньше then!", u"if", parameter);
      return {};
    }
    thenPart = thenPart.substr(0, k == 0 ? 0 : k - 1);  // "then else ...": empty then-part
  }

  if (g.stopping) return {};
  const auto parsed = ParseCondition(condition);
  if (!parsed) return {};  // no operator: the statement does nothing
  Condition c = *parsed;
  bool itemCondition = false;
  bool roomCondition = false;
  if (c.left.starts_with(u'#')) {
    c.left.remove_prefix(1);
    itemCondition = true;
  }
  if (c.left.starts_with(u'$')) {
    c.left.remove_prefix(1);
    roomCondition = true;
    itemCondition = false;
  }

  bool holds = false;
  if (itemCondition) {
    holds = TestItem(g, c, parameter);
  } else {
    const auto slot = FindOrCreateVariable(g, c.left, 0);
    const double value = slot ? g.world.Vars[*slot].Value : 0;
    if (roomCondition && c.op == Op::Equals)
      holds = TestRoom(g.world, c.right);
    else
      holds = Compare(c.op, value, ReadNumber(c.right));
  }
  return holds ? thenPart : elsePart;
}

}  // namespace

void DoIf(Game& g, std::u16string_view parameter) { RunIfBranch(g, ChooseBranch(g, parameter)); }

}  // namespace talewisp
