// The command processor: the console's own commands, their order, their texts, and what
// they do to the window.
#include <string>
#include <vector>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Types lines into a loaded game and compares what each adds to the story area, the echo plus a
// reply, with the exact text expected. A test loads a script into a Harness, then uses Answer
// where the added text matters and Type where only the window or the world is looked at. Commands
// also act outside the text, so the tests read the window's boxes, background, lock, timer, input
// and end flag too. Where one Harness takes several lines, its state carries over from line to
// line and their order is part of the test.
const std::u16string kUsage =
    u"Используйте: /цвет <название> (желтый,синий,красный,серый,черный,чудовищный)\r\n";
// The background before any accepted colour; a refused `/цвет` must leave it in place.
constexpr Rgb kWindowGrey{0xE0, 0xE0, 0xE0};
constexpr Rgb kYellow{255, 255, 0};

// A hall with one item lying there and one way out; the item is the look's target.
const std::u16string kHall = Script({
    u"item Ключ",
    u"+text Ржавый ключ.",
    u"+downtext Тут лежит ключ.",
    u"room hall",
    u"+text Зал.",
    u"+item Ключ",
    u"+func с,pn Вы идёте на север.",
    u"done",
    u"setroom hall",
    u"wait",
});
// The room's text comes first, then the `+downtext` of the item lying there. The item's own
// `+text` is absent because it is printed only when the look names the item, as in `осм ключ`.
const std::u16string kHallLook = u"Зал.\r\nТут лежит ключ.\r\n";

// The reply leaves out the echo because the tests put Echo(line) before it. A row that prints
// nothing therefore has an empty reply, not an empty expected answer.
struct RowCase {
  std::u16string line;
  std::u16string reply;  // printed after the echo
};

// Every row that prints, with its exact text; each command ends with the story area
// scrolled to its end.
TEST(Commands, EachRowPrintsItsTextAndScrollsToTheEnd) {
  // Extra words do not change a row: `ждать ещё немного` answers as `ждать` does. `с` has a
  // function in the hall and `ю` has none, so the two show both outcomes of a movement word. In `
  // осм` the leading blank makes the first word empty, and the unknown-word reply quotes nothing
  // between its marks.
  const std::vector<RowCase> cases = {
      {u"~info", u""},
      {u"/цвет", kUsage},
      {u"/цвет желтый", u""},
      {u"~lock", u"~lock succerfully\r\n"},
      {u"ждать", u"Проходит некоторое время...\r\n"},
      {u"ждать ещё немного", u"Проходит некоторое время...\r\n"},
      {u"debug", u"This room:  1\r\nThis room name: hall\r\n"},
      {u"###1", u""},
      {u"осм", kHallLook},
      {u"осм ключ", u"Ржавый ключ.\r\n"},
      {u"помощь", u"Помощь тута не предусмотрена!!"},
      {u"инв", u"У вас есть с собой:\r\n- Ничего\r\n"},
      {u"с", u"Вы идёте на север.\r\n"},
      {u"ю", u"В этом направлении пути нет!\r\n"},
      {u"взять", u"Взять что?\r\n"},
      {u"убить себя", u"Какая жестокость! Хоть себя пожалейте!\r\n"},
      {u"растоптать", u"Растоптать что?\r\n"},
      {u"###_per", u"      0\r\n"},
      {u"###", u"Это что ввы ввели?\r\n"},
      {u"прыгнуть", u"Я не знаю слова ''прыгнуть''!\r\n"},
      {u" осм", u"Я не знаю слова ''''!\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    // Each row needs its own Harness because some leave state behind: `###` fills the command box,
    // which would then be joined to the next line, `/цвет желтый` changes the background and
    // `~lock` flips the lock.
    Harness h;
    h.Load(kHall);
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + c.reply);
    // Checked for the rows with an empty reply as well, since scrolling does not depend on
    // anything having been printed.
    EXPECT_TRUE(h.window.caretAtEnd);
  }
}

// The echo of `cls` itself is erased too, so the expected output is entirely empty. That is why
// this test uses Type and reads the whole story area instead of asking for an answer.
TEST(Commands, ClsClearsTheStoryAreaAndScrolls) {
  Harness h;
  h.Load(kHall);
  // Loading the hall must have printed something, or the empty output below would hold even if
  // `cls` did nothing.
  ASSERT_FALSE(h.window.output.empty());
  h.Type(u"cls");
  EXPECT_EQ(h.window.output, u"");
  EXPECT_TRUE(h.window.caretAtEnd);
  h.Type(u"cls всё");
  EXPECT_EQ(h.window.output, u"");
  h.Type(u"ждать");
  EXPECT_EQ(h.window.output, Echo(u"ждать") + u"Проходит некоторое время...\r\n");
}

// The script has decoys on every side: a function on the first item, a second name after the
// semicolon, a second function on the same item and a function on a third item. Only `открыть #`
// may appear in the box.
TEST(Commands, InfoShowsTheFirstNameOfTheSecondItemsFirstFunction) {
  Harness h;
  h.Load({
      u"item первый",
      u"+func осмотреть #,pn a",
      u"item второй",
      u"+func открыть #;закрыть #,pn b",
      u"+func сломать #,pn c",
      u"item третий",
      u"+func гладить #,pn d",
      u"done",
      u"wait",
  });
  EXPECT_EQ(h.Answer(u"~info"), Echo(u"~info"));
  // The name as stored: "#" is not expanded; no title of its own and no icon.
  const std::vector<Box> expected = {{u"открыть #", u"", MessageIcon::None}};
  EXPECT_EQ(h.window.boxes, expected);
  EXPECT_TRUE(h.window.caretAtEnd);

  // More words after `~info` are ignored, and the box is raised again, so the count goes from one
  // to two.
  h.Type(u"~info и ещё слова");
  EXPECT_EQ(h.window.boxes.size(), 2u);
}

TEST(Commands, InfoBoxIsEmptyWhenThatNameIsEmpty) {
  // Three ways to have no name to show: no items at all, two items without functions, and a second
  // item whose name list `;взять #` begins with an empty name. In the last one neither the later
  // name nor the first item's `x` may stand in for it.
  for (const std::u16string_view script :
       {u"wait\r\n", u"item один\r\nitem два\r\ndone\r\nwait\r\n",
        u"item один\r\n+func x,pn x\r\nitem два\r\n+func ;взять #,pn y\r\ndone\r\nwait\r\n"}) {
    Harness h;
    h.Load(script);
    EXPECT_EQ(h.Answer(u"~info"), Echo(u"~info"));
    const std::vector<Box> expected = {{u"", u"", MessageIcon::None}};
    EXPECT_EQ(h.window.boxes, expected);
  }
}

// The word after the first blank decides, compared without regard to case. `/цвет  желтый` has two
// blanks, so its second word is empty and it is refused; `жёлтый` with "ё" differs from the
// accepted spelling; words after an accepted colour are ignored. The other colours named in the
// usage text get that same text back.
TEST(Commands, ColourAcceptsOnlyYellow) {
  const std::vector<std::pair<std::u16string, bool>> cases = {
      {u"/цвет", false},
      {u"/цвет ", false},
      {u"/цвет синий", false},
      {u"/цвет красный", false},
      {u"/цвет серый", false},
      {u"/цвет черный", false},
      {u"/цвет чудовищный", false},
      {u"/цвет жёлтый", false},
      {u"/цвет  желтый", false},
      {u"/цвет желтый", true},
      {u"/цвет ЖЕЛТЫЙ", true},
      {u"/ЦВЕТ Желтый", true},
      {u"/цвет желтый и яркий", true},
  };
  for (const auto& [line, yellow] : cases) {
    SCOPED_TRACE(Utf16ToUtf8(line));
    Harness h;
    h.Load(kHall);
    // An accepted colour prints nothing beyond the echo, so the background is the only sign that
    // it worked.
    EXPECT_EQ(h.Answer(line), Echo(line) + (yellow ? u"" : kUsage));
    EXPECT_EQ(h.window.background, yellow ? kYellow : kWindowGrey);
    EXPECT_TRUE(h.window.caretAtEnd);
  }
}

// Neither a refused colour nor clearing the text resets the background. All three lines go to one
// Harness so that yellow has something to survive.
TEST(Commands, YellowStaysUntilTheEnd) {
  Harness h;
  h.Load(kHall);
  h.Type(u"/цвет желтый");
  h.Type(u"/цвет серый");
  h.Type(u"cls");
  EXPECT_EQ(h.window.background, kYellow);
}

// The first word must match whole, in either case, and later words are ignored: `~exit сейчас же`
// ends the program but `~quitt` does not. Ending prints no farewell, only the echo.
TEST(Commands, QuitAndExitEndTheProgram) {
  for (const std::u16string_view line : {u"~quit", u"~exit", u"~QUIT", u"~exit сейчас же"}) {
    SCOPED_TRACE(Utf16ToUtf8(line));
    Harness h;
    h.Load(kHall);
    EXPECT_EQ(h.Answer(line), Echo(line));
    EXPECT_TRUE(h.window.ended);
  }
  // Near misses are ordinary words.
  for (const std::u16string_view line : {u"quit", u"~quitt", u"~выход"}) {
    Harness h;
    h.Load(kHall);
    h.Type(line);
    EXPECT_FALSE(h.window.ended);
  }
}

TEST(Commands, LockTwiceLocksAgain) {
  Harness h;
  h.Load(kHall);
  // The starting state matters because the command flips the lock and its reply is the same both
  // ways. From locked, the three lines give unlocked, locked, unlocked, and only this flag tells
  // them apart.
  ASSERT_TRUE(h.window.outputLocked);
  EXPECT_EQ(h.Answer(u"~lock"), Echo(u"~lock") + u"~lock succerfully\r\n");
  EXPECT_FALSE(h.window.outputLocked);
  EXPECT_EQ(h.Answer(u"~lock"), Echo(u"~lock") + u"~lock succerfully\r\n");
  EXPECT_TRUE(h.window.outputLocked);
  h.Type(u"~lock");
  EXPECT_FALSE(h.window.outputLocked);
}

TEST(Commands, AboutPrintsTheBanner) {
  Harness h;
  h.Load(kHall);
  const std::u16string answer = h.Answer(u"about");
  // This has to stop the test on a mismatch: with an answer shorter than the echo, the substr
  // below would start past the end and throw.
  ASSERT_EQ(answer.substr(0, Echo(u"about").size()), Echo(u"about"));
  std::u16string rest = answer.substr(Echo(u"about").size());
  std::vector<std::u16string> lines;
  // Moves one line at a time from `rest` into `lines`; the 2 added to `end` removes both
  // characters of the line break. Whatever remains has no break after it, so an empty remainder
  // proves that the last line was ended.
  for (std::size_t end; (end = rest.find(u"\r\n")) != std::u16string::npos;) {
    lines.push_back(rest.substr(0, end));
    rest.erase(0, end + 2);
  }
  EXPECT_EQ(rest, u"") << "the banner ends with a line break";
  // Stops the test before the fixed indexes 0 to 4 below could run past the end of a shorter list.
  ASSERT_EQ(lines.size(), 5u);
  const std::u16string hyphens(35, u'-');
  EXPECT_EQ(lines[0], hyphens);
  EXPECT_EQ(lines[1], u"Talewisp - console v. 1.0");
  // This line and the next are only required to be present, so their wording can change without
  // breaking the test.
  EXPECT_FALSE(lines[2].empty()) << "authorship line";
  EXPECT_FALSE(lines[3].empty()) << "contact line";
  EXPECT_EQ(lines[4], hyphens);
  EXPECT_TRUE(h.window.caretAtEnd);
}

TEST(Commands, WaitChangesNothing) {
  Harness h;
  h.Load(kHall);
  h.Type(u"ждать");
  // A copy, while `after` below is a reference to the live world. Were this a reference too, both
  // names would mean one object and the comparisons would hold whatever the command did.
  const World before = h.world();
  h.Type(u"ждать");
  const World& after = h.world();
  EXPECT_EQ(after.CurRoom, before.CurRoom);
  EXPECT_EQ(after.Inventory, before.Inventory);
  // Room 1 is the hall, the first room of the script; this covers the key lying there, while the
  // inventory check covers what is carried.
  EXPECT_EQ(after.Rooms[1].ItemHere, before.Rooms[1].ItemHere);
  EXPECT_EQ(after.VarCount, before.VarCount);
  EXPECT_EQ(h.window.input, u"");
  EXPECT_FALSE(h.window.shrinkTimerOn);
}

// Builds a script of `count` rooms named r1, r2, ... and moves the player to the last.
std::u16string Rooms(int count) {
  std::u16string script;
  for (int n = 1; n <= count; ++n) {
    script += u"room r";
    // The digits of to_string are plain ASCII, so widening each char keeps its code. Rooms(3)
    // gives `room r1`, `room r2`, `room r3`, `done`, `changeroom r3` and `wait`.
    for (const char digit : std::to_string(n)) script += static_cast<char16_t>(digit);
    script += u"\r\n";
  }
  script += u"done\r\n";
  // With no rooms there is none to move to, so the script leaves the player in room 0, which the
  // debug test needs for its empty name.
  if (count > 0) {
    script += u"changeroom r";
    for (const char digit : std::to_string(count)) script += static_cast<char16_t>(digit);
    script += u"\r\n";
  }
  script += u"wait\r\n";
  return script;
}

TEST(Commands, DebugShowsTheRoomNumberWithALeadingBlankAndItsId) {
  // One, two and three digits show that the number is not padded to a width: one blank belongs to
  // the label and one comes before the number. Room 0 still prints its line, with nothing after
  // the label of the name.
  const std::vector<std::pair<int, std::u16string>> cases = {
      {0, u"This room:  0\r\nThis room name: \r\n"},
      {3, u"This room:  3\r\nThis room name: r3\r\n"},
      {10, u"This room:  10\r\nThis room name: r10\r\n"},
      {100, u"This room:  100\r\nThis room name: r100\r\n"},
  };
  for (const auto& [count, reply] : cases) {
    SCOPED_TRACE(count);
    Harness h;
    h.Load(Rooms(count));
    ASSERT_EQ(h.world().CurRoom, count);
    EXPECT_EQ(h.Answer(u"debug"), Echo(u"debug") + reply);
    EXPECT_EQ(h.Answer(u"DEBUG now"), Echo(u"DEBUG now") + reply);
  }
}

TEST(Commands, DebugShowsTheIdAsWritten) {
  Harness h;
  // Capitals and the inner blank must survive both `room` and `changeroom`, although typed
  // commands are compared in lower case.
  h.Load({u"room Большой Зал", u"done", u"changeroom Большой Зал", u"wait"});
  EXPECT_EQ(h.Answer(u"debug"),
            Echo(u"debug") + u"This room:  1\r\nThis room name: Большой Зал\r\n");
}

TEST(Commands, ShrinkTimerCommandSwitchesTheTimerOnAndPrintsNothing) {
  Harness h;
  h.Load(kHall);
  EXPECT_EQ(h.Answer(u"###1"), Echo(u"###1"));
  EXPECT_TRUE(h.window.shrinkTimerOn);
  EXPECT_TRUE(h.window.caretAtEnd);
  // The box stays empty here, unlike after `###`, which shares the first three characters but is
  // another row.
  EXPECT_EQ(h.window.input, u"");
}

TEST(Commands, HashPutsItselfIntoTheCommandBox) {
  Harness h;
  // The variable is there so that the listing further down has a second line after slot 0, proving
  // that the joined `###_per` really ran.
  h.Load({u"set gold=5", u"wait"});
  EXPECT_EQ(h.Answer(u"###"), Echo(u"###") + u"Это что ввы ввели?\r\n");
  EXPECT_EQ(h.window.input, u"###");
  // What the player types next follows the three characters.
  EXPECT_EQ(h.Answer(u"_per"), Echo(u"###_per") + u"      0\r\ngold      5\r\n");
  EXPECT_EQ(h.window.input, u"");
  // Fills the box again, since running the joined line emptied it. Without this step the next
  // answer would be for the line `1`, not `###1`.
  h.Type(u"###");
  EXPECT_EQ(h.Answer(u"1"), Echo(u"###1"));
  EXPECT_TRUE(h.window.shrinkTimerOn);
  // "###" with more words is the same row.
  h.window.input.clear();
  EXPECT_EQ(h.Answer(u"### что это"), Echo(u"### что это") + u"Это что ввы ввели?\r\n");
  EXPECT_EQ(h.window.input, u"###");
}

TEST(Commands, HelpEndsWithoutALineBreak) {
  Harness h;
  h.Load(kHall);
  // Drops what loading printed, so the whole story area can be compared over two commands. The
  // second echo must follow the help text directly, on the same line.
  h.window.output.clear();
  h.Type(u"помощь");
  h.Type(u"ждать");
  EXPECT_EQ(h.window.output, Echo(u"помощь") + u"Помощь тута не предусмотрена!!" + Echo(u"ждать") +
                                 u"Проходит некоторое время...\r\n");
}

TEST(Commands, VariableListingShowsSlotZeroAndEveryVariable) {
  {
    Harness h;
    h.Load(kHall);
    EXPECT_EQ(h.Answer(u"###_per"), Echo(u"###_per") + u"      0\r\n");
  }
  Harness h;
  // Each line of the listing is a name, six blanks and the value; slot 0 has no name, so its line
  // starts with the blanks. `gold` is set twice but keeps its first slot, so it stays ahead of
  // `Долг` and shows 32767. The two extremes of a 16-bit integer are printed in full.
  h.Load({u"set gold=5", u"set Долг=-3", u"set пусто=0", u"set gold=32767", u"set дно=-32768",
          u"wait"});
  EXPECT_EQ(h.Answer(u"###_per"), Echo(u"###_per") +
                                      u"      0\r\n"
                                      u"gold      32767\r\n"
                                      u"Долг      -3\r\n"
                                      u"пусто      0\r\n"
                                      u"дно      -32768\r\n");
}

TEST(Commands, InventoryListsCarriedItemsInSlotOrder) {
  // The coin is picked up before the key, yet the key is listed first because it was defined
  // first. The key shows its title as written, the coin has no title and shows its Id in lower
  // case, and the lamp is left out because it is not carried.
  const std::u16string script = Script({
      u"item Ключ",
      u"+title Ржавый Ключ",
      u"item лампа",
      u"item Монета",
      u"done",
      u"++item Монета",
      u"++item Ключ",
      u"wait",
  });
  for (const std::u16string_view word : {u"инв", u"инвентарь", u"карман", u"крм", u"КРМ"}) {
    SCOPED_TRACE(Utf16ToUtf8(word));
    Harness h;
    h.Load(script);
    EXPECT_EQ(h.Answer(word), Echo(word) + u"У вас есть с собой:\r\nРжавый Ключ\r\nмонета\r\n");
  }
}

TEST(Commands, InventoryWithNothingCarried) {
  for (const std::u16string_view word : {u"инв", u"инвентарь", u"карман", u"крм"}) {
    Harness h;
    h.Load(kHall);  // the key lies in the hall, not in the inventory
    EXPECT_EQ(h.Answer(word), Echo(word) + u"У вас есть с собой:\r\n- Ничего\r\n");
  }
}

TEST(Commands, InventoryListsACarriedSlotZeroAsAnEmptyLine) {
  Harness h;
  h.Load(kHall);
  // Set by hand because no item of the script occupies slot 0. It counts as carried, so the
  // "nothing" line is absent, and its empty name leaves a bare line break.
  h.world().Inventory[0] = kTrue;
  EXPECT_EQ(h.Answer(u"инв"), Echo(u"инв") + u"У вас есть с собой:\r\n\r\n");
}

TEST(Commands, KnownVerbsGoToTheMatchingAsKnown) {
  // A known verb standing alone asks "what?"; any other word is an unknown word.
  const std::vector<RowCase> cases = {
      {u"использовать", u"Использовать что?\r\n"},
      {u"включить", u"Включить что?\r\n"},
      {u"выключить", u"Выключить что?\r\n"},
      {u"съесть", u"Съесть что?\r\n"},
      {u"есть", u"Есть что?\r\n"},
      {u"взять", u"Взять что?\r\n"},
      {u"убить", u"Убить что?\r\n"},
      {u"толкнуть", u"Толкнуть что?\r\n"},
      {u"опустить", u"Опустить что?\r\n"},
      {u"выбросить", u"Выбросить что?\r\n"},
      {u"сожрать", u"Сожрать что?\r\n"},
      {u"растоптать", u"Растоптать что?\r\n"},
      {u"врубить", u"Врубить что?\r\n"},
      {u"разрушить", u"Разрушить что?\r\n"},
      {u"уничтожить", u"Уничтожить что?\r\n"},
      {u"разбудить", u"Разбудить что?\r\n"},
      {u"выпить", u"Выпить что?\r\n"},
      {u"защититься", u"Защититься что?\r\n"},
      {u"ВЗЯТЬ", u"Взять что?\r\n"},
      {u"поднять", u"Я не знаю слова ''поднять''!\r\n"},
      {u"взять!", u"Я не знаю слова ''взять!''!\r\n"},
      {u"вперед", u"Я не знаю слова ''вперед''!\r\n"},
      {u"Прыгнуть", u"Я не знаю слова ''прыгнуть''!\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    // No items and no functions, so nothing can match and each word falls through to its default
    // reply. Both replies are built from the lower-cased word: `ВЗЯТЬ` comes back as `Взять` and
    // `Прыгнуть` as `прыгнуть`. Punctuation belongs to the word, so `взять!` is not the verb.
    h.Load({u"wait"});
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + c.reply);
  }
}

TEST(Commands, KillYourselfIsRefusedBeforeAnyMatching) {
  Harness h;
  h.Load({u"globalfunc убить,pn Функция убить.", u"globalfunc убить себя,pn Функция убить себя.",
          u"wait"});
  EXPECT_EQ(h.Answer(u"убить себя"),
            Echo(u"убить себя") + u"Какая жестокость! Хоть себя пожалейте!\r\n");
  EXPECT_EQ(h.Answer(u"Убить СЕБЯ сейчас"),
            Echo(u"Убить СЕБЯ сейчас") + u"Какая жестокость! Хоть себя пожалейте!\r\n");
  // Any other second word, or none, is the known verb going to the matching.
  EXPECT_EQ(h.Answer(u"убить дракона"), Echo(u"убить дракона") + u"Функция убить.\r\n");
  EXPECT_EQ(h.Answer(u"убить"), Echo(u"убить") + u"Функция убить.\r\n");
  // The comma makes the second word `себя,`, which is not the refused word, so the line goes on to
  // the matching and there finds the two-word function.
  EXPECT_EQ(h.Answer(u"убить себя,"), Echo(u"убить себя,") + u"Функция убить себя.\r\n");
}

TEST(Commands, KillWithoutFunctions) {
  Harness h;
  h.Load({u"item дракон", u"done", u"wait"});
  EXPECT_EQ(h.Answer(u"убить"), Echo(u"убить") + u"Убить что?\r\n");
  EXPECT_EQ(h.Answer(u"убить змея"), Echo(u"убить змея") + u"Я не помню такого предмета.\r\n");
  EXPECT_EQ(h.Answer(u"убить дракон"), Echo(u"убить дракон") + u"Это неубиваемо!\r\n");
  // A longer form of the word still finds the item `дракон`, while `змея` above finds nothing.
  EXPECT_EQ(h.Answer(u"убить дракона"), Echo(u"убить дракона") + u"Это неубиваемо!\r\n");
  // Two blanks make the second word empty, so the refusal does not apply and the line is treated
  // as naming an item that does not exist.
  EXPECT_EQ(h.Answer(u"убить  себя"), Echo(u"убить  себя") + u"Я не помню такого предмета.\r\n");
}

// Console rows come before the script's functions; the verbs and every other word reach them.
TEST(Commands, ConsoleRowsComeBeforeFunctions) {
  // Six functions carry the names of console rows and must stay silent. The two for `взять всё`
  // and `прыгнуть` must run, instead of the default replies those words would otherwise get.
  Harness h;
  h.Load({
      u"globalfunc ждать,pn G-ждать",
      u"globalfunc инв,pn G-инв",
      u"globalfunc осм,pn G-осм",
      u"globalfunc debug,pn G-debug",
      u"globalfunc cls,pn G-cls",
      u"globalfunc помощь,pn G-помощь",
      u"globalfunc взять всё,pn Взято всё.",
      u"globalfunc прыгнуть,pn Прыг!",
      u"room hall",
      u"+text Зал.",
      u"done",
      u"changeroom hall",
      u"wait",
  });
  EXPECT_EQ(h.Answer(u"ждать"), Echo(u"ждать") + u"Проходит некоторое время...\r\n");
  EXPECT_EQ(h.Answer(u"инв"), Echo(u"инв") + u"У вас есть с собой:\r\n- Ничего\r\n");
  EXPECT_EQ(h.Answer(u"осм"), Echo(u"осм") + u"Зал.\r\n");
  EXPECT_EQ(h.Answer(u"debug"), Echo(u"debug") + u"This room:  1\r\nThis room name: hall\r\n");
  EXPECT_EQ(h.Answer(u"помощь"), Echo(u"помощь") + u"Помощь тута не предусмотрена!!");
  EXPECT_EQ(h.Answer(u"взять всё"), Echo(u"взять всё") + u"Взято всё.\r\n");
  EXPECT_EQ(h.Answer(u"прыгнуть"), Echo(u"прыгнуть") + u"Прыг!\r\n");
  // Had the function run, `G-cls` would stand in the story area, so an empty one shows that the
  // console row took the line.
  h.Type(u"cls");
  EXPECT_EQ(h.window.output, u"");
}

TEST(Commands, LookWordPassesTheSecondWord) {
  // The look takes only the second word and ignores the third, so `осм ключ ржавый` looks at the
  // key. A trailing blank gives an empty second word, which means the room.
  const std::vector<RowCase> cases = {
      {u"осм", kHallLook},
      {u"осм ", kHallLook},
      {u"осм  ключ", kHallLook},  // the second word is empty
      {u"ОСМ КЛЮЧ", u"Ржавый ключ.\r\n"},
      {u"осм ключ ржавый", u"Ржавый ключ.\r\n"},
      {u"осм дверь", u"Я не помню такого предмета.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    h.Load(kHall);
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + c.reply);
  }
}

// Separates the word the script chooses from the line the player types, so a case can also try the
// old word `осм` or another word of a row that has been shadowed.
struct LookWordCase {
  std::u16string lookWord;  // as the script sets it
  std::u16string line;
  std::u16string reply;
};

TEST(Commands, LookWordTakesItsPlaceInTheRowOrder) {
  const std::u16string hyphens(35, u'-');
  // Rows are tried in a fixed order and the first match wins. With the look word `убить`, the line
  // `убить себя` never reaches the refusal: it becomes a look at `себя`, which is no item. With
  // `инв`, only that word is taken over and `карман` still lists the inventory.
  const std::vector<LookWordCase> cases = {
      // Rows before the look word win over it...
      {u"ждать", u"ждать", u"Проходит некоторое время...\r\n"},
      {u"debug", u"debug", u"This room:  1\r\nThis room name: hall\r\n"},
      {u"~lock", u"~lock", u"~lock succerfully\r\n"},
      {u"/цвет", u"/цвет", kUsage},
      {u"###1", u"###1", u""},
      // ...and "осм" is then an ordinary word.
      {u"ждать", u"осм", u"Я не знаю слова ''осм''!\r\n"},
      // The look word wins over the rows after it.
      {u"помощь", u"помощь", kHallLook},
      {u"инв", u"инв", kHallLook},
      {u"инв", u"карман", u"У вас есть с собой:\r\n- Ничего\r\n"},
      {u"с", u"с", kHallLook},
      {u"взять", u"взять ключ", u"Ржавый ключ.\r\n"},
      {u"убить", u"убить себя", u"Я не помню такого предмета.\r\n"},
      {u"###_per", u"###_per", kHallLook},
      {u"###", u"###", kHallLook},
      {u"смотреть", u"смотреть ключ", u"Ржавый ключ.\r\n"},
      {u"смотреть", u"осм", u"Я не знаю слова ''осм''!\r\n"},
      // The look word is compared as stored, with the lower-cased word.
      {u"Смотреть", u"Смотреть", u"Я не знаю слова ''смотреть''!\r\n"},
      // An empty look word is the empty first word of a line beginning with a blank.
      {u"", u" ключ", u"Ржавый ключ.\r\n"},
      {u"", u"  ключ", kHallLook},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.lookWord + u" / " + c.line));
    Harness h;
    std::u16string script = kHall;
    // Works on a copy because kHall is shared by the other tests. An empty look word is written as
    // the command with no parameter at all.
    script.insert(0,
                  c.lookWord.empty() ? u"setlooktext\r\n" : u"setlooktext " + c.lookWord + u"\r\n");
    h.Load(script);
    // Proves that the script set the word exactly, capitals and emptiness included. Otherwise a
    // case could pass or fail because of a different look word.
    ASSERT_EQ(h.world().LookWord, c.lookWord);
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + c.reply);
  }
}

TEST(Commands, InfoRowComesBeforeTheLookWord) {
  Harness h;
  h.Load(u"setlooktext ~info\r\n" + kHall);
  EXPECT_EQ(h.Answer(u"~info"), Echo(u"~info"));
  EXPECT_EQ(h.window.boxes.size(), 1u) << "the info row comes first";
}

TEST(Commands, LookWordCanShadowClsAndTheHashRow) {
  Harness h;
  h.Load(u"setlooktext cls\r\n" + kHall);
  // The hall's description after the echo shows that the look ran and that the story area was not
  // cleared.
  EXPECT_EQ(h.Answer(u"cls"), Echo(u"cls") + kHallLook);
  Harness hash;
  hash.Load(u"setlooktext ###\r\n" + kHall);
  hash.Type(u"###");
  // The `###` row would have left its three characters in the box, so an empty box shows that the
  // look took the line.
  EXPECT_EQ(hash.window.input, u"");
}

TEST(Commands, MovementWordsGoToMovement) {
  Harness h;
  h.Load({
      u"room hall",
      u"+func с,pn с!",
      u"+func в,pn в!",
      u"+func ю,pn ю!",
      u"+func з,pn з!",
      u"+func вперёд,pn вперёд!",
      u"+func вверх,pn вверх!",
      u"+func вниз,pn вниз!",
      u"+func назад,pn назад!",
      u"+func вперед,pn вперед!",
      u"done",
      u"changeroom hall",
      u"wait",
  });
  // One Harness serves all the words because each function only prints and none moves the player.
  // Each prints its own name, so the reply shows which one ran.
  for (const std::u16string_view word :
       {u"с", u"в", u"ю", u"з", u"вперёд", u"вверх", u"вниз", u"назад"}) {
    SCOPED_TRACE(Utf16ToUtf8(word));
    // The word is made into a string first because a string and a string_view cannot be joined
    // with `+`.
    EXPECT_EQ(h.Answer(word), Echo(word) + std::u16string(word) + u"!\r\n");
    EXPECT_TRUE(h.window.caretAtEnd);
  }
  // "вперед" with "е" is no movement word; its room function is reached by the matching.
  EXPECT_EQ(h.Answer(u"вперед"), Echo(u"вперед") + u"вперед!\r\n");
  EXPECT_EQ(h.Answer(u"ВПЕРЁД"), Echo(u"ВПЕРЁД") + u"вперёд!\r\n");
}

}  // namespace
}  // namespace talewisp::testing
