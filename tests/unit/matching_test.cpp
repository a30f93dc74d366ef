// Function matching: global, room and item functions whose name begins the line, the
// item kinds, and the refusals when nothing runs.
#include <string>
#include <vector>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Each line gets its own line break, the last one included, so a result can be joined to further
// script text with a plain +.
std::u16string Lines(const std::vector<std::u16string>& lines) {
  std::u16string script;
  for (const auto& line : lines) script += line + u"\r\n";
  return script;
}

// Expected when a +func_inv name matches but its item only lies in the room.
const std::u16string kNeedCarry = u"Это нельзя сделать, пока предмет не будет у вас.\r\n";
// Expected when a +func_loc name matches but its item is only carried.
const std::u16string kNoCarry = u"Это нельзя сделать с предметом, пока вы его несёте.\r\n";
const std::u16string kNoSuchItem = u"Я не помню такого предмета.\r\n";
// The word is the first one of the line after lower-casing. A line that starts with a blank has an
// empty first word, so Unknown(u"") leaves four quote marks in a row.
std::u16string Unknown(std::u16string_view word) {
  return u"Я не знаю слова ''" + std::u16string(word) + u"''!\r\n";
}

struct LineCase {
  std::u16string line;
  std::u16string reply;  // printed after the echo
};

// Each case loads the script into a new game, so no case can depend on what an earlier line
// changed.
void ExpectReplies(const std::u16string& script, const std::vector<LineCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    h.Load(script);
    // A warning box means that part of the script was not taken as intended, and the reply would
    // then prove nothing. The case stops here instead.
    ASSERT_TRUE(h.window.boxes.empty()) << "the fixture loads without warnings";
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + c.reply);
  }
}

// The same name test at every level: the raw line must begin with the name exactly.
TEST(Matching, NameBeginsTheRawLineAtEveryLevel) {
  // The same function name is defined once at each level, so a single table of lines must give
  // identical replies from all three searches.
  const std::vector<std::pair<const char*, std::u16string>> levels = {
      {"global", Lines({u"globalfunc открыть дверь,pn Открыто.", u"wait"})},
      {"room", Lines({u"room hall", u"+func открыть дверь,pn Открыто.", u"done", u"changeroom hall",
                      u"wait"})},
      {"item here", Lines({u"item дверь", u"+func открыть дверь,pn Открыто.", u"room hall",
                           u"+item дверь", u"done", u"changeroom hall", u"wait"})},
  };
  // "открыть дверью" runs because its first 13 characters are the name. A second blank shifts the
  // text and breaks the match. Capitals break it too, because the line is compared as typed, yet
  // the refusal shows the lower-cased word.
  const std::vector<LineCase> cases = {
      {u"открыть дверь", u"Открыто.\r\n"},      {u"открыть дверь ключом", u"Открыто.\r\n"},
      {u"открыть дверью", u"Открыто.\r\n"},     {u"открыть дверь ", u"Открыто.\r\n"},
      {u"Открыть дверь", Unknown(u"открыть")},  {u"ОТКРЫТЬ ДВЕРЬ", Unknown(u"открыть")},
      {u"открыть  дверь", Unknown(u"открыть")}, {u"открыть две", Unknown(u"открыть")},
      {u" открыть дверь", Unknown(u"")},
  };
  for (const auto& [level, script] : levels) {
    SCOPED_TRACE(level);
    ExpectReplies(script, cases);
  }
}

TEST(Matching, TheHighestMatchingGlobalSlotWinsWhateverItsLength) {
  // "открыть дверь" begins with both names, and the later definition wins. The next script swaps
  // the two and the short name wins, so position decides and not length. "открыть окно" matches
  // only the short name.
  ExpectReplies(
      Lines({u"globalfunc открыть,pn Короткое.", u"globalfunc открыть дверь,pn Длинное.", u"wait"}),
      {{u"открыть дверь", u"Длинное.\r\n"}, {u"открыть окно", u"Короткое.\r\n"}});
  ExpectReplies(
      Lines({u"globalfunc открыть дверь,pn Длинное.", u"globalfunc открыть,pn Короткое.", u"wait"}),
      {{u"открыть дверь", u"Короткое.\r\n"}});
  ExpectReplies(
      Lines({u"globalfunc открыть,pn Первое.", u"globalfunc открыть,pn Второе.", u"wait"}),
      {{u"открыть", u"Второе.\r\n"}});
}

TEST(Matching, AnEmptyGlobalBodyLetsTheSearchGoOn) {
  // The highest match has no body, so the room is asked; the lower global is not used.
  const std::u16string globals =
      u"globalfunc открыть,pn Глобальное.\r\nglobalfunc открыть дверь,\r\n";
  // For "открыть дверь" the later global matches with an empty body, so the search moves on to the
  // room instead of going back to the first global. "открыть окно" matches only the first global,
  // which has a body and runs.
  ExpectReplies(globals + Lines({u"room hall", u"+func открыть дверь,pn Комната.", u"done",
                                 u"changeroom hall", u"wait"}),
                {{u"открыть дверь", u"Комната.\r\n"}, {u"открыть окно", u"Глобальное.\r\n"}});
  // With no room or item to ask, the line ends as an unknown word, although the first global has a
  // body and its name also begins the line.
  ExpectReplies(globals + u"wait\r\n", {{u"открыть дверь", Unknown(u"открыть")}});
}

TEST(Matching, GlobalBeatsRoomAndRoomBeatsItem) {
  const std::u16string world = Lines({
      u"item ключ",
      u"+func взять #,pn Предмет.",
      u"room hall",
      u"+item ключ",
      u"+func взять ключ;поднять ключ,pn Комната.",
      u"done",
      u"changeroom hall",
  });
  // Three functions match this line: the global one, the room's, and the item's "взять #" read as
  // "взять ключ". The global one runs and the other two stay silent.
  ExpectReplies(u"globalfunc взять ключ,pn Глобально.\r\n" + world + u"wait\r\n",
                {{u"взять ключ", u"Глобально.\r\n"}});
  // Without the global function the room answers before the item. The semicolon separates
  // alternative names of one function, so "поднять ключ" reaches the same body.
  ExpectReplies(world + u"wait\r\n",
                {{u"взять ключ", u"Комната.\r\n"}, {u"поднять ключ", u"Комната.\r\n"}});
}

TEST(Matching, OnlyTheCurrentRoomsFunctionsAreSearched) {
  ExpectReplies(Lines({u"room other", u"+func открыть,pn Другая.", u"room hall", u"done",
                       u"changeroom hall", u"wait"}),
                {{u"открыть", Unknown(u"открыть")}});
}

TEST(Matching, TheLastRoomMatchWins) {
  // As with globals, position decides: "открыть дверь" matches both functions and the later one
  // runs. The swapped script below shows that a longer name gains nothing.
  ExpectReplies(Lines({u"room hall", u"+func открыть,pn Первая.", u"+func открыть дверь,pn Вторая.",
                       u"done", u"changeroom hall", u"wait"}),
                {{u"открыть дверь", u"Вторая.\r\n"}, {u"открыть окно", u"Первая.\r\n"}});
  ExpectReplies(Lines({u"room hall", u"+func открыть дверь,pn Первая.", u"+func открыть,pn Вторая.",
                       u"done", u"changeroom hall", u"wait"}),
                {{u"открыть дверь", u"Вторая.\r\n"}});
}

struct ExclusionCase {
  const char* level;
  std::u16string definition;  // defines a function named `name`
  std::u16string line;
  std::u16string reply;
};

// The four one-letter direction names are left out at the room level only.
TEST(Matching, OneLetterDirectionNamesNeverMatchAtTheRoomLevel) {
  // Each builder leaves a room block open at its end, so the shared tail with "done" and
  // "changeroom hall" fits all three.
  const auto room = [](std::u16string_view name) {
    return u"room hall\r\n+func " + std::u16string(name) + u",pn Сработало.\r\n";
  };
  const auto item = [](std::u16string_view name) {
    return u"item ключ\r\n+func " + std::u16string(name) +
           u",pn Сработало.\r\nroom hall\r\n+item ключ\r\n";
  };
  const auto global = [](std::u16string_view name) {
    return u"globalfunc " + std::u16string(name) + u",pn Сработало.\r\nroom hall\r\n";
  };
  // Names match as beginnings, so a way named "в" would otherwise catch each line starting with
  // that letter, such as "взять ключ". The exclusion covers small letters in any name slot, as
  // "сесть;в" shows. A capital "С", another letter such as "к" and the longer "вниз" still match.
  const std::vector<ExclusionCase> cases = {
      {"room в", room(u"в"), u"взять ключ", kNoSuchItem},
      {"room с", room(u"с"), u"съесть", u"Съесть что?\r\n"},
      {"room ю", room(u"ю"), u"юла", Unknown(u"юла")},
      {"room з", room(u"з"), u"звонить", Unknown(u"звонить")},
      {"room вниз", room(u"вниз"), u"внизу пусто", u"Сработало.\r\n"},
      {"room к", room(u"к"), u"кот", u"Сработало.\r\n"},
      {"room С", room(u"С"), u"Сесть", u"Сработало.\r\n"},
      {"room в in a later name", room(u"сесть;в"), u"взять", u"Взять что?\r\n"},
      {"global в", global(u"в"), u"взять ключ", u"Сработало.\r\n"},
      {"item в", item(u"в"), u"взять ключ", u"Сработало.\r\n"},
      {"item з", item(u"з"), u"звонить", u"Сработало.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ExpectReplies(c.definition + u"done\r\nchangeroom hall\r\nwait\r\n", {{c.line, c.reply}});
  }
}

// This differs from the global level, where an empty body that finds nothing further ends in the
// unknown word reply. Once a room function has matched, the refusals are skipped, so an empty body
// is a way to make a line do nothing at all.
TEST(Matching, AMatchedRoomFunctionWithAnEmptyBodyAnswersNothing) {
  ExpectReplies(
      Lines({u"item лампа", u"+func_inv зажечь #,pn Горит.", u"room hall", u"+item лампа",
             u"+func сесть,", u"+func зажечь лампа,", u"done", u"changeroom hall", u"wait"}),
      {
          {u"сесть", u""},
          {u"сесть на пол", u""},
          // the lamp's refusal is not printed either
          {u"зажечь лампа", u""},
      });
}

TEST(Matching, ItemsAreAskedWhenTheRoomFunctionHasNoBody) {
  // The room's match has no body, so the items are searched next and the chair's function runs.
  // Its two statements, split by "|", both print.
  ExpectReplies(Lines({u"item стул", u"+func сесть,pn Вы сели на стул. | pn Удобно.", u"room hall",
                       u"+item стул", u"+func сесть,", u"done", u"changeroom hall", u"wait"}),
                {{u"сесть", u"Вы сели на стул.\r\nУдобно.\r\n"}});
}

TEST(Matching, HashStandsForTheItemsName) {
  // The "#" is replaced by the item's name before comparing, at each place it occurs. A typed "#"
  // therefore matches no item function. For the second item the title "коробка" is the name that
  // counts, and "Box" serves only the script.
  ExpectReplies(
      Lines({u"item шкатулка", u"+func открыть #,pn Открыто.",
             u"+func сравнить # и #,pn Одинаковы.", u"item Box", u"+title коробка",
             u"+func открыть #,pn Коробка открыта.", u"room hall", u"+item шкатулка", u"+item Box",
             u"+func трясти #,pn Комната.", u"done", u"changeroom hall", u"wait"}),
      {
          {u"открыть шкатулка", u"Открыто.\r\n"},
          {u"открыть шкатулку", Unknown(u"открыть")},
          {u"открыть #", Unknown(u"открыть")},
          {u"сравнить шкатулка и шкатулка", u"Одинаковы.\r\n"},
          {u"сравнить шкатулка и #", Unknown(u"сравнить")},
          {u"открыть коробка", u"Коробка открыта.\r\n"},
          {u"открыть box", Unknown(u"открыть")},
          // room and global names keep their "#"
          {u"трясти шкатулка", Unknown(u"трясти")},
          {u"трясти #", u"Комната.\r\n"},
      });
}

TEST(Matching, HashFollowsTheCurrentName) {
  Harness h;
  h.Load({u"item шар", u"+func пнуть #,pn Пнули.", u"room hall", u"+item шар", u"done",
          u"changeroom hall", u"wait"});
  EXPECT_EQ(h.Answer(u"пнуть шар"), Echo(u"пнуть шар") + u"Пнули.\r\n");
  // The name is changed after loading, and the function answers to the new one at once, so "#" is
  // filled in at matching time rather than when the script is read. The capital letter works
  // because function names are compared with the raw line.
  h.world().Items[1].Name = u"Мяч";
  EXPECT_EQ(h.Answer(u"пнуть Мяч"), Echo(u"пнуть Мяч") + u"Пнули.\r\n");
  EXPECT_EQ(h.Answer(u"пнуть шар"), Echo(u"пнуть шар") + Unknown(u"пнуть"));
}

// The places where the lamp may be, seen from the player's room. Neither means that it lies only
// in the other room.
enum class Where { Here, Carried, Both, Neither };

// Two replies are needed because the refusals depend on the verb: "включить" is a known verb and
// "зажечь" is not. They differ only where no function runs and no carry refusal applies.
struct KindCase {
  std::u16string_view statement;  // +func, +func_loc or +func_inv
  Where where;
  std::u16string unknownVerbReply;  // to "зажечь лампа"
  std::u16string knownVerbReply;    // to "включить лампа"
};

TEST(Matching, ItemKindRule) {
  const std::u16string runs = u"Горит.\r\n";
  const std::u16string named = u"Это нельзя включить!\r\n";
  // A plain +func runs if the item is here or carried, +func_loc needs it here and +func_inv needs
  // it carried. Being in both places satisfies all three. When the item is only in the wrong
  // place, the carry refusal is printed whatever the verb. With the item in neither place, the
  // usual refusals for the verb apply.
  const std::vector<KindCase> cases = {
      {u"+func", Where::Here, runs, runs},
      {u"+func", Where::Carried, runs, runs},
      {u"+func", Where::Both, runs, runs},
      {u"+func", Where::Neither, Unknown(u"зажечь"), named},
      {u"+func_loc", Where::Here, runs, runs},
      {u"+func_loc", Where::Carried, kNoCarry, kNoCarry},
      {u"+func_loc", Where::Both, runs, runs},
      {u"+func_loc", Where::Neither, Unknown(u"зажечь"), named},
      {u"+func_inv", Where::Here, kNeedCarry, kNeedCarry},
      {u"+func_inv", Where::Carried, runs, runs},
      {u"+func_inv", Where::Both, runs, runs},
      {u"+func_inv", Where::Neither, Unknown(u"зажечь"), named},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.statement) + " where " + std::to_string(static_cast<int>(c.where)));
    for (const std::u16string_view line : {u"зажечь лампа", u"включить лампа"}) {
      Harness h;
      // The item is defined without being placed in a room, because the flags below are set by
      // hand for each case. The lamp takes item slot 1, the hall room 1 and the cellar room 2.
      h.Load({u"room hall", u"room cellar", u"done", u"changeroom hall", u"item лампа",
              std::u16string(c.statement) + u" зажечь #;включить #,pn Горит.", u"done", u"wait"});
      ASSERT_TRUE(h.window.boxes.empty());
      World& w = h.world();
      ASSERT_EQ(w.CurRoom, 1);
      w.Rooms[1].ItemHere[1] = (c.where == Where::Here || c.where == Where::Both) ? kTrue : kFalse;
      w.Inventory[1] = (c.where == Where::Carried || c.where == Where::Both) ? kTrue : kFalse;
      w.Rooms[2].ItemHere[1] = kTrue;  // lying elsewhere never counts
      const std::u16string& reply = line == u"зажечь лампа" ? c.unknownVerbReply : c.knownVerbReply;
      EXPECT_EQ(h.Answer(line), Echo(line) + reply) << Utf16ToUtf8(line);
    }
  }
}

// A match accepted because the item lies here is done with: a location function of an
// item both here and carried sets no refusal mark, even when its body is empty.
TEST(Matching, AMatchAcceptedHereSetsNoMark) {
  // The lamp lies here and is also carried through "++item". Being here is enough for +func_loc,
  // so carrying is not held against it. The body is empty, nothing runs, and the replies are those
  // for the verb alone, not the one about carrying.
  ExpectReplies(Lines({u"item лампа", u"+func_loc зажечь #;включить #,", u"room hall",
                       u"+item лампа", u"done", u"changeroom hall", u"++item лампа", u"wait"}),
                {{u"зажечь лампа", Unknown(u"зажечь")}, {u"включить лампа", kNoSuchItem}});
}

TEST(Matching, CarryNeededComesBeforeCarryForbidden) {
  // The lamp is here but must be carried, and the torch is carried but must lie here. Each one
  // alone gives its own refusal.
  const auto script = [](bool withLamp, bool withTorch) {
    std::u16string s;
    if (withLamp) s += u"item лампа\r\n+func_inv зажечь,pn Лампа.\r\n";
    if (withTorch) s += u"item факел\r\n+func_loc зажечь,pn Факел.\r\n";
    s += u"room hall\r\n";
    if (withLamp) s += u"+item лампа\r\n";  // here, not carried: needs carrying
    s += u"done\r\nchangeroom hall\r\n";
    if (withTorch) s += u"++item факел\r\n";  // carried, not here: forbidden
    return s + u"wait\r\n";
  };
  // The torch is the later item, yet the lamp's refusal is printed. The choice between the two
  // refusals is a fixed order and does not follow slots.
  ExpectReplies(script(true, true), {{u"зажечь", kNeedCarry}});
  ExpectReplies(script(false, true), {{u"зажечь", kNoCarry}});
  ExpectReplies(script(true, false), {{u"зажечь", kNeedCarry}});
}

TEST(Matching, AcceptedMatchWinsOverMarks) {
  // A runnable match anywhere in the loop runs, whatever refusal marks others set.
  ExpectReplies(Lines({u"item камень", u"+func осмотреть,pn Камень.", u"item лампа",
                       u"+func_inv осмотреть,pn Лампа.", u"item факел",
                       u"+func_loc осмотреть,pn Факел.", u"room hall", u"+item камень",
                       u"+item лампа", u"done", u"changeroom hall", u"++item факел", u"wait"}),
                {{u"осмотреть", u"Камень.\r\n"}});
}

TEST(Matching, TheHighestItemAndFunctionSlotWins) {
  ExpectReplies(Lines({u"item камень", u"+func осмотреть всё,pn Первый.", u"item кирпич",
                       u"+func осмотреть всё,pn Второй.", u"room hall", u"+item камень",
                       u"+item кирпич", u"done", u"changeroom hall", u"wait"}),
                {{u"осмотреть всё", u"Второй.\r\n"}});
  // The higher item cannot run its function here: the lower one's runs.
  ExpectReplies(Lines({u"item камень", u"+func осмотреть всё,pn Первый.", u"item кирпич",
                       u"+func_inv осмотреть всё,pn Второй.", u"room hall", u"+item камень",
                       u"+item кирпич", u"done", u"changeroom hall", u"wait"}),
                {{u"осмотреть всё", u"Первый.\r\n"}});
  // Within one item the later function slot wins.
  ExpectReplies(Lines({u"item камень", u"+func тронуть,pn Общее.", u"+func тронуть #,pn Точное.",
                       u"+func пнуть #,pn Точное.", u"+func пнуть,pn Общее.", u"room hall",
                       u"+item камень", u"done", u"changeroom hall", u"wait"}),
                {{u"тронуть камень", u"Точное.\r\n"},
                 {u"тронуть", u"Общее.\r\n"},
                 {u"пнуть камень", u"Общее.\r\n"}});
}

TEST(Matching, UnknownWordRefusal) {
  // The verb is judged before the item: "зажечь яблоко" names an item lying here and is still
  // refused for its first word. The tilde is kept as part of the word.
  ExpectReplies(
      Lines({u"item яблоко", u"room hall", u"+item яблоко", u"done", u"changeroom hall", u"wait"}),
      {
          {u"прыгать", Unknown(u"прыгать")},
          {u"Прыгать Высоко", Unknown(u"прыгать")},
          {u"зажечь яблоко", Unknown(u"зажечь")},
          {u" съесть яблоко", Unknown(u"")},
          {u"~помощь", Unknown(u"~помощь")},
      });
}

// Known verbs that name an existing item with no runnable function, wherever it lies.
TEST(Matching, NamedItemRefusalChosenByTheVerb) {
  // The apple lies in the cellar while the player is in the hall, so these refusals do not depend
  // on being near it. Three verbs have their own text and the others are put into a common
  // sentence in lower case. "съесть " with a blank has an empty second word and looks for an item,
  // while "съесть" alone has one word and asks what.
  ExpectReplies(Lines({u"item яблоко", u"room cellar", u"+item яблоко", u"room hall", u"done",
                       u"changeroom hall", u"wait"}),
                {
                    {u"съесть яблоко", u"Это выглядит неапетитно\r\n"},
                    {u"убить яблоко", u"Это неубиваемо!\r\n"},
                    {u"использовать яблоко", u"Что-то я не понимаю, как это использовать...\r\n"},
                    {u"взять яблоко", u"Это нельзя взять!\r\n"},
                    {u"есть яблоко", u"Это нельзя есть!\r\n"},
                    {u"сожрать яблоко", u"Это нельзя сожрать!\r\n"},
                    {u"защититься яблоко", u"Это нельзя защититься!\r\n"},
                    {u"ВЗЯТЬ ЯБЛОКО", u"Это нельзя взять!\r\n"},
                    // the phrase need only begin with the name
                    {u"съесть яблоко целиком", u"Это выглядит неапетитно\r\n"},
                    {u"съесть яблокогрызку", u"Это выглядит неапетитно\r\n"},
                    {u"съесть  яблоко", kNoSuchItem},
                    {u"съесть яблоки", kNoSuchItem},
                    {u"съесть ябл", kNoSuchItem},
                    {u"съесть грушу", kNoSuchItem},
                    {u"съесть ", kNoSuchItem},
                    {u"съесть", u"Съесть что?\r\n"},
                    {u"есть", u"Есть что?\r\n"},
                    {u"использовать", u"Использовать что?\r\n"},
                });
}

TEST(Matching, ANameWithCapitalsIsNeverNamedByTheWords) {
  // Typing the name with its exact capitals does not help, because the words are lower-cased and
  // the item's name is not. The search for functions differs here, as it uses the raw line.
  ExpectReplies(Lines({u"item Яблоко", u"+title Красное Яблоко", u"room hall", u"+item Яблоко",
                       u"done", u"changeroom hall", u"wait"}),
                {{u"съесть Красное Яблоко", kNoSuchItem}, {u"съесть красное яблоко", kNoSuchItem}});
}

// An empty name would begin any phrase, so slot 0 must not count in this search, or each known
// verb with a second word would seem to name an item.
TEST(Matching, NoItemsNameNothing) {
  // Item slot 0 has an empty name, which names nothing.
  ExpectReplies(u"wait\r\n", {{u"съесть что-нибудь", kNoSuchItem}, {u"взять", u"Взять что?\r\n"}});
}

TEST(Matching, AMatchedItemFunctionWithoutBodySkipsTheNamedItemRefusal) {
  // The function for "съесть яблоко" matches but has no body. The match alone is enough to drop
  // the reply about the named item, which leaves the one for an item not found.
  ExpectReplies(Lines({u"item яблоко", u"+func съесть #,", u"+func съесть,", u"room hall",
                       u"+item яблоко", u"done", u"changeroom hall", u"wait"}),
                {{u"съесть яблоко", kNoSuchItem}, {u"съесть", u"Съесть что?\r\n"}});
  // Without the empty matching function the item is only named.
  ExpectReplies(
      Lines({u"item яблоко", u"room hall", u"+item яблоко", u"done", u"changeroom hall", u"wait"}),
      {{u"съесть яблоко", u"Это выглядит неапетитно\r\n"}});
}

TEST(Matching, TheChosenBodyRunsOnce) {
  Harness h;
  h.Load({u"globalfunc считать,pn Раз. | set n=1 | pn Два.", u"wait"});
  // A second run would print both lines twice. The count of 1 and the value in Vars[1] show that
  // the statement between the two prints ran as well, and that variables are numbered from 1.
  EXPECT_EQ(h.Answer(u"считать"), Echo(u"считать") + u"Раз.\r\nДва.\r\n");
  EXPECT_EQ(h.world().VarCount, 1);
  EXPECT_EQ(h.world().Vars[1].Value, 1);
}

}  // namespace
}  // namespace talewisp::testing
