// Movement: a direction word runs the current room's function of that name.
#include "console/movement.h"

#include <string>
#include <vector>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Held as a view, so the tests copy it into a std::u16string before joining it to the echoed line
// with +.
constexpr std::u16string_view kNoWay = u"В этом направлении пути нет!\r\n";
constexpr std::u16string_view kStandUp = u"Сначала встаньте!\r\n";

// Kept in step with the hall in kTwoRooms, which has one function per word; a word added here
// without a function there fails the first test.
const std::vector<std::u16string> kDirections = {u"с",      u"в",     u"ю",    u"з",
                                                 u"вперёд", u"вверх", u"вниз", u"назад"};

// Two rooms: the hall has a way for every direction word, the yard none.
const std::u16string kTwoRooms = Script({
    u"room yard",
    u"+text Двор.",
    u"room hall",
    u"+text Зал.",
    u"+func с,pn Путь с. | setroom yard",
    u"+func в,pn Путь в. | setroom yard",
    u"+func ю,pn Путь ю. | setroom yard",
    u"+func з,pn Путь з. | setroom yard",
    u"+func вперёд,pn Путь вперёд. | setroom yard",
    u"+func вверх,pn Путь вверх. | setroom yard",
    u"+func вниз,pn Путь вниз. | setroom yard",
    u"+func назад,pn Путь назад. | setroom yard",
    u"done",
    u"changeroom hall",
    u"wait",
});

// The body of each way moves the player to the yard, so every word gets a fresh Harness to start
// in the hall again.
TEST(Movement, EveryDirectionWordRunsItsFunction) {
  for (const auto& word : kDirections) {
    SCOPED_TRACE(Utf16ToUtf8(word));
    Harness h;
    h.Load(kTwoRooms);
    // Rooms are numbered from 1 in the order the script declares them: yard is 1, hall is 2.
    ASSERT_EQ(h.world().CurRoom, 2);
    // Двор. is the yard's own text, printed by the setroom that follows the pn in the body.
    EXPECT_EQ(h.Answer(word), Echo(word) + u"Путь " + word + u".\r\nДвор.\r\n");
    EXPECT_EQ(h.world().CurRoom, 1);
    // The yard has no way back.
    EXPECT_EQ(h.Answer(word), Echo(word) + std::u16string(kNoWay));
    EXPECT_EQ(h.world().CurRoom, 1);
  }
}

// The typed С is a capital while the function is named with a small one, so this also shows that
// the typed word is lower-cased before the lookup.
TEST(Movement, TheFirstWordChoosesTheWayWhateverFollows) {
  Harness h;
  h.Load(kTwoRooms);
  EXPECT_EQ(h.Answer(u"С быстро"), Echo(u"С быстро") + u"Путь с.\r\nДвор.\r\n");
}

// The hall has a function for с alone, yet all eight words get the same refusal: the lie test
// comes before any search for a way.
TEST(Movement, LyingPlayerMustStandUpFirst) {
  Harness h;
  h.Load({
      u"room hall",
      u"lie 1",
      u"+func с,pn На север.",
      u"+func встать,lie 0 | pn Вы встали.",
      u"done",
      u"changeroom hall",
      u"wait",
  });
  for (const auto& word : kDirections) {
    SCOPED_TRACE(Utf16ToUtf8(word));
    const std::u16string line = word + u" бегом";
    EXPECT_EQ(h.Answer(line), Echo(line) + std::u16string(kStandUp));
    // The refusal leaves the words alone.
    EXPECT_EQ(h.world().Words[1], word);
    EXPECT_EQ(h.world().Words[2], u"бегом");
    EXPECT_EQ(h.world().WordCount, 2);
  }
  // The lie flag belongs to the room; clearing it lets the player go.
  EXPECT_EQ(h.Answer(u"встать"), Echo(u"встать") + u"Вы встали.\r\n");
  EXPECT_EQ(h.Answer(u"с"), Echo(u"с") + u"На север.\r\n");
  // Once the player stands, a word without a function gets the no-way reply that the refusal had
  // hidden.
  EXPECT_EQ(h.Answer(u"ю"), Echo(u"ю") + std::u16string(kNoWay));
}

// The flag is set on room 1 while the player is in room 2; only the current room's flag is tested.
TEST(Movement, LyingInAnotherRoomDoesNotMatter) {
  Harness h;
  h.Load({
      u"room bed",
      u"lie 1",
      u"room hall",
      u"+func с,pn На север.",
      u"done",
      u"changeroom hall",
      u"wait",
  });
  EXPECT_EQ(h.Answer(u"с"), Echo(u"с") + u"На север.\r\n");
}

struct WayCase {
  const char* what;
  std::vector<std::u16string> funcs;  // +func statements of the hall
  std::u16string reply;               // to the word "с"
};

// The search settles on a slot by name before looking at its body, so an empty body in the highest
// slot hides a filled one below it. Function slots outrank name slots: with "с;с" then "х;с" the
// second function answers, though its match stands second among its names.
TEST(Movement, TheHighestSlotWithTheExactNameWins) {
  const std::vector<WayCase> cases = {
      {"no function", {u"+func ю,pn Юг."}, std::u16string(kNoWay)},
      {"empty body", {u"+func с,"}, std::u16string(kNoWay)},
      {"highest body empty", {u"+func с,pn Первый.", u"+func с,"}, std::u16string(kNoWay)},
      {"lower body empty", {u"+func с,", u"+func с,pn Второй."}, u"Второй.\r\n"},
      {"two bodies", {u"+func с,pn Первый.", u"+func с,pn Второй."}, u"Второй.\r\n"},
      {"capital name", {u"+func С,pn Большая."}, std::u16string(kNoWay)},
      {"trailing blank", {u"+func с ,pn С пробелом."}, std::u16string(kNoWay)},
      {"longer name", {u"+func север,pn Север."}, std::u16string(kNoWay)},
      {"second name", {u"+func север;с,pn Север."}, u"Север.\r\n"},
      {"sixth name", {u"+func а;б;г;д;е;с,pn Шестое."}, u"Шестое.\r\n"},
      {"name slot order", {u"+func с;с,pn Один.", u"+func х;с,pn Два."}, u"Два.\r\n"},
      {"statements of the body", {u"+func с,pn Раз. | pn Два. | p Три"}, u"Раз.\r\nДва.\r\nТри"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string script = u"room hall\r\n";
    for (const auto& func : c.funcs) script += func + u"\r\n";
    script += u"done\r\nchangeroom hall\r\nwait\r\n";
    Harness h;
    h.Load(script);
    // An odd +func line must load without a message, so that a no-way reply can only come from the
    // lookup.
    ASSERT_TRUE(h.window.boxes.empty());
    EXPECT_EQ(h.Answer(u"с"), Echo(u"с") + c.reply);
  }
}

// A global function, an item's function and another room's function all bear the typed name, and
// none of them answers.
TEST(Movement, OnlyTheCurrentRoomsFunctionsCount) {
  Harness h;
  h.Load({
      u"globalfunc с,pn Глобальная.",
      u"item камень",
      u"+func с,pn Предмет.",
      u"room other",
      u"+func с,pn Другая комната.",
      u"room hall",
      u"+item камень",
      u"done",
      u"changeroom hall",
      u"++item камень",
      u"wait",
  });
  EXPECT_EQ(h.Answer(u"с"), Echo(u"с") + std::u16string(kNoWay));
}

// Each blank begins another word, so "вниз" with two trailing blanks counts 3. The hall has a way
// for с only, so the other two lines show that the words are emptied even when no way is found.
TEST(Movement, WordsAreEmptiedOnceTheLieTestPasses) {
  const std::vector<std::pair<std::u16string, int>> cases = {
      {u"с", 1}, {u"ю дальше и дальше", 4}, {u"вниз  ", 3}};
  for (const auto& [line, count] : cases) {
    SCOPED_TRACE(Utf16ToUtf8(line));
    Harness h;
    h.Load({u"room hall", u"+func с,pn Север.", u"done", u"changeroom hall", u"wait"});
    h.Type(line);
    for (const auto& word : h.world().Words) EXPECT_EQ(word, u"");
    EXPECT_EQ(h.world().WordCount, count) << "the count of the typed line stays";
    EXPECT_EQ(h.world().InputLine, line);
  }
}

// The operation itself: false only when the player lies.
TEST(Movement, ResultIsFalseOnlyWhenLying) {
  // Declared before the game that writes to it, so it outlives the game.
  FakeWindow window;
  Game g(window);
  World& w = g.world;
  w.CurRoom = 4;
  // A name and its body are tied by the first index, here function slot 3; the second index picks
  // one of the function's names.
  w.Rooms[4].FuncNames[3][2] = u"назад";
  w.Rooms[4].FuncBodies[3] = u"pn Назад.";
  w.Words[1] = u"назад";
  w.WordCount = 1;

  EXPECT_EQ(TryToMove(g, u"назад"), true);
  EXPECT_EQ(window.output, u"Назад.\r\n");
  EXPECT_EQ(w.Words[1], u"");

  // Output piles up across calls, so it is cleared to check each reply alone.
  window.output.clear();
  EXPECT_EQ(TryToMove(g, u"вперёд"), true);
  EXPECT_EQ(window.output, kNoWay);

  window.output.clear();
  w.Rooms[4].Lie = kTrue;
  // The first call emptied this word; it is set again so that the last check can tell a refusal
  // that keeps the words from one that clears them.
  w.Words[1] = u"назад";
  EXPECT_EQ(TryToMove(g, u"назад"), false);
  EXPECT_EQ(window.output, kStandUp);
  EXPECT_EQ(w.Words[1], u"назад");
}

// Slots 0 and 10 are filled with nothing between them, so the search must pass over the empty
// slots to reach both; room 0 is searched like a numbered room.
TEST(Movement, FunctionSlotZeroAndAllNameSlotsAreSearched) {
  FakeWindow window;
  Game g(window);
  World& w = g.world;
  w.CurRoom = 0;  // before any room was entered
  w.Rooms[0].FuncNames[0][5] = u"вверх";
  w.Rooms[0].FuncBodies[0] = u"pn Ноль.";
  w.Rooms[0].FuncNames[10][5] = u"вниз";
  w.Rooms[0].FuncBodies[10] = u"pn Десять.";
  EXPECT_TRUE(TryToMove(g, u"вверх"));
  EXPECT_TRUE(TryToMove(g, u"вниз"));
  EXPECT_EQ(window.output, u"Ноль.\r\nДесять.\r\n");
}

}  // namespace
}  // namespace talewisp::testing
