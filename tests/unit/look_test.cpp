// Looking: the room description with its items and exits, and looking at items.
#include "game/look.h"

#include <string>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// A game with the player in room 1, worked on directly.
struct LookGame {
  // The helpers below write to Rooms[1] whatever CurRoom holds, so the player must stay in room 1
  // for a look to show what they set up.
  LookGame() { g.world.CurRoom = 1; }
  Room& room() { return g.world.Rooms[1]; }
  Item& item(int slot) { return g.world.Items[static_cast<std::size_t>(slot)]; }
  // Lying here and being carried are two separate flags. Neither helper clears the other, so an
  // item can be both at once, as in the dark room test.
  void Lies(int slot) { room().ItemHere[static_cast<std::size_t>(slot)] = kTrue; }
  void Carried(int slot) { g.world.Inventory[static_cast<std::size_t>(slot)] = kTrue; }
  // f is the function slot and n the name slot within it. No body is set, which is enough here
  // because the exit line is built from names alone.
  void Exit(int f, int n, std::u16string_view name) {
    room().FuncNames[static_cast<std::size_t>(f)][static_cast<std::size_t>(n)] = name;
  }
  // The player's words after the look word.
  void Words(std::initializer_list<std::u16string_view> words) {
    // The count includes the look word itself, so one word after it gives 2. The player's words
    // start at slot 2. Slots beyond the new words are not cleared, so a second call with fewer
    // words leaves old ones behind the count.
    g.world.WordCount = static_cast<std::int16_t>(words.size() + 1);
    g.world.Words[1] = u"осм";
    std::size_t i = 2;
    for (const auto w : words) g.world.Words[i++] = w;
  }
  std::u16string Look(std::u16string_view what) {
    // The window keeps all output, so the mark cuts off what earlier looks in the same test
    // printed.
    const std::size_t mark = window.output.size();
    DescribeRoomOrItems(g, what);
    return window.output.substr(mark);
  }

  // The window must be declared before the game: members are constructed in this order, and the
  // game is given the window to print to.
  FakeWindow window;
  Game g{window};
};

// --- The room ---------------------------------------------------------------------------------

TEST(Look, ADarkRoomShowsOnlyTheDarknessWithoutALineBreak) {
  // Everything that could print is armed: room text, a down-text, an item both here and carried,
  // and an exit. Both replies must still be the bare darkness text, so the dark test has to come
  // before any of these in both modes.
  LookGame lg;
  lg.room().Dark = kTrue;
  lg.room().Text = u"Зал.";
  lg.item(1).DownText = u"Ключ лежит.";
  lg.item(1).Name = u"ключ";
  lg.item(1).Text = u"Ржавый.";
  lg.Lies(1);
  lg.Carried(1);
  lg.g.world.ShowExits = kTrue;
  lg.Exit(1, 0, u"с");
  EXPECT_EQ(lg.Look(u""), u"Ну и темень! Ничего не видно!");
  lg.Words({u"ключ"});
  EXPECT_EQ(lg.Look(u"ключ"), u"Слишком темно!");
}

TEST(Look, ALitEmptyRoomWithoutExitsPrintsNothing) {
  LookGame lg;
  EXPECT_EQ(lg.Look(u""), u"");
}

TEST(Look, TheTextAndALineForEveryItemLyingThereInSlotOrder) {
  LookGame lg;
  lg.room().Text = u"Зал.\r\nБольшой.";
  lg.item(3).DownText = u"Лампа.";
  lg.item(1).DownText = u"Ключ.";
  lg.item(2).DownText = u"";  // an empty down-text still gives a line
  lg.item(4).DownText = u"Elsewhere.";
  lg.Lies(3);
  lg.Lies(1);
  lg.Lies(2);
  lg.Carried(4);
  // The marks were set in the order 3, 1, 2 but the lines come as 1, 2, 3. Slot 2 gives the empty
  // line in the middle, and item 4 is missing because it is carried, not lying here.
  EXPECT_EQ(lg.Look(u""), u"Зал.\r\nБольшой.\r\nКлюч.\r\n\r\nЛампа.\r\n");
}

TEST(Look, AnEmptyTextIsNotPrintedButItemsAre) {
  LookGame lg;
  lg.item(1).DownText = u"Ключ.";
  lg.Lies(1);
  // Had the empty text been printed with its line break, the output would start with an empty
  // line.
  EXPECT_EQ(lg.Look(u""), u"Ключ.\r\n");
}

TEST(Look, TheExitLineListsEveryExitNameOfTheRoomsFunctions) {
  LookGame lg;
  lg.room().Text = u"Зал.";
  lg.item(1).DownText = u"Ключ.";
  lg.Lies(1);
  lg.g.world.ShowExits = kTrue;
  lg.Exit(0, 0, u"с");
  lg.Exit(2, 0, u"вниз");
  // An empty line separates the exits from what stands above. The names are joined by a comma
  // without a blank, and function slot 0 counts like the others.
  EXPECT_EQ(lg.Look(u""), u"Зал.\r\nКлюч.\r\n\r\nВыходы: с,вниз\r\n");
}

TEST(Look, AllNineExitNamesInSlotOrderWhateverTheFunctionCount) {
  // Order goes by function slot first and name slot second, so (1,0) and (1,2) come before (3,5).
  // The whole name is compared: "север" is left out although it begins with "с". Both spellings,
  // "вперед" and "вперёд", are exits in their own right.
  LookGame lg;
  lg.g.world.ShowExits = kTrue;
  lg.room().FuncCount = 0;  // every name cell is visited anyway
  lg.Exit(1, 0, u"с");
  lg.Exit(1, 1, u"открыть");
  lg.Exit(1, 2, u"з");
  lg.Exit(3, 5, u"в");
  lg.Exit(4, 0, u"ю");
  lg.Exit(4, 1, u"вперед");
  lg.Exit(5, 0, u"вперёд");
  lg.Exit(7, 3, u"назад");
  lg.Exit(9, 4, u"вверх");
  lg.Exit(10, 5, u"вниз");
  lg.Exit(10, 0, u"С");  // capitals are no exit
  lg.Exit(6, 0, u"север");
  lg.Exit(6, 1, u"###~");
  EXPECT_EQ(lg.Look(u""), u"\r\nВыходы: с,з,в,ю,вперед,вперёд,назад,вверх,вниз\r\n");
}

TEST(Look, NoExitNamesGiveNet) {
  LookGame lg;
  lg.g.world.ShowExits = kTrue;
  lg.room().Text = u"Зал.";
  // A name that is no direction does not count, but the exit line is still printed, with "нет" in
  // place of the list.
  lg.Exit(1, 0, u"взять");
  EXPECT_EQ(lg.Look(u""), u"Зал.\r\n\r\nВыходы: нет\r\n");
}

TEST(Look, ExitsAreListedOnlyWhileShowExitsIsTrue) {
  // The flag is compared with kTrue, not tested for being nonzero: 1 and 2 leave the exits out
  // just as 0 does.
  for (const std::int16_t value : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
    SCOPED_TRACE(value);
    LookGame lg;
    lg.g.world.ShowExits = value;
    lg.room().Text = u"Зал.";
    lg.Exit(1, 0, u"с");
    EXPECT_EQ(lg.Look(u""), u"Зал.\r\n");
  }
}

TEST(Look, ItemSlotZeroMarkedInTheRoomGivesAnEmptyLine) {
  LookGame lg;
  lg.room().Text = u"Зал.";
  lg.Lies(0);
  EXPECT_EQ(lg.Look(u""), u"Зал.\r\n\r\n");
  // Its empty name matches every phrase, so an item look never says it does not know.
  lg.Words({u"что-нибудь"});
  EXPECT_EQ(lg.Look(u"что-нибудь"), u"\r\n");
}

// --- Items ------------------------------------------------------------------------------------

TEST(Look, AnItemIsNamedWhenThePhraseBeginsWithItsWholeName) {
  struct Case {
    std::initializer_list<std::u16string_view> words;
    std::u16string_view output;
  };
  // The item's name must be the beginning of the phrase, not the reverse. "ключом" begins with
  // "ключ" and matches, while "клю" is shorter than the name and fails. Case counts as well, so
  // "Ключ" fails.
  const Case cases[] = {
      {{u"ключ"}, u"Ржавый ключ.\r\n"},
      {{u"ключ", u"от", u"двери"}, u"Ржавый ключ.\r\n"},
      {{u"ключом"}, u"Ржавый ключ.\r\n"},  // only the first letters are compared
      {{u"клю"}, u"Я не помню такого предмета.\r\n"},
      {{u"Ключ"}, u"Я не помню такого предмета.\r\n"},
      {{u"лампа"}, u"Я не помню такого предмета.\r\n"},
  };
  for (const Case& c : cases) {
    LookGame lg;
    lg.item(1).Name = u"ключ";
    lg.item(1).Text = u"Ржавый ключ.";
    lg.Lies(1);
    lg.Words(c.words);
    SCOPED_TRACE(Utf16ToUtf8(lg.g.world.Words[2]));
    EXPECT_EQ(lg.Look(lg.g.world.Words[2]), c.output);
  }
}

TEST(Look, ThePhraseIsTheWordsJoinedWithSingleBlanks) {
  LookGame lg;
  lg.item(1).Name = u"старый ключ";
  lg.item(1).Text = u"Старый.";
  lg.Carried(1);
  lg.Words({u"старый", u"ключ"});
  EXPECT_EQ(lg.Look(u"старый"), u"Старый.\r\n");
  // Joining these gives "старый", two blanks and "ключ". That differs from the name at the second
  // blank, so the name no longer begins the phrase.
  lg.Words({u"старый", u"", u"ключ"});  // two blanks typed: an empty word between
  EXPECT_EQ(lg.Look(u"старый"), u"Я не помню такого предмета.\r\n");
}

TEST(Look, OnlyItemsCarriedOrLyingHereAreShownInSlotOrder) {
  LookGame lg;
  for (int i = 1; i <= 4; ++i) lg.item(i).Name = u"ключ";
  lg.item(1).Text = u"Первый.";
  lg.item(2).Text = u"Второй.";
  lg.item(3).Text = u"";
  lg.item(4).Text = u"Четвёртый.";
  lg.item(5).Name = u"лампа";
  lg.item(5).Text = u"Лампа.";
  lg.Carried(4);
  lg.Lies(1);
  lg.Lies(3);
  lg.Carried(5);                            // carried but not named
  lg.g.world.Rooms[2].ItemHere[2] = kTrue;  // in another room
  lg.Words({u"ключ"});
  // Slot 1 lies here, slot 3 lies here with an empty text and gives the empty line, and slot 4 is
  // carried. Slot 2 has the right name but lies in room 2.
  EXPECT_EQ(lg.Look(u"ключ"), u"Первый.\r\n\r\nЧетвёртый.\r\n");
}

// The phrase begins with both names. The search does not stop at the first or the longest match,
// so each matching item prints its text in slot order.
TEST(Look, ANameThatBeginsAnotherShowsBoth) {
  LookGame lg;
  lg.item(1).Name = u"ключ ржавый";
  lg.item(1).Text = u"Длинный.";
  lg.item(2).Name = u"ключ";
  lg.item(2).Text = u"Короткий.";
  lg.Carried(1);
  lg.Carried(2);
  lg.Words({u"ключ", u"ржавый"});
  EXPECT_EQ(lg.Look(u"ключ"), u"Длинный.\r\nКороткий.\r\n");
}

TEST(Look, AnItemElsewhereIsNotRemembered) {
  LookGame lg;
  lg.item(1).Name = u"ключ";
  lg.item(1).Text = u"Ключ.";
  lg.g.world.Rooms[2].ItemHere[1] = kTrue;
  lg.Words({u"ключ"});
  // The reply is the same as for a name that does not exist, so the player learns nothing about
  // items in other rooms.
  EXPECT_EQ(lg.Look(u"ключ"), u"Я не помню такого предмета.\r\n");
}

// An argument that is not empty selects the item look, but the phrase is then read from the stored
// words. That is why "что угодно" still finds "ключ".
TEST(Look, TheArgumentOnlyChoosesTheMode) {
  LookGame lg;
  lg.item(1).Name = u"ключ";
  lg.item(1).Text = u"Ключ.";
  lg.Carried(1);
  lg.Words({u"ключ"});
  EXPECT_EQ(lg.Look(u"что угодно"), u"Ключ.\r\n");
}

// --- Through the game ---------------------------------------------------------------------------

TEST(Look, TheLookCommandAndSetroomDescribeTheRoom) {
  Harness h;
  // The "@" in the text comes out as a line break. The second item has no down-text and so leaves
  // an empty line before the exit part.
  h.Load({u"item ключ", u"+text Ржавый.", u"+downtext Тут ключ.", u"item Лампа",
          u"+title Старая Лампа", u"+text Лампа.", u"room hall", u"+text Зал.@Высокий.",
          u"+item ключ", u"+item Лампа", u"+func с,pn north", u"exitview 1", u"done",
          u"setroom hall", u"wait"});
  EXPECT_EQ(h.window.output, u"Зал.\r\nВысокий.\r\nТут ключ.\r\n\r\n\r\nВыходы: с\r\n\r\n");
  EXPECT_EQ(h.Answer(u"осм"),
            u"\r\n>осм\r\nЗал.\r\nВысокий.\r\nТут ключ.\r\n\r\n\r\nВыходы: с\r\n");
  EXPECT_EQ(h.Answer(u"осм КЛЮЧ"), u"\r\n>осм КЛЮЧ\r\nРжавый.\r\n");
  // A name with capitals is never matched by the lower-cased words.
  EXPECT_EQ(h.Answer(u"осм Старая Лампа"),
            u"\r\n>осм Старая Лампа\r\nЯ не помню такого предмета.\r\n");
  // An empty second word describes the room, whatever follows.
  EXPECT_EQ(h.Answer(u"осм  ключ"),
            u"\r\n>осм  ключ\r\nЗал.\r\nВысокий.\r\nТут ключ.\r\n\r\n\r\nВыходы: с\r\n");
}

TEST(Look, SetroomInADarkRoomContinuesOnTheSameLine) {
  Harness h;
  // The darkness text ends without a line break, so the "!" printed by the next statement lands
  // directly behind it.
  h.Load({u"room cave", u"dark 1", u"+text Пещера.", u"done", u"setroom cave & pn !"});
  EXPECT_EQ(h.window.output, u"Ну и темень! Ничего не видно!!\r\n\r\n");
}

}  // namespace
}  // namespace talewisp::testing
