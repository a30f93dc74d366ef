// Statements that change the world during play: moving the player and items, withdrawing
// function names, running a room function and ending the game.
#include <string>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// --- changeroom and setroom -----------------------------------------------------------------

TEST(WorldChanges, ChangeroomMovesThePlayerSilentlyAndKeepsTheMode) {
  Harness h;
  // Two items are declared so that DefIndex stands at 2 after "item key". Reading 1 below can then
  // only be hall's number, put there by the move. DefMode stays as the item definition left it.
  h.Load({u"room hall", u"+text Зал.", u"room cave", u"+text Пещера.", u"item a", u"item key",
          u"changeroom hall"});
  const World& w = h.world();
  EXPECT_EQ(w.CurRoom, 1);
  EXPECT_EQ(w.DefIndex, 1);
  EXPECT_EQ(w.DefMode, 20);
  // Hall's text is missing: only the line end that closes every load here is written.
  EXPECT_EQ(h.window.output, u"\r\n");
}

// Ids are compared exactly, so "Hall" misses "hall" just as "nowhere" does. The successful move to
// cave sets both CurRoom and DefIndex to 2, then "item key" sets DefIndex to 1. A failed move must
// write neither value, which leaves the pair at 2 and 1.
TEST(WorldChanges, AnUnknownRoomLeavesThePlayerWhereHeIs) {
  Harness h;
  h.Load({u"room hall", u"room cave", u"changeroom cave", u"item key", u"changeroom Hall",
          u"changeroom nowhere"});
  EXPECT_EQ(h.world().CurRoom, 2);
  EXPECT_EQ(h.world().DefIndex, 1);  // the item's number, untouched
}

TEST(WorldChanges, AnEmptyRoomIdIsTheIdOfSlotZero) {
  Harness h;
  // The player goes to hall first, so CurRoom has to change from 1 to 0. Without that step a
  // statement that did nothing could pass.
  h.Load({u"room hall", u"changeroom hall", u"changeroom"});
  EXPECT_EQ(h.world().CurRoom, 0);
  EXPECT_EQ(h.world().DefIndex, 0);
}

TEST(WorldChanges, SetroomMovesAndDescribesEvenWhenNoRoomMatches) {
  Harness h;
  h.Load({u"room hall", u"+text Зал.", u"room cave", u"+text Пещера.", u"done", u"setroom cave",
          u"setroom Hall", u"pn end"});
  EXPECT_EQ(h.world().CurRoom, 2);
  EXPECT_EQ(h.world().DefIndex, 2);
  // The second "Пещера." comes from "setroom Hall": no room matches, the player stays in room 2,
  // and that room is described again.
  EXPECT_EQ(h.window.output, u"Пещера.\r\nПещера.\r\nend\r\n\r\n");
}

TEST(WorldChanges, AMoveAimsTheNextMinusItemAtTheRoomEntered) {
  Harness h;
  // The function belongs to room other, number 2, and DefIndex is 2 when it starts. Its first
  // statement moves the player to hall and sets DefIndex to 1, so the "-item" after it clears the
  // key from room 1 and leaves the one in room 2.
  h.Load({u"item key", u"room hall", u"+item key", u"room other", u"+item key",
          u"+func go,changeroom hall | -item key", u"done", u"changeroom other", u"run go"});
  const World& w = h.world();
  EXPECT_EQ(w.CurRoom, 1);
  EXPECT_EQ(w.Rooms[1].ItemHere[1], 0);
  EXPECT_EQ(w.Rooms[2].ItemHere[1], -1);
}

// --- Items: ++item, --item, -item, pickup, deleteitem ---------------------------------------

TEST(WorldChanges, PickupTakesAnItemLyingInThePlayersRoomIgnoringCase) {
  Harness h;
  h.Load({u"item Ключ", u"room hall", u"+item Ключ", u"done", u"changeroom hall", u"pickup КЛЮЧ"});
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], 0);
  EXPECT_EQ(h.world().Inventory[1], -1);  // though it was never made pickable
  EXPECT_EQ(h.window.output, u"\r\n");
}

TEST(WorldChanges, PickupTakesNothingFromAnotherRoom) {
  Harness h;
  // The key lies in room 1 while the player stands in room 2, so neither the room mark nor the
  // inventory may change.
  h.Load({u"item key", u"room hall", u"+item key", u"room cave", u"done", u"changeroom cave",
          u"pickup key"});
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], -1);
  EXPECT_EQ(h.world().Inventory[1], 0);
}

TEST(WorldChanges, PlusPlusItemCarriesAndLeavesTheItemWhereItLies) {
  Harness h;
  // "++item" sets only the inventory mark, so the lamp is carried and still lies in hall. The
  // second spelling matches no item and changes nothing.
  h.Load({u"item lamp", u"room hall", u"+item lamp", u"changeroom hall", u"++item lamp",
          u"++item Lamp"});
  EXPECT_EQ(h.world().Inventory[1], -1);
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], -1);
}

TEST(WorldChanges, MinusMinusItemDropsTheItemNowhere) {
  Harness h;
  h.Load({u"item lamp", u"room hall", u"++item lamp", u"--item Lamp"});
  EXPECT_EQ(h.world().Inventory[1], -1);  // Ids are compared exactly
  // A further Load runs on the same world, so the lamp is still carried when this statement
  // starts.
  h.Load({u"--item lamp"});
  EXPECT_EQ(h.world().Inventory[1], 0);
  for (const Room& r : h.world().Rooms) EXPECT_EQ(r.ItemHere[1], 0);
}

TEST(WorldChanges, MinusItemClearsTheItemFromTheDefIndexRoomOnly) {
  Harness h;
  // No statement here moves the player. The room being defined, b with number 2, is what "-item"
  // works on, so the mark in room a stays, and so does the one in the inventory.
  h.Load(
      {u"item key", u"room a", u"+item key", u"room b", u"+item key", u"++item key", u"-item key"});
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], -1);
  EXPECT_EQ(h.world().Rooms[2].ItemHere[1], 0);
  EXPECT_EQ(h.world().Inventory[1], -1);
}

// Both items have the Id "key" and take slots 1 and 2. Each statement has to go through all
// matches instead of stopping at the first, so both slots are checked after every step.
TEST(WorldChanges, ItemStatementsActOnEveryItemWithTheId) {
  Harness h;
  h.Load({u"item key", u"item key", u"room hall", u"+item key", u"done", u"changeroom hall"});
  // +item marks only the last; put the first there too.
  h.world().Rooms[1].ItemHere[1] = kTrue;
  h.Load({u"pickup key"});
  EXPECT_EQ(h.world().Inventory[1], -1);
  EXPECT_EQ(h.world().Inventory[2], -1);
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], 0);
  EXPECT_EQ(h.world().Rooms[1].ItemHere[2], 0);
  h.Load({u"--item key"});
  EXPECT_EQ(h.world().Inventory[1], 0);
  EXPECT_EQ(h.world().Inventory[2], 0);
  h.Load({u"++item key"});
  EXPECT_EQ(h.world().Inventory[1], -1);
  EXPECT_EQ(h.world().Inventory[2], -1);
  // The pickup cleared both room marks and "++item" does not set them again, so they are restored
  // by hand before "-item" is tried.
  h.world().Rooms[1].ItemHere[1] = kTrue;
  h.world().Rooms[1].ItemHere[2] = kTrue;
  // "-item" works on the room in DefIndex, so the move on the same line aims it at hall, number 1.
  h.Load({u"changeroom hall & -item key"});
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], 0);
  EXPECT_EQ(h.world().Rooms[1].ItemHere[2], 0);
}

TEST(WorldChanges, DeleteitemClearsTheItemFromTheNamedRoom) {
  Harness h;
  // The player and DefIndex are both at cave when "deleteitem" runs, and a carried lamp exists
  // too. Only the mark in the room named by the statement goes.
  h.Load({u"item lamp", u"room hall", u"+item lamp", u"room cave", u"+item lamp", u"done",
          u"changeroom cave", u"++item lamp", u"deleteitem hall,lamp"});
  const World& w = h.world();
  EXPECT_EQ(w.Rooms[1].ItemHere[1], 0);
  EXPECT_EQ(w.Rooms[2].ItemHere[1], -1);
  EXPECT_EQ(w.Inventory[1], -1);
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(WorldChanges, DeleteitemFallsBackToSlotZero) {
  Harness h;
  // "room" with an empty Id selects room slot 0; "+item nothing" marks item slot 0.
  h.Load({u"item lamp", u"room", u"+item lamp", u"room hall", u"+item nothing",
          u"deleteitem nowhere,lamp", u"deleteitem hall,nothing"});
  // The unknown room becomes slot 0 while lamp is found as item 1. The next check is the reverse:
  // hall is found as room 1 and the unknown item becomes slot 0.
  EXPECT_EQ(h.world().Rooms[0].ItemHere[1], 0);
  EXPECT_EQ(h.world().Rooms[1].ItemHere[0], 0);
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(WorldChanges, DeleteitemWithAnEmptyRoomIdFindsTheLastUnusedSlot) {
  Harness h;
  // Slots 0 and 100 both have an empty Id, so both match the empty room name. Marking the two
  // shows which one is chosen: the search ends at the last match, 100, whereas "changeroom" with
  // an empty Id ends at 0.
  h.world().Rooms[100].ItemHere[1] = kTrue;
  h.world().Rooms[0].ItemHere[1] = kTrue;
  h.Load({u"item lamp", u"room hall", u"deleteitem ,lamp"});
  EXPECT_EQ(h.world().Rooms[100].ItemHere[1], 0);
  EXPECT_EQ(h.world().Rooms[0].ItemHere[1], -1);
}

TEST(WorldChanges, DeleteitemWithoutACommaIsReportedAndDoesNothing) {
  Harness h;
  // The marks cover hall with lamp and also the slot 0 places that unknown names fall back to. If
  // the statement went on after the report, one of them would be cleared.
  h.Load({u"item lamp", u"room hall", u"+item lamp", u"room", u"+item lamp", u"+item nothing",
          u"deleteitem hall lamp", u"pn after"});
  ASSERT_EQ(h.window.boxes.size(), 1u);
  const std::u16string& text = h.window.boxes[0].text;
  EXPECT_NE(text.find(u"deleteitem"), std::u16string::npos) << Utf16ToUtf8(text);
  // The line number counts from 1: "deleteitem" is the seventh string loaded.
  EXPECT_NE(text.find(u"Строка файла:  7"), std::u16string::npos) << Utf16ToUtf8(text);
  EXPECT_EQ(h.world().Rooms[0].ItemHere[1], -1);
  EXPECT_EQ(h.world().Rooms[1].ItemHere[1], -1);
  EXPECT_EQ(h.world().Rooms[0].ItemHere[0], -1);
  // The report does not stop the load, and the next statement still prints.
  EXPECT_EQ(h.window.output, u"after\r\n\r\n");
}

// --- -func ----------------------------------------------------------------------------------

TEST(WorldChanges, MinusFuncInRoomModeMarksTheNameInEveryRoom) {
  Harness h;
  h.Load({u"room a", u"+func open;x,pn 1", u"+func Open,pn 2", u"room b", u"+func y;open,pn 3",
          u"-func open"});
  const World& w = h.world();
  // In room mode the name is overwritten in place with a marker. Bodies and counts stay, so no
  // function changes its number. Any of a function's names can match, as "y;open" shows, but
  // "Open" differs in case and is kept.
  EXPECT_EQ(w.Rooms[1].FuncNames[1][0], u"###~");
  EXPECT_EQ(w.Rooms[1].FuncNames[1][1], u"x");
  EXPECT_EQ(w.Rooms[1].FuncNames[2][0], u"Open");
  EXPECT_EQ(w.Rooms[2].FuncNames[1][0], u"y");
  EXPECT_EQ(w.Rooms[2].FuncNames[1][1], u"###~");
  EXPECT_EQ(w.Rooms[1].FuncBodies[1], u"pn 1");
  EXPECT_EQ(w.Rooms[1].FuncCount, 2);
  EXPECT_EQ(w.Rooms[2].FuncCount, 1);
}

TEST(WorldChanges, MinusFuncWithAnEmptyNameInRoomModeMarksEveryEmptyName) {
  Harness h;
  // An unused name field is an empty string, so it equals the empty name given here. That reaches
  // the second name of "x", and also rooms and functions that were never defined.
  h.Load({u"room a", u"+func x,pn 1", u"-func"});
  const World& w = h.world();
  EXPECT_EQ(w.Rooms[1].FuncNames[1][0], u"x");
  EXPECT_EQ(w.Rooms[1].FuncNames[1][1], u"###~");
  EXPECT_EQ(w.Rooms[0].FuncNames[0][0], u"###~");
  EXPECT_EQ(w.Rooms[100].FuncNames[10][5], u"###~");
  EXPECT_EQ(w.Items[1].FuncNames[1][0], u"");  // items are not touched
}

TEST(WorldChanges, AWithdrawnRoomFunctionIsStillReachedThroughItsOtherNames) {
  Harness h;
  h.Load({u"room a", u"+func open;x,pn opened", u"-func open", u"changeroom a", u"run open",
          u"run x"});
  // "run open" finds only the marker and prints nothing. "run x" still matches the second name, so
  // the body runs once.
  EXPECT_EQ(h.window.output, u"opened\r\n\r\n");
}

TEST(WorldChanges, MinusFuncWithNothingBeingDefinedChangesNothing) {
  Harness h;
  // "done" ends the definition, so "-func" has neither room mode nor item mode to work in.
  h.Load({u"room a", u"+func open,pn 1", u"item key", u"+func open,pn 2", u"done", u"-func open"});
  EXPECT_EQ(h.world().Rooms[1].FuncNames[1][0], u"open");
  EXPECT_EQ(h.world().Items[1].FuncNames[1][0], u"open");
  EXPECT_EQ(h.world().Items[1].FuncCount, 1);
}

TEST(WorldChanges, MinusFuncInItemModeRemovesTheFunctionsAndMovesTheLaterOnesDown) {
  Harness h;
  h.Load({u"room hall", u"+func open,pn room", u"item box", u"+func look,pn 1",
          u"+func_inv open;o2,pn 2", u"+func_loc close;c2,pn 3", u"+func open,pn 4",
          u"+func_inv shake,pn 5", u"item chest", u"+func open,pn 6", u"+func kick;open,pn 7",
          u"-func open"});
  const World& w = h.world();
  const Item& box = w.Items[1];
  // Five functions were defined and the second and fourth have "open" as first name, which leaves
  // look, close and shake in slots 1 to 3.
  EXPECT_EQ(box.FuncCount, 3);
  EXPECT_EQ(box.FuncNames[1][0], u"look");
  EXPECT_EQ(box.FuncBodies[1], u"pn 1");
  EXPECT_EQ(box.FuncType[1], FuncKind::Plain);
  // Names, bodies and kinds move down together.
  EXPECT_EQ(box.FuncNames[2], (std::array<std::u16string, 6>{u"close", u"c2"}));
  EXPECT_EQ(box.FuncBodies[2], u"pn 3");
  EXPECT_EQ(box.FuncType[2], FuncKind::Here);
  EXPECT_EQ(box.FuncNames[3], (std::array<std::u16string, 6>{u"shake"}));
  EXPECT_EQ(box.FuncBodies[3], u"pn 5");
  EXPECT_EQ(box.FuncType[3], FuncKind::Carried);
  // Nothing is left behind in the freed slots.
  for (int f = 4; f <= 10; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(box.FuncNames[static_cast<std::size_t>(f)], (std::array<std::u16string, 6>{}));
    EXPECT_EQ(box.FuncBodies[static_cast<std::size_t>(f)], u"");
    EXPECT_EQ(box.FuncType[static_cast<std::size_t>(f)], FuncKind::Plain);
  }
  // Every item is searched; only first names count.
  const Item& chest = w.Items[2];
  // The chest's first function is removed and the second moves into slot 1. It keeps "open"
  // because that is only its second name.
  EXPECT_EQ(chest.FuncCount, 1);
  EXPECT_EQ(chest.FuncNames[1], (std::array<std::u16string, 6>{u"kick", u"open"}));
  EXPECT_EQ(chest.FuncBodies[1], u"pn 7");
  EXPECT_EQ(chest.FuncNames[2], (std::array<std::u16string, 6>{}));
  EXPECT_EQ(chest.FuncBodies[2], u"");
  // Room functions are left alone.
  EXPECT_EQ(w.Rooms[1].FuncNames[1][0], u"open");
}

TEST(WorldChanges, MinusFuncInItemModeWithAnEmptyNameDoesNothing) {
  Harness h;
  // The second function really has an empty first name, so a plain comparison would remove it.
  // Item mode does nothing for an empty name, unlike room mode, which marks every empty field.
  h.Load({u"item box", u"+func look,pn 1", u"+func ,pn 2", u"-func"});
  const Item& box = h.world().Items[1];
  EXPECT_EQ(box.FuncCount, 2);
  EXPECT_EQ(box.FuncNames[1][0], u"look");
  EXPECT_EQ(box.FuncBodies[2], u"pn 2");
}

TEST(WorldChanges, MinusFuncInItemModeWhenNoFunctionHasTheNameChangesNothing) {
  Harness h;
  // "open" is only a second name here and "Look" differs in case, so neither statement finds a
  // first name to remove.
  h.Load({u"item box", u"+func look;open,pn 1", u"-func open", u"-func Look"});
  const Item& box = h.world().Items[1];
  EXPECT_EQ(box.FuncCount, 1);
  EXPECT_EQ(box.FuncNames[1], (std::array<std::u16string, 6>{u"look", u"open"}));
}

TEST(WorldChanges, AnItemFunctionRemovedByMinusFuncCanNoLongerBeCalled) {
  Harness h;
  // The name is withdrawn while box2 is being defined, yet box loses its function. The name is
  // given with its "#", just as it was defined.
  h.Load({u"item box", u"+func открыть #,pn Открыто.", u"+func пнуть #,pn Бум.", u"room hall",
          u"+item box", u"item box2", u"-func открыть #", u"done", u"changeroom hall", u"wait"});
  EXPECT_EQ(h.Answer(u"открыть box"), u"\r\n>открыть box\r\nЯ не знаю слова ''открыть''!\r\n");
  // This function moved from slot 2 to slot 1 when the other was removed, and it must still answer
  // under its own name.
  EXPECT_EQ(h.Answer(u"пнуть box"), u"\r\n>пнуть box\r\nБум.\r\n");
}

// --- run and die ----------------------------------------------------------------------------

TEST(WorldChanges, RunLooksAtTheFirstThreeNamesOfThePlayersRoomFunctions) {
  struct Case {
    std::u16string_view statement, output;
  };
  // "shared" is the first name of function 2 and the second name of function 3, and only "two" is
  // printed, so the last match wins. A fourth name, another case, and functions of items, other
  // rooms or the whole game are not found.
  for (const Case& c :
       {Case{u"run first", u"one\r\n"}, Case{u"run third", u"one\r\n"}, Case{u"run fourth", u""},
        Case{u"run shared", u"two\r\n"}, Case{u"run First", u""}, Case{u"run", u""},
        Case{u"run itemfunc", u""}, Case{u"run global", u""}, Case{u"run elsewhere", u""}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.statement));
    Harness h;
    h.Load({u"globalfunc global,pn g", u"room other", u"+func elsewhere,pn e", u"room hall",
            u"+func first;second;third;fourth,pn one", u"+func shared,pn zero",
            u"+func x;shared,pn two", u"item key", u"+func itemfunc,pn i", u"+item key", u"done",
            u"changeroom hall", u"++item key", c.statement});
    // A name that is not found gives no text and, as the next check shows, no message box either.
    EXPECT_EQ(h.window.output, std::u16string(c.output) + u"\r\n");
    EXPECT_TRUE(h.window.boxes.empty());
  }
}

TEST(WorldChanges, RunRunsTheBodyAtOnceBeforeTheNextStatement) {
  Harness h;
  // "p" writes no line end, so the order can be read as one word: a, then b and c from the body,
  // then d. Were the body put off until the line was done, "d" would come before "b".
  h.Load({u"room hall", u"+func f,p b | p c", u"changeroom hall & p a & run f & pn d"});
  EXPECT_EQ(h.window.output, u"abcd\r\n\r\n");
}

TEST(WorldChanges, DieEndsTheGameButTheListRunsOn) {
  Harness h;
  h.Load({u"globalfunc умри,die | pn Конец.", u"globalfunc жить,pn Жив.", u"wait"});
  EXPECT_EQ(h.world().Dead, 0);
  // The text after "die" is printed, so the rest of the body still runs once Dead is set. Only
  // later commands are refused.
  EXPECT_EQ(h.Answer(u"умри"), u"\r\n>умри\r\nКонец.\r\n");
  EXPECT_EQ(h.world().Dead, -1);
  EXPECT_EQ(h.Answer(u"жить"), u"");
  EXPECT_EQ(h.window.input, u"жить");  // ignored, and left in the box
}

}  // namespace
}  // namespace talewisp::testing
