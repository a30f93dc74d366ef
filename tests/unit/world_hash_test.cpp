// The world's hash: equal for worlds no statement tells apart, different for any change a
// statement can see.
#include "game/world_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness.h"

namespace talewisp::testing {
namespace {

// Two switches whose variables the `if` that reads them makes, in the order they are typed.
const std::initializer_list<std::u16string_view> kSwitches = {
    u"room зал",
    u"+text Зал.",
    u"done",
    u"globalfunc а,if а=0 then set а=1 else set а=0",
    u"globalfunc б,if б=0 then set б=1 else set б=0",
    u"setroom зал",
    u"wait",
};

TEST(WorldHash, VariablesMadeInAnotherOrderAreTheSameWorld) {
  Harness first;
  first.Load(kSwitches);
  first.Type(u"а");
  first.Type(u"б");
  Harness second;
  second.Load(kSwitches);
  second.Type(u"б");
  second.Type(u"а");
  ASSERT_EQ(first.world().VarCount, 2);
  ASSERT_NE(first.world().Vars[1].Name, second.world().Vars[1].Name);  // made in another order
  EXPECT_EQ(HashWorld(first.world()), HashWorld(second.world()));
  second.Type(u"а");  // one switch off again: another world
  EXPECT_NE(HashWorld(first.world()), HashWorld(second.world()));
}

TEST(WorldHash, EveryChangeAStatementCanSeeChangesIt) {
  Harness h;
  h.Load(kSwitches);
  h.Type(u"а");
  const World base = h.world();
  const WorldHash before = HashWorld(base);
  EXPECT_EQ(HashWorld(World(base)), before);  // a copy is the same world
  const std::initializer_list<std::pair<const char*, std::function<void(World&)>>> changes = {
      {"a room's text", [](World& w) { w.Rooms[1].Text += u"!"; }},
      {"an item laid in a room", [](World& w) { w.Rooms[1].ItemHere[3] = kTrue; }},
      {"a room's function", [](World& w) { w.Rooms[1].FuncNames[2][0] = u"с"; }},
      {"an item's name", [](World& w) { w.Items[2].Name = u"ключ"; }},
      {"a variable's value", [](World& w) { w.Vars[1].Value = 7; }},
      {"a variable's name", [](World& w) { w.Vars[1].Name = u"в"; }},
      {"an unnamed slot's value", [](World& w) { w.Vars[50].Value = 5; }},
      {"a global function's body", [](World& w) { w.GFuncBodies[1] += u" "; }},
      {"the inventory", [](World& w) { w.Inventory[4] = kTrue; }},
      {"the room the player is in", [](World& w) { w.CurRoom = 0; }},
      {"death", [](World& w) { w.Dead = kTrue; }},
      {"the line the game stands at", [](World& w) { w.CurLine += 1; }},
      {"the look word", [](World& w) { w.LookWord = u"смотреть"; }},
  };
  for (const auto& [what, change] : changes) {
    World w = base;
    change(w);
    EXPECT_NE(HashWorld(w), before) << what;
  }
  // Unnamed slots keep their place: a value moved from one to another is another world.
  World moved = base;
  moved.Vars[60].Value = 5;
  World other = base;
  other.Vars[61].Value = 5;
  EXPECT_NE(HashWorld(moved), HashWorld(other));
  // The typed line and its words are replaced before the next command reads them.
  World typed = base;
  typed.InputLine = u"что-то";
  typed.Words[1] = u"что-то";
  typed.WordCount = 1;
  EXPECT_EQ(HashWorld(typed), before);
}

// What the explorer does after a command: the parts of the slots the command touched are taken
// out of the whole and their new parts put in, which gives the hash of the world after it.
TEST(WorldHash, TheWholeIsUpdatedByItsTouchedPartsAndReadsAsHex) {
  Harness h;
  h.Load(kSwitches);
  h.Type(u"а");
  const World before = h.world();
  h.Type(u"б");  // makes the second variable
  const World& after = h.world();
  ASSERT_EQ(after.VarCount, 2);
  WorldHash sum = HashWorld(before);
  sum -= HashScalars(before);
  sum += HashScalars(after);
  sum -= HashVariableSlot(before.Vars[2], 2);
  sum += HashVariableSlot(after.Vars[2], 2);
  EXPECT_NE(sum, HashWorld(before));
  EXPECT_EQ(sum, HashWorld(after));
  const std::string text = WorldHashText(sum);
  ASSERT_EQ(text.size(), 32U);
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(WorldHashText({0x1, 0xab}), "000000000000000100000000000000ab");
}

}  // namespace
}  // namespace talewisp::testing
