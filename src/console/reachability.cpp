/*
 * Finds names of functions that a typed line does not reach because another function answers it.
 * For each name tried, Search places the player where the owner is present, sets the name as the
 * input line, asks ChooseFunction and compares the answer with the function the name came from; a
 * difference becomes a Finding at the line of the definition. All tries share one world and
 * overwrite its current room, inventory, items and input line. Where the items lay is therefore
 * noted in the constructor, before the first try.
 */
#include "console/reachability.h"

#include <array>
#include <string>
#include <unordered_map>

#include "console/matching.h"
#include "game/command_words.h"
#include "script/operands.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

using Level = FunctionChoice::Level;

// The definition lines of the functions, by their owner and a name.
class DefinitionLines {
 public:
  explicit DefinitionLines(const std::vector<DefinedName>& names) {
    // try_emplace keeps the first line given for a key, so a name defined twice by one owner is
    // found at its earlier entry in `names`.
    for (const DefinedName& n : names) lines_.try_emplace(Key(n.ownerKey, n.name), n.line);
  }
  // 0 when the checker did not see it defined in the load.
  int Find(std::u16string_view ownerKey, std::u16string_view name) const {
    const auto found = lines_.find(Key(ownerKey, name));
    return found == lines_.end() ? 0 : found->second;
  }

 private:
  static std::u16string Key(std::u16string_view ownerKey, std::u16string_view name) {
    // The line feed keeps owner and name apart: without it, owner "r1" with name "2x" and owner
    // "r12" with name "x" would share a key.
    return std::u16string(ownerKey) + u'\n' + std::u16string(name);
  }
  std::unordered_map<std::u16string, int> lines_;
};

std::u16string Quote(std::u16string_view text) { return u"«" + std::u16string(text) + u"»"; }

class Search {
 public:
  Search(Game& g, const std::vector<DefinedName>& names) : g_(g), w_(g.world), lines_(names) {
    // Must run before Place empties any room. Rooms are visited from the highest down, so the
    // lowest one is written last: an item in rooms 3 and 7 gets 3. An item in no room keeps 0.
    for (int i = 0; i <= kMaxSlot; ++i)
      for (int r = kMaxSlot; r >= 1; --r)
        if (w_.Rooms[r].ItemHere[i] == kTrue) lies_[i] = r;
  }

  void Globals() {
    for (int i = 0; i <= kMaxGlobalSlot; ++i) {
      const std::u16string& name = w_.GFuncNames[i];
      if (name.empty()) continue;
      Place(0, 0, false);
      Try(name, {Level::Global, 0, i}, lines_.Find(u"g", name));
    }
  }

  void Rooms() {
    for (int r = 1; r <= kMaxSlot; ++r) {
      const Room& room = w_.Rooms[r];
      for (int j = 0; j <= kMaxFuncSlot; ++j) {
        for (const std::u16string& name : room.FuncNames[j]) {
          // Choose passes over the direction letters too, so such a name could not be its own
          // answer here.
          if (name.empty() || IsDirectionLetter(name)) continue;
          Place(r, 0, false);
          Try(name, {Level::Room, r, j}, lines_.Find(u"r" + room.Id, name));
        }
      }
    }
  }

  void Items() {
    for (int i = 1; i <= kMaxSlot; ++i) {
      const Item& item = w_.Items[i];
      for (int j = 0; j <= kMaxFuncSlot; ++j) {
        for (const std::u16string& name : item.FuncNames[j]) {
          if (name.empty()) continue;
          const std::u16string typed = ExpandItemName(name, item.Name);
          if (typed.empty()) continue;
          // An item that lay nowhere is tried in room 0. Only a function of the Carried kind needs
          // the item in the inventory; MatchItems accepts the other kinds for an item in the room.
          Place(lies_[i], i, item.FuncType[j] == FuncKind::Carried);
          // The definition is looked up by the name as written, "#" included, while the line tried
          // has the item's name in its place.
          Try(typed, {Level::Item, i, j}, lines_.Find(u"i" + PlainNumberText(i), name));
        }
      }
    }
  }

  std::vector<Finding> findings;

 private:
  // The player in room `room` with item `item` alone there, or carried; no other item near.
  void Place(int room, int item, bool carried) {
    // Clearing this one room is enough, since MatchItems looks at the items of the current room
    // and the inventory only.
    w_.CurRoom = static_cast<std::int16_t>(room);
    w_.Inventory.fill(kFalse);
    w_.Rooms[room].ItemHere.fill(kFalse);
    if (item == 0) return;
    if (carried)
      w_.Inventory[item] = kTrue;
    else
      w_.Rooms[room].ItemHere[item] = kTrue;
  }

  // Suppose global slot 2 is "открыть дверь" and slot 5 is "открыть", both with bodies. The line
  // "открыть дверь" begins with both names, Choose keeps the higher slot, and the finding goes to
  // the definition line of slot 2.
  void Try(const std::u16string& typed, FunctionChoice own, int line) {
    w_.InputLine = typed;
    const FunctionChoice answer = ChooseFunction(g_);
    // Without an answer the line gets a refusal, so no other function hides this one; without a
    // line there is nowhere to point the finding.
    if (answer.level == Level::None || line == 0) return;
    if (answer.level == own.level && answer.owner == own.owner && answer.function == own.function)
      return;
    const auto [name, answerLine, why] = Describe(answer, own);
    // Two functions of one name are told as such already.
    if (name.empty() || name == typed) return;
    findings.push_back(
        {line,
         u"функция не вызовется строкой " + Quote(typed) + u": игрок получит ответ " + Quote(name) +
             (answerLine > 0 ? u" (строка " + PlainNumberText(answerLine) + u")" : u"") + u", " +
             why,
         FindingKind::Unreachable});
  }

  struct Answering {
    std::u16string name;  // the name of the answering function that the line begins with
    int line;
    std::u16string why;
  };

  // ChooseFunction tells the slot but not which of its names matched, so the names are gone
  // through again. The first one that the line begins with is reported. `own` only selects the
  // explanation: a rule within one level, or one level being asked before another.
  Answering Describe(FunctionChoice answer, FunctionChoice own) const {
    const std::u16string_view typed = w_.InputLine;
    if (answer.level == Level::Global) {
      const std::u16string& name = w_.GFuncNames[answer.function];
      return {name, lines_.Find(u"g", name),
              own.level == Level::Global
                  ? u"из подходящих глобальных функций срабатывает описанная последней, а не "
                    u"с самым длинным именем"
                  : u"глобальные функции проверяются раньше функций комнат и предметов"};
    }
    if (answer.level == Level::Room) {
      const Room& room = w_.Rooms[answer.owner];
      for (const std::u16string& name : room.FuncNames[answer.function]) {
        if (name.empty() || !typed.starts_with(name) || IsDirectionLetter(name)) continue;
        return {name, lines_.Find(u"r" + room.Id, name),
                own.level == Level::Room
                    ? u"из подходящих имён функций комнаты срабатывает последнее описанное, а "
                      u"не самое длинное"
                    : u"функции комнаты проверяются раньше функций предметов"};
      }
      // An empty name makes Try drop the finding.
      return {};
    }
    const Item& item = w_.Items[answer.owner];
    for (const std::u16string& name : item.FuncNames[answer.function]) {
      if (name.empty()) continue;
      const std::u16string expanded = ExpandItemName(name, item.Name);
      if (!typed.starts_with(expanded)) continue;
      return {expanded, lines_.Find(u"i" + PlainNumberText(answer.owner), name),
              u"из подходящих имён функций предмета срабатывает последнее описанное, а не "
              u"самое длинное"};
    }
    return {};
  }

  Game& g_;
  World& w_;
  DefinitionLines lines_;
  std::array<int, kMaxSlot + 1> lies_{};  // the room the load put each item in, if any
};

}  // namespace

std::vector<Finding> HiddenFunctions(Game& g, const std::vector<DefinedName>& names) {
  Search search(g, names);
  search.Globals();
  search.Rooms();
  search.Items();
  // A member of a local object is not moved by a plain return, hence the explicit move.
  return std::move(search.findings);
}

}  // namespace talewisp
