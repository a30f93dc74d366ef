// Statements that define the world: rooms, items, their texts, flags and functions,
// global functions, settings, their message boxes and the limits of the tables.
#include <string>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Title of the boxes about refused kinds, surplus names and full tables; the `exitview` box has a
// title of its own.
const std::u16string kWrongTitle = u"Что-то не так";

// An empty `part` is found in any text, so callers must pass a non-empty piece for the check to
// mean something.
bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

// No leading zeros and no separator: `Numbered(u"room r", 50)` gives "room r50", so tests can
// spell out the id of a generated entry.
std::u16string Numbered(std::u16string_view prefix, int n) {
  return std::u16string(prefix) + Utf8ToUtf16(std::to_string(n));
}

// A script of `count` lines made by `line(i)` for i = 1..count, then the `tail` lines.
template <typename MakeLine>
std::u16string Generated(int count, MakeLine line,
                         std::initializer_list<std::u16string_view> tail) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) text += line(i) + u"\r\n";
  for (const auto t : tail) text += std::u16string(t) + u"\r\n";
  return text;
}

// --- room and item --------------------------------------------------------------------------

TEST(Definitions, ASecondRoomWithTheSameIdReopensIt) {
  // Three `room` statements with two ids must give two slots. The last one finds "hall" in slot 1
  // and moves DefIndex back there from 2, so "+text B" replaces "A" instead of landing in the
  // kitchen.
  Harness h;
  h.Load({u"room hall", u"+text A", u"room kitchen", u"room hall", u"+text B"});
  const World& w = h.world();
  EXPECT_EQ(w.RoomCount, 2);
  EXPECT_EQ(w.Rooms[1].Id, u"hall");
  EXPECT_EQ(w.Rooms[1].Text, u"B");
  EXPECT_EQ(w.Rooms[2].Id, u"kitchen");
  EXPECT_EQ(w.DefMode, 10);
  EXPECT_EQ(w.DefIndex, 1);
}

// Ids are compared character by character, the trailing space included: "Hall", "hall" and "hall "
// take slots 1, 2 and 3. Trimming the parameter anywhere on the way would merge the last two.
TEST(Definitions, RoomIdsAreCaseSensitiveAndKeptAsWritten) {
  Harness h;
  h.Load({u"room Hall", u"room hall", u"room hall "});
  EXPECT_EQ(h.world().RoomCount, 3);
  EXPECT_EQ(h.world().Rooms[3].Id, u"hall ");
}

// A bare `room` adds no room, yet it does start a definition: DefMode is 10 with DefIndex 0, and
// the text is really written to slot 0. An index of 0 alone therefore does not mean that nothing
// is being defined.
TEST(Definitions, RoomWithAnEmptyIdSelectsSlotZero) {
  Harness h;
  h.Load({u"room hall", u"room", u"+text Zero"});
  EXPECT_EQ(h.world().RoomCount, 1);
  EXPECT_EQ(h.world().DefMode, 10);
  EXPECT_EQ(h.world().DefIndex, 0);
  EXPECT_EQ(h.world().Rooms[0].Text, u"Zero");
}

// Unlike `room`, `item` does not look for an existing id, so the repeated "Ключ" gets slot 2. The
// name is the whole parameter in lower case, spaces and Cyrillic letters with "Ё" included, while
// the id keeps its case.
TEST(Definitions, ItemsTakeANewSlotEveryTimeWithTheIdLowerCasedAsName) {
  Harness h;
  h.Load({u"item Ключ", u"item Ключ", u"item ЁЛКА Big"});
  const World& w = h.world();
  EXPECT_EQ(w.ItemCount, 3);
  EXPECT_EQ(w.Items[1].Id, u"Ключ");
  EXPECT_EQ(w.Items[1].Name, u"ключ");
  EXPECT_EQ(w.Items[2].Id, u"Ключ");
  EXPECT_EQ(w.Items[3].Name, u"ёлка big");
  EXPECT_EQ(w.DefMode, 20);
  EXPECT_EQ(w.DefIndex, 3);
}

// --- +title, +text, +item, +downtext, pickable --------------------------------------------

TEST(Definitions, TitleGoesToTheRoomTitleOrTheItemName) {
  // `item key` takes over from the open room without a `done`. The title replaces only the item's
  // Name; Id stays "key", which is what `+item` compares. Slot 0 of both tables is looked at
  // because DefIndex is 0 after `done`, so a write that ignored the mode would show up there.
  Harness h;
  h.Load({u"room hall", u"+title Большой зал", u"item key", u"+title Старый ключ", u"done",
          u"+title Lost"});
  const World& w = h.world();
  EXPECT_EQ(w.Rooms[1].Title, u"Большой зал");
  EXPECT_EQ(w.Items[1].Name, u"Старый ключ");
  EXPECT_EQ(w.Items[1].Id, u"key");
  EXPECT_EQ(w.Rooms[0].Title, u"");  // with nothing being defined it goes nowhere
  EXPECT_EQ(w.Items[0].Name, u"");
}

// The second `+text` of the room shows two things at once: the text is replaced, and an "@" at the
// very end still becomes a line break. The item keeps its "@" as an ordinary character.
TEST(Definitions, TextTurnsAtIntoLineBreaksForRoomsOnly) {
  Harness h;
  h.Load({u"room hall", u"+text Line one@Line two", u"+text Only@", u"item key",
          u"+text Line one@Line two", u"done", u"+text Lost"});
  const World& w = h.world();
  EXPECT_EQ(w.Rooms[1].Text, u"Only\r\n");  // replaced, not added to
  EXPECT_EQ(w.Items[1].Text, u"Line one@Line two");
  EXPECT_EQ(w.Rooms[0].Text, u"");
  EXPECT_EQ(w.Items[0].Text, u"");
}

// ItemHere is indexed by item slot and holds -1 for true. With two items called "key" the search
// gives the later one, so slot 2 is marked and slot 1 is not.
TEST(Definitions, PlusItemMarksTheLastItemWithTheIdOrSlotZero) {
  Harness h;
  h.Load({u"item key", u"item key", u"item Lamp", u"room hall", u"+item key", u"+item lamp"});
  const Room& hall = h.world().Rooms[1];
  EXPECT_EQ(hall.ItemHere[1], 0);
  EXPECT_EQ(hall.ItemHere[2], -1);
  EXPECT_EQ(hall.ItemHere[3], 0);   // Ids are compared exactly
  EXPECT_EQ(hall.ItemHere[0], -1);  // no item "lamp": slot 0
}

// `+downtext`, `pickable`, `dark`, `lie` and `+item` use DefIndex without asking DefMode which
// table it belongs to. `room r` sets it to 1, so Items[1] gets the text and the flag; `item c`
// sets it to 3, so the item is put in Rooms[3], although only one room has been defined.
TEST(Definitions, StatementsOnDefIndexAddressTheSlotWhateverTheMode) {
  Harness h;
  h.Load({u"item a", u"item b", u"room r", u"+downtext Лежит тут.", u"pickable", u"dark 1",
          u"lie 1", u"item c", u"+item a"});
  const World& w = h.world();
  // After "room r" the number 1 addresses item 1; after "item c" it addresses room 3.
  EXPECT_EQ(w.Items[1].DownText, u"Лежит тут.");
  EXPECT_EQ(w.Items[1].Pickable, -1);
  EXPECT_EQ(w.Rooms[1].Dark, -1);
  EXPECT_EQ(w.Rooms[1].Lie, -1);
  EXPECT_EQ(w.Rooms[3].ItemHere[1], -1);
  // Item b was the last item opened before the room, so a flag here would mean that `pickable`
  // followed the latest item and not DefIndex.
  EXPECT_EQ(w.Items[2].Pickable, 0);
}

// --- dark, lie, exitview, setlooktext, done ------------------------------------------------

TEST(Definitions, DarkAndLieTakeOneOrZero) {
  Harness on;
  on.Load({u"room r", u"dark 1", u"lie 1"});
  EXPECT_EQ(on.world().Rooms[1].Dark, -1);
  EXPECT_EQ(on.world().Rooms[1].Lie, -1);
  Harness off;
  // Both flags are raised first, so the zeros below show that they were cleared and not merely
  // left at their initial value.
  off.Load({u"room r", u"dark 1", u"lie 1", u"dark 0", u"lie 0"});
  EXPECT_EQ(off.world().Rooms[1].Dark, 0);
  EXPECT_EQ(off.world().Rooms[1].Lie, 0);
  EXPECT_TRUE(off.window.boxes.empty());
  EXPECT_TRUE(off.window.surface.empty());
}

// A bad `dark` parameter is reported by drawing on the window, not by a box. The flag is set to 1
// beforehand so that "unchanged" can be told from the default 0.
TEST(Definitions, AMalformedDarkFlagIsDrawnOnTheWindowSurface) {
  Harness h;
  h.Load({u"room r", u"dark 1", u"dark yes"});
  EXPECT_EQ(h.world().Rooms[1].Dark, -1);  // unchanged
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(h.window.output, u"\r\n");  // nothing in the story area
  ASSERT_EQ(h.window.surface.size(), 1u);
  const std::u16string& line = h.window.surface[0];
  const std::u16string first = u"Ошибка! (Строка 3)\rНужно 1/0, а есть - yes!";
  const std::u16string second = u"Falied";
  // Stops the test before the substr calls and the subtraction below: with a shorter line the
  // unsigned lengths would wrap around.
  ASSERT_GE(line.size(), first.size() + second.size());
  EXPECT_EQ(line.substr(0, first.size()), first);
  EXPECT_EQ(line.substr(line.size() - second.size()), second);
  // The two messages are drawn on one line with a gap between them. Only its being made of spaces
  // is checked, not its width.
  const std::u16string between =
      line.substr(first.size(), line.size() - first.size() - second.size());
  EXPECT_EQ(between.find_first_not_of(u' '), std::u16string::npos) << Utf16ToUtf8(between);
}

// Neither a wrong word nor a missing parameter changes the flag or reports anything, in contrast
// to `dark`, which draws its error.
TEST(Definitions, AMalformedLieFlagIsIgnoredSilently) {
  Harness h;
  h.Load({u"room r", u"lie 1", u"lie yes", u"lie"});
  EXPECT_EQ(h.world().Rooms[1].Lie, -1);
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_TRUE(h.window.surface.empty());
}

TEST(Definitions, ExitviewOneSetsTheFlagAndZeroClearsIt) {
  Harness on;
  on.Load({u"exitview 1"});
  EXPECT_EQ(on.world().ShowExits, kTrue);
  Harness off;
  // Starts from 1 so that the final value can only come from the second statement.
  off.Load({u"exitview 1", u"exitview 0"});
  EXPECT_EQ(off.world().ShowExits, kFalse);
  EXPECT_TRUE(off.window.boxes.empty());
}

// The box shows the parameter as received. Right after the colon comes "да" or "2" without a
// space, while the word for a missing parameter brings its own leading space. "exitview " counts
// as missing, but "1 " is not trimmed and so is refused as something other than 1.
TEST(Definitions, TheExitviewErrorBoxExactly) {
  struct Case {
    std::u16string_view line, shown;
  };
  for (const Case& c : {Case{u"exitview 2", u"2"}, Case{u"exitview", u" отсутствует"},
                        Case{u"exitview ", u" отсутствует"}, Case{u"exitview 1 ", u"1 "},
                        Case{u"exitview да", u"да"}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    // The leading `exitview 1` makes an unwanted reset visible, and `pn after` proves that the
    // load goes on once the box is closed.
    h.Load({u"exitview 1", c.line, u"pn after"});
    EXPECT_EQ(h.world().ShowExits, kTrue);  // unchanged
    ASSERT_EQ(h.window.boxes.size(), 1u);
    EXPECT_EQ(h.window.boxes[0],
              (Box{u"Ошибочные параметры к функции ExitView.\rПараметр:" + std::u16string(c.shown) +
                       u"\rТребуется: 1 или 0\rСтрока: 2",
                   u"Ошибка!", MessageIcon::Stop}));
    EXPECT_EQ(h.window.output, u"after\r\n\r\n");
  }
}

// The word keeps its capital letter, unlike an item's name taken from its id.
TEST(Definitions, SetlooktextStoresTheWordAsWritten) {
  Harness h;
  h.Load({u"setlooktext Смотреть"});
  EXPECT_EQ(h.world().LookWord, u"Смотреть");
}

// Definitions do not nest: one `done` closes room b and does not fall back to room a, which was
// never closed. Words after `done` are ignored.
TEST(Definitions, DoneEndsTheDefinition) {
  Harness h;
  h.Load({u"room a", u"room b", u"done whatever"});
  EXPECT_EQ(h.world().DefMode, 0);
  EXPECT_EQ(h.world().DefIndex, 0);
}

// --- +func, +func_inv, +func_loc, globalfunc ----------------------------------------------

TEST(Definitions, FuncStoresItsNamesAndTheBodyAfterTheFirstComma) {
  // Only the first comma separates names from body, so "a,p x, y" gives the body "p x, y", and "|"
  // stays in the body unsplit. Functions are numbered from 1, while the names inside a function
  // are numbered from 0.
  Harness h;
  h.Load({u"room hall", u"+func взять;поднять;брать,p Взято | pn !", u"+func a,p x, y",
          u"+func ;a; b;,rem", u"+func открыть #,"});
  const Room& r = h.world().Rooms[1];
  EXPECT_EQ(r.FuncCount, 4);
  // The initialiser leaves the remaining names empty, so the comparison also proves that nothing
  // was written past the third name.
  EXPECT_EQ(r.FuncNames[1], (std::array<std::u16string, 6>{u"взять", u"поднять", u"брать"}));
  EXPECT_EQ(r.FuncBodies[1], u"p Взято | pn !");
  EXPECT_EQ(r.FuncNames[2][0], u"a");
  EXPECT_EQ(r.FuncBodies[2], u"p x, y");
  // Names are neither trimmed nor dropped when empty.
  EXPECT_EQ(r.FuncNames[3], (std::array<std::u16string, 6>{u"", u"a", u" b", u""}));
  EXPECT_EQ(r.FuncNames[4][0], u"открыть #");
  EXPECT_EQ(r.FuncBodies[4], u"");
  EXPECT_EQ(r.FuncNames[0], (std::array<std::u16string, 6>{}));  // slot 0 stays empty
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(Definitions, FuncGoesToTheItemBeingDefinedWithKindZero) {
  // The function must land on the item itself; its kind stays Plain because `+func` without a
  // suffix sets none.
  Harness h;
  h.Load({u"item key", u"+func взять #,pickup key"});
  const Item& key = h.world().Items[1];
  EXPECT_EQ(key.FuncCount, 1);
  EXPECT_EQ(key.FuncNames[1][0], u"взять #");
  EXPECT_EQ(key.FuncBodies[1], u"pickup key");
  EXPECT_EQ(key.FuncType[1], FuncKind::Plain);
}

TEST(Definitions, FuncWithNothingBeingDefinedStoresNothing) {
  // Both tables have a used slot 1 and an untouched slot 0, so a write to the objects just closed
  // and a write through DefIndex 0 would both be caught.
  Harness h;
  h.Load({u"room r", u"item i", u"done", u"+func a,p x"});
  EXPECT_EQ(h.world().Rooms[0].FuncCount, 0);
  EXPECT_EQ(h.world().Items[0].FuncCount, 0);
  EXPECT_EQ(h.world().Rooms[1].FuncCount, 0);
  EXPECT_EQ(h.world().Items[1].FuncCount, 0);
  // The count alone would miss a name stored without raising it, so the place of a first function
  // is looked at too.
  EXPECT_EQ(h.world().Rooms[0].FuncNames[1][0], u"");
}

TEST(Definitions, SixNamesAreAccepted) {
  // Six fills the array of names exactly; the next test takes the step beyond it.
  Harness h;
  h.Load({u"room r", u"+func a;b;c;d;e;f,p x"});
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(h.world().Rooms[1].FuncNames[1],
            (std::array<std::u16string, 6>{u"a", u"b", u"c", u"d", u"e", u"f"}));
}

TEST(Definitions, SevenNamesShowTheBoxAndKeepTheFirstSix) {
  // Too many names do not cancel the function: "g" is dropped, while the six names before it and
  // the body are stored. The function after it shows that the slot count has moved on by one.
  Harness h;
  h.Load({u"room r", u"+func a;b;c;d;e;f;g,p x", u"+func next,p y"});
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_EQ(h.window.boxes[0],
            (Box{u"Нельзя ставить больше 10-и имён на одну функцию!\rФункция: a;b;c;d;e;f;g\r"
                 u"Строка файла:  2\rПримечание: лишние имена будут игнорированы",
                 kWrongTitle, MessageIcon::Exclamation}));
  const Room& r = h.world().Rooms[1];
  EXPECT_EQ(r.FuncNames[1], (std::array<std::u16string, 6>{u"a", u"b", u"c", u"d", u"e", u"f"}));
  EXPECT_EQ(r.FuncBodies[1], u"p x");
  // The refused function used up its slot: the next lands after it.
  EXPECT_EQ(r.FuncCount, 2);
  EXPECT_EQ(r.FuncNames[2][0], u"next");
}

TEST(Definitions, FuncInvAndFuncLocSetTheKind) {
  // FuncType runs parallel to the names and bodies, so each kind must sit at its own function's
  // number: Here from `+func_loc`, Carried from `+func_inv`.
  Harness h;
  h.Load({u"item lamp", u"+func_loc зажечь #,p Горит", u"+func_inv потушить #,p Темно",
          u"+func_inv a;b;c;d;e;f;g,p many"});
  const Item& lamp = h.world().Items[1];
  EXPECT_EQ(lamp.FuncCount, 3);
  EXPECT_EQ(lamp.FuncType[1], FuncKind::Here);
  EXPECT_EQ(lamp.FuncBodies[1], u"p Горит");
  EXPECT_EQ(lamp.FuncType[2], FuncKind::Carried);
  EXPECT_EQ(lamp.FuncNames[2][0], u"потушить #");
  EXPECT_EQ(lamp.FuncType[3], FuncKind::Carried);  // also after the too-many-names box
  EXPECT_EQ(h.window.boxes.size(), 1u);
}

// An item function can depend on where the item is, a room function cannot. The room already has
// function "a", so a refused "b" that still took a slot would show as a count of 2 or as a name in
// slot 2.
TEST(Definitions, FuncInvOrFuncLocOnARoomIsRefusedWithABox) {
  struct Case {
    std::u16string_view keyword, kind;
  };
  for (const Case& c : {Case{u"+func_inv", u"func_inv"}, Case{u"+func_loc", u"func_loc"}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.keyword));
    Harness h;
    h.Load({u"room r", u"+func a,p a", std::u16string(c.keyword) + u" b,p b", u"pn after"});
    ASSERT_EQ(h.window.boxes.size(), 1u);
    EXPECT_EQ(h.window.boxes[0], (Box{u"Ошибка: попытка присвоении комнате функции с типом " +
                                          std::u16string(c.kind) + u"!\rСтрока:  3",
                                      kWrongTitle, MessageIcon::Exclamation}));
    EXPECT_EQ(h.world().Rooms[1].FuncCount, 1);
    EXPECT_EQ(h.world().Rooms[1].FuncNames[2][0], u"");
    EXPECT_EQ(h.window.output, u"after\r\n\r\n");
  }
}

// After `done` the mode is nothing, but `setroom hall` sets DefIndex to 3, the slot of hall.
// `+func_inv` then stores no function, yet still writes the kind through DefIndex to the last
// function of Items[3]. That item has two functions, so FuncType[2] changes and FuncType[1] does
// not.
TEST(Definitions, FuncInvWithNothingBeingDefinedSetsTheKindOfTheLastFunction) {
  Harness h;
  h.Load({u"item one", u"item two", u"item three", u"+func a,p a", u"+func b,p b", u"room r1",
          u"room r2", u"room hall", u"done", u"setroom hall", u"+func_inv c,p c"});
  const Item& three = h.world().Items[3];
  EXPECT_EQ(h.world().DefIndex, 3);
  EXPECT_EQ(three.FuncCount, 2);
  EXPECT_EQ(three.FuncType[2], FuncKind::Carried);
  EXPECT_EQ(three.FuncType[1], FuncKind::Plain);
  EXPECT_EQ(three.FuncNames[3][0], u"");
  EXPECT_EQ(h.world().Rooms[3].FuncCount, 0);
  EXPECT_TRUE(h.window.boxes.empty());
}

// A semicolon is part of a global function's name, not a separator. A repeated name takes another
// slot and leaves the first definition alone, and even "globalfunc ," uses one up, with an empty
// name.
TEST(Definitions, GlobalFunctionsHaveOneNameEach) {
  Harness h;
  h.Load({u"globalfunc a;b,p x", u"globalfunc a;b,p y, z", u"globalfunc ,"});
  const World& w = h.world();
  EXPECT_EQ(w.GFuncCount, 3);
  EXPECT_EQ(w.GFuncNames[1], u"a;b");
  EXPECT_EQ(w.GFuncBodies[1], u"p x");
  EXPECT_EQ(w.GFuncNames[2], u"a;b");
  EXPECT_EQ(w.GFuncBodies[2], u"p y, z");
  EXPECT_EQ(w.GFuncNames[3], u"");
  EXPECT_EQ(w.GFuncNames[0], u"");
}

// --- Parameters that cannot be split ---------------------------------------------------------

TEST(Definitions, AFunctionWithoutACommaIsReportedAndNotStored) {
  // An item is left open on purpose: the three `+func` forms would have somewhere to store the
  // function, so the empty table comes from the missing comma alone.
  for (const std::u16string_view keyword : {u"+func", u"+func_inv", u"+func_loc", u"globalfunc"}) {
    SCOPED_TRACE(Utf16ToUtf8(keyword));
    Harness h;
    h.Load({u"item key", std::u16string(keyword) + u" взять ключ", u"pn after"});
    ASSERT_EQ(h.window.boxes.size(), 1u);
    const Box& box = h.window.boxes[0];
    EXPECT_TRUE(Contains(box.text, keyword)) << Utf16ToUtf8(box.text);
    EXPECT_TRUE(Contains(box.text, u"Строка файла:  2")) << Utf16ToUtf8(box.text);
    EXPECT_EQ(h.world().Items[1].FuncCount, 0);
    EXPECT_EQ(h.world().Items[1].FuncNames[1][0], u"");
    // The whole array is compared, slot 0 included: with FuncCount at 0, a kind set for "the last
    // function" would end up there.
    EXPECT_EQ(h.world().Items[1].FuncType, (std::array<FuncKind, 11>{}));
    EXPECT_EQ(h.world().GFuncCount, 0);
    EXPECT_EQ(h.window.output, u"after\r\n\r\n");
  }
}

// --- The limits of the tables ----------------------------------------------------------------

void ExpectTableFullBox(const Harness& h, std::u16string_view refused, std::u16string_view limit,
                        std::u16string_view line) {
  // A failed ASSERT leaves this helper only, and the calling test carries on with its own checks.
  // Callers pass the line number with a space in front, as in " 101", because the box puts two
  // spaces after the colon.
  ASSERT_EQ(h.window.boxes.size(), 1u);
  const Box& box = h.window.boxes[0];
  EXPECT_EQ(box.title, kWrongTitle);
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_TRUE(Contains(box.text, refused)) << Utf16ToUtf8(box.text);
  EXPECT_TRUE(Contains(box.text, limit)) << Utf16ToUtf8(box.text);
  EXPECT_TRUE(Contains(box.text, u"Строка файла: " + std::u16string(line)))
      << Utf16ToUtf8(box.text);
}

TEST(Definitions, AHundredAndFirstRoomIsRefused) {
  // The order of the tail matters. "+text Lost" follows the refusal at once, so it would land in
  // r100 if the old context survived; `room r50` then shows that a known id is still found when
  // the table is full.
  Harness h;
  h.Load(Generated(100, [](int i) { return Numbered(u"room r", i); },
                   {u"room extra", u"+text Lost", u"room r50", u"pn after"}));
  ExpectTableFullBox(h, u"extra", u"100", u" 101");
  const World& w = h.world();
  EXPECT_EQ(w.RoomCount, 100);
  EXPECT_EQ(w.Rooms[100].Id, u"r100");
  for (const Room& r : w.Rooms) EXPECT_NE(r.Id, u"extra");
  for (const Room& r : w.Rooms) EXPECT_NE(r.Text, u"Lost");  // the context went to nothing
  EXPECT_EQ(w.DefIndex, 50);                                 // a known room is still selected
  EXPECT_EQ(h.window.output, u"after\r\n\r\n");
}

// The script ends on the refused room, because in the test above a later `room r50` has already
// replaced the context by the time the world can be inspected.
TEST(Definitions, AHundredAndFirstRoomLeavesTheContextEmpty) {
  Harness h;
  h.Load(Generated(100, [](int i) { return Numbered(u"room r", i); }, {u"room extra"}));
  EXPECT_EQ(h.world().DefMode, 0);
  EXPECT_EQ(h.world().DefIndex, 0);
}

// Nothing follows the lost text, so the same script also shows the context after the refusal: item
// 100, open until then, is no longer being defined.
TEST(Definitions, AHundredAndFirstItemIsRefused) {
  Harness h;
  h.Load(
      Generated(100, [](int i) { return Numbered(u"item i", i); }, {u"item extra", u"+text Lost"}));
  ExpectTableFullBox(h, u"extra", u"100", u" 101");
  const World& w = h.world();
  EXPECT_EQ(w.ItemCount, 100);
  EXPECT_EQ(w.Items[100].Id, u"i100");
  for (const Item& i : w.Items) EXPECT_NE(i.Id, u"extra");
  for (const Item& i : w.Items) EXPECT_NE(i.Text, u"Lost");
  EXPECT_EQ(w.DefMode, 0);
  EXPECT_EQ(w.DefIndex, 0);
}

TEST(Definitions, AnEleventhFunctionIsRefused) {
  for (const std::u16string_view opener : {u"room r", u"item i"}) {
    SCOPED_TRACE(Utf16ToUtf8(opener));
    Harness h;
    std::u16string script = std::u16string(opener) + u"\r\n";
    script += Generated(10, [](int i) { return Numbered(u"+func f", i) + u",rem"; },
                        {u"+func extra,p x", u"pn after"});
    h.Load(script);
    ExpectTableFullBox(h, u"extra", u"10", u" 12");
    const World& w = h.world();
    const auto& names = opener == u"room r" ? w.Rooms[1].FuncNames : w.Items[1].FuncNames;
    const auto count = opener == u"room r" ? w.Rooms[1].FuncCount : w.Items[1].FuncCount;
    EXPECT_EQ(count, 10);
    EXPECT_EQ(names[10][0], u"f10");
    // Slot 0 is scanned as well, so a refused name that was put there instead of being dropped is
    // also found.
    for (const auto& slot : names) EXPECT_NE(slot[0], u"extra");
    EXPECT_EQ(h.window.output, u"after\r\n\r\n");
  }
}

TEST(Definitions, ATwentyFirstGlobalFunctionIsRefused) {
  Harness h;
  h.Load(Generated(20, [](int i) { return Numbered(u"globalfunc g", i) + u",rem"; },
                   {u"globalfunc extra,p x"}));
  ExpectTableFullBox(h, u"extra", u"20", u" 21");
  EXPECT_EQ(h.world().GFuncCount, 20);
  EXPECT_EQ(h.world().GFuncNames[20], u"g20");
  for (const auto& name : h.world().GFuncNames) EXPECT_NE(name, u"extra");
}

// `set v7=9` comes after the refusal and must still work: a known name has to be looked up before
// the full table can turn a statement away.
TEST(Definitions, AHundredAndFirstVariableIsRefused) {
  Harness h;
  h.Load(Generated(100, [](int i) { return Numbered(u"set v", i) + u"=1"; },
                   {u"set extra=5", u"set v7=9"}));
  ExpectTableFullBox(h, u"extra", u"100", u" 101");
  const World& w = h.world();
  EXPECT_EQ(w.VarCount, 100);
  EXPECT_EQ(w.Vars[100].Name, u"v100");
  for (const Variable& v : w.Vars) EXPECT_NE(v.Name, u"extra");
  EXPECT_EQ(w.Vars[7].Value, 9);  // known variables still change
}

// A condition on an unknown variable needs a slot for it too, so at a full table the box must name
// "fresh". Whether the branch then runs is not checked here.
TEST(Definitions, AConditionCannotCreateAHundredAndFirstVariable) {
  Harness h;
  h.Load(Generated(100, [](int i) { return Numbered(u"set v", i) + u"=1"; },
                   {u"if fresh=0 then pn yes"}));
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_TRUE(Contains(h.window.boxes[0].text, u"fresh")) << Utf16ToUtf8(h.window.boxes[0].text);
  EXPECT_EQ(h.world().VarCount, 100);
  for (const Variable& v : h.world().Vars) EXPECT_NE(v.Name, u"fresh");
}

}  // namespace
}  // namespace talewisp::testing
