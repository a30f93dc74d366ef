/*
 * Writes whole game scripts and typed walks as text, some of fixed shape and some drawn from a
 * seed. Scripts are built in UTF-16 as lines ending in CR LF, then turned into Windows-1251 bytes
 * in one last step, while the walks leave as UTF-8 with one command to a line. The random builders
 * pass a single Dice by reference through their helpers, so each draw depends on the draws before
 * it, and adding or removing one changes the rest of that seed's text. Scripts put their
 * definitions first, then the starting `setroom` where there are rooms, then `wait` as the stop
 * line; labelled blocks, if there are any, follow it.
 */
#include "game_scripts.h"

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "text/cp1251.h"
#include "text/utf8.h"

namespace talewisp::bench {
namespace {

// The numbering of both the largest world and its walk comes from these three, so a walk names
// only functions, items and global functions that the world defines, apart from its deliberate
// unknown words.
constexpr int kSlots = 100;
constexpr int kFunctions = 10;
constexpr int kGlobals = 20;
constexpr int kLineEnds = 32766;  // LineCount 32767, the most a 16-bit count holds

constexpr std::array<std::u16string_view, 6> kItemVerbs = {u"трогать", u"щупать",  u"нюхать",
                                                           u"тянуть",  u"толкать", u"крутить"};

// Takes digits from the low end and puts each in front: 407 gives "7", "07", "407". The body runs
// before the test so that 0 gives "0" and not an empty text. `n` must not be negative, as the
// remainder would then fall below the digit characters.
std::u16string Number(int n) {
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n > 0);
  return text;
}

// If the encoder gives no value the whole script becomes empty, so the texts here must keep to
// characters that Windows-1251 has.
std::string Bytes(std::u16string_view text) { return EncodeCp1251(text).value_or(std::string{}); }

// Adds exactly one CR for each call, which LineLimitScript relies on when it counts line ends.
// `text` must hold no line break of its own.
void Line(std::u16string& script, std::u16string_view text) {
  script += text;
  script += u"\r\n";
}

// Each item takes 14 lines: its head, two texts, ten functions and `done`. Function 3 of an item,
// for example, answers to "трогать3 #;щупать3 #;" and so on through the six verbs, so the same
// names recur in all hundred items and only the item tells them apart.
void Items(std::u16string& script) {
  for (int k = 1; k <= kSlots; ++k) {
    const std::u16string n = Number(k);
    Line(script, u"item предмет" + n);
    Line(script, u"+downtext Здесь лежит предмет номер " + n + u".");
    Line(script, u"+text Обычный предмет номер " + n + u", ничем не примечательный.");
    for (int f = 1; f <= kFunctions; ++f) {
      std::u16string names;
      for (const auto verb : kItemVerbs) {
        if (!names.empty()) names += u';';
        names += std::u16string(verb) + Number(f) + u" #";
      }
      Line(script, u"+func " + names + u",pn Вы делаете с предметом " + n + u" действие " +
                       Number(f) + u".");
    }
    Line(script, u"done");
  }
}

// Joins the rooms in a ring, so that walking north or south does not run out of rooms. For room
// 100, 100 % 100 + 1 gives 1 as the next; room 1 takes 100 as the previous. Each room takes 15
// lines.
void Rooms(std::u16string& script) {
  for (int k = 1; k <= kSlots; ++k) {
    const std::u16string n = Number(k);
    const std::u16string next = Number(k % kSlots + 1);
    const std::u16string previous = Number(k == 1 ? kSlots : k - 1);
    Line(script, u"room комната" + n);
    Line(script, u"+title Комната " + n);
    Line(script, u"+text Просторная комната номер " + n +
                     u". Здесь тихо и пыльно.@На стенах висят старые картины.");
    // Names an item that Items has already written, which is why LargestWorld calls Items before
    // Rooms.
    Line(script, u"+item предмет" + n);
    Line(script,
         u"+func с;север;на север;идти на север;иди на север;пойти на север,"
         u"pn Вы идёте на север. | setroom комната" +
             next);
    Line(script,
         u"+func ю;юг;на юг;идти на юг;иди на юг;пойти на юг,"
         u"pn Вы идёте на юг. | setroom комната" +
             previous);
    Line(script,
         u"+func з;запад;на запад;идти на запад;иди на запад;пойти на запад,"
         u"pn Там глухая стена.");
    Line(script,
         u"+func в;восток;на восток;идти на восток;иди на восток;пойти на восток,"
         u"pn Там заколоченное окно.");
    Line(script,
         u"+func вверх;наверх;подняться;залезть;лезть вверх;карабкаться,"
         u"pn Потолок слишком высоко.");
    Line(script, u"+func вниз;спуститься;слезть;лечь;прилечь;лежать,pn Пол холодный.");
    // Starts at 7 because six functions are written out above; these four bring the room to
    // kFunctions. Adding one above means raising this start as well.
    for (int f = 7; f <= kFunctions; ++f) {
      const std::u16string m = Number(f);
      Line(script, u"+func сесть" + m + u";присесть" + m + u";отдохнуть" + m + u";осмотреть" + m +
                       u";слушать" + m + u";ждать" + m + u",pn Ничего не происходит.");
    }
    Line(script, u"done");
  }
}

// Leaves out the closing `wait`, which both callers add themselves. It comes to 2 + 20 + 1400 +
// 1500 + 2 = 2924 lines.
std::u16string LargestWorld() {
  std::u16string script;
  Line(script, u"gamename Большой мир");
  Line(script, u"exitview 1");
  for (int k = 1; k <= kGlobals; ++k)
    Line(script, u"globalfunc помощь" + Number(k) + u",pn Подсказка номер " + Number(k) + u".");
  Items(script);
  Rooms(script);
  Line(script, u"setroom комната1");
  Line(script, u"pn Вы стоите в первой комнате большого мира.");
  return script;
}

// The separator goes between statements only, so the same text can be one statement a line or one
// long body. `before` opens the first line and so carries the function's head where there is one.
std::string ParagraphScript(int statements, std::u16string_view before,
                            std::u16string_view separator) {
  std::u16string script(before);
  for (int k = 0; k < statements; ++k) {
    if (k > 0) script += separator;
    script += u"p слово ";
  }
  script += u"\r\nwait\r\n";
  return Bytes(script);
}

// The words of the random worlds: verbs that begin one another, "#" alone and inside words,
// capitals, and item names that begin each other.
constexpr std::array<std::u16string_view, 14> kVerbs = {
    u"взять",  u"взя", u"в",  u"вз",    u"открыть", u"от", u"осм",
    u"съесть", u"#",   u"##", u"Взять", u"трогать", u"тр", u"с"};
constexpr std::array<std::u16string_view, 9> kItemNames = {
    u"ключ", u"ключ ржавый", u"к", u"дверь", u"#", u"дв", u"Ключ", u"ключ#", u"сундук"};

// The one source of chance for the random scripts and walks. The same seed repeats the same draws
// from run to run.
class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed) {}
  // `n` must be above zero, as it is the divisor; the result is 0 to n - 1. Taking a plain
  // remainder keeps the outcome independent of the library's distribution classes.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
  // Chance(10) holds for the rolls 0 to 9 out of 100, so 0 would never hold and 100 would always
  // hold.
  bool Chance(int percent) { return Below(100) < percent; }
  // Takes any table with size() and indexing whose entries convert to a UTF-16 string; an empty
  // table would divide by zero in Below.
  template <typename Table>
  std::u16string Pick(const Table& table) {
    return std::u16string(table[static_cast<std::size_t>(Below(static_cast<int>(table.size())))]);
  }

 private:
  std::mt19937 engine_;
};

constexpr int kRandomRooms = 6;
constexpr int kRandomItems = 12;

// "#" is drawn alone, before, after and inside the words, and the last case gives an empty name,
// so a list from RandomNames can hold empty entries between its semicolons.
std::u16string RandomName(Dice& dice) {
  switch (dice.Below(7)) {
    case 0: return dice.Pick(kVerbs) + u" #";
    case 1: return u"#";
    case 2: return u"# " + dice.Pick(kVerbs);
    case 3: return dice.Pick(kVerbs);
    case 4: return dice.Pick(kVerbs) + u" " + dice.Pick(kItemNames);
    case 5: return dice.Pick(kVerbs) + u" #" + dice.Pick(kItemNames);
    default: return u"";
  }
}

std::u16string RandomNames(Dice& dice) {
  std::u16string names = RandomName(dice);
  for (int k = dice.Below(7); k > 0; --k)
    names += u";" + RandomName(dice);  // up to 7: one too many
  return names;
}

// The range is one wider than the items: 1 + Below(13) reaches п13, while the item blocks stop at
// п12, so some statements name an item without a block. RoomId stays within the six rooms.
std::u16string ItemId(Dice& dice) { return u"п" + Number(1 + dice.Below(kRandomItems + 1)); }
std::u16string RoomId(Dice& dice) { return u"к" + Number(1 + dice.Below(kRandomRooms)); }

// One statement of a body; some change the function tables while the game runs.
std::u16string RandomStatement(Dice& dice) {
  // Fourteen of the sixteen rolls have a case of their own; the other two print a numbered answer.
  switch (dice.Below(16)) {
    case 0: return u"+title " + dice.Pick(kItemNames);
    case 1: return u"item " + ItemId(dice);
    case 2: return u"room " + RoomId(dice);
    case 3: return u"+func " + RandomNames(dice) + u",pn новая " + Number(dice.Below(100));
    case 4: return u"-func " + RandomName(dice);
    case 5: return u"done";
    case 6: return u"-item " + ItemId(dice);
    case 7: return u"++item " + ItemId(dice);
    case 8: return u"--item " + ItemId(dice);
    case 9: return u"pickup " + ItemId(dice);
    case 10: return u"setroom " + RoomId(dice);
    case 11: return u"+item " + ItemId(dice);
    case 12: return u"+func_inv " + RandomNames(dice) + u",pn инв";
    case 13: return u"+func_loc " + RandomNames(dice) + u",pn лок";
    default: return u"pn ответ " + Number(dice.Below(1000));
  }
}

// One body in ten is empty. The others open by printing a number, which helps tell in the output
// which body ran, though numbers may repeat, and add up to three statements.
std::u16string RandomBody(Dice& dice) {
  if (dice.Chance(10)) return u"";
  std::u16string body = u"pn тело " + Number(dice.Below(1000));
  for (int k = dice.Below(4); k > 0; --k) body += u" | " + RandomStatement(dice);
  return body;
}

// Besides plain commands it draws spoiled ones: two blanks between the words, a second item name,
// the words in reverse, a verb outside kVerbs, and verb and name run together. "вверх" and "вниз"
// are not among the names of the direction function that the random rooms get.
std::u16string RandomWalkLine(Dice& dice) {
  switch (dice.Below(12)) {
    case 0: return u"осм";
    case 1: return u"осм " + dice.Pick(kItemNames);
    case 2:
      return dice.Pick(
          std::array<std::u16string_view, 6>{u"с", u"ю", u"в", u"з", u"вверх", u"вниз"});
    case 3: return u"инв";
    case 4: return dice.Pick(kVerbs);
    case 5: return dice.Pick(kVerbs) + u" " + dice.Pick(kItemNames);
    case 6: return dice.Pick(kVerbs) + u"  " + dice.Pick(kItemNames);
    case 7: return dice.Pick(kVerbs) + u" " + dice.Pick(kItemNames) + u" " + dice.Pick(kItemNames);
    case 8: return dice.Pick(kItemNames) + u" " + dice.Pick(kVerbs);
    case 9: return u"прыгать " + dice.Pick(kItemNames);
    case 10: return u"глоб" + Number(dice.Below(5));
    default: return dice.Pick(kVerbs) + dice.Pick(kItemNames);
  }
}

// The control flow of the random flow worlds: conditions of every kind (and faulty ones),
// nested `if`s whose branches hold " * ", `run`, `goto` to labels after the stop line,
// bodies that change the function tables (their own too), keywords in capitals, unknown
// keywords, empty statements and separators without their blanks.
constexpr int kFlowLabels = 4;
constexpr int kFlowVariables = 4;

std::u16string Variable(Dice& dice) { return u"v" + Number(1 + dice.Below(kFlowVariables)); }

// The last two operators, "><" and the empty one, are the faulty ones: with the empty one v2 and 3
// become "v23", a condition without a comparison. Case 3 can give "-0", and case 1 leaves a blank
// after the room id half the time.
std::u16string FlowCondition(Dice& dice) {
  const std::array<std::u16string_view, 6> ops = {u"=", u"<>", u">", u"<", u"><", u""};
  const std::u16string op = dice.Pick(ops);
  switch (dice.Below(6)) {
    case 0: return u"#" + ItemId(dice) + op + Number(dice.Below(2));
    case 1: return u"$" + Variable(dice) + op + RoomId(dice) + (dice.Chance(50) ? u" " : u"");
    case 2: return u"#$" + Variable(dice) + op + RoomId(dice);
    case 3: return Variable(dice) + op + u"-" + Number(dice.Below(3));
    default: return Variable(dice) + op + Number(dice.Below(4));
  }
}

// Raises the whole word or nothing, one time in ten. Only a to z are changed, which is enough for
// the Latin keywords passed in.
std::u16string Keyword(Dice& dice, std::u16string_view keyword) {
  std::u16string k(keyword);
  if (dice.Chance(10))
    for (char16_t& c : k)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return k;
}

// Declared ahead because FlowStatement, FlowIf and FlowBranch call one another.
std::u16string FlowStatement(Dice& dice, int depth);

// A branch of an `if`: statements joined by " * " (sometimes without the blanks).
std::u16string FlowBranch(Dice& dice, int depth) {
  // The step down in depth happens here and nowhere else; FlowStatement reads it to stop the
  // nesting.
  std::u16string branch = FlowStatement(dice, depth + 1);
  for (int k = dice.Below(3); k > 0; --k)
    branch += (dice.Chance(90) ? u" * " : u"*") + FlowStatement(dice, depth + 1);
  return branch;
}

// Rolls 0 to 4 bend the form: no `then`, `else` ahead of `then`, an empty branch on either side,
// and `then` glued to its neighbours, as in "if v1=2then". The other seven rolls give the regular
// form, four of them with an `else`.
std::u16string FlowIf(Dice& dice, int depth) {
  const std::u16string condition = FlowCondition(dice);
  switch (dice.Below(12)) {
    case 0: return Keyword(dice, u"if") + u" " + condition + u" " + FlowBranch(dice, depth);
    case 1:
      return u"if " + condition + u" else " + FlowBranch(dice, depth) + u" then " +
             FlowBranch(dice, depth);
    case 2: return u"if " + condition + u" then else " + FlowBranch(dice, depth);
    case 3: return u"if " + condition + u" then " + FlowBranch(dice, depth) + u" else";
    case 4: return u"if " + condition + u"then" + FlowBranch(dice, depth);
    case 5:
    case 6:
    case 7: return Keyword(dice, u"if") + u" " + condition + u" then " + FlowBranch(dice, depth);
    default:
      return Keyword(dice, u"if") + u" " + condition + u" then " + FlowBranch(dice, depth) +
             u" else " + FlowBranch(dice, depth);
  }
}

// Down to depth 3, five rolls in fifteen lead to another `if`; deeper, only rolls 0 to 9 are left
// and none of them nests. An `if` can thus stand at depths 0 to 3, four inside one another, and
// the recursion ends.
std::u16string FlowStatement(Dice& dice, int depth) {
  switch (dice.Below(depth > 3 ? 10 : 15)) {
    case 0: return Keyword(dice, u"set") + u" " + Variable(dice) + u"=" + Number(dice.Below(4));
    // The second form has no "=": v1 followed by 3 reads "set v13".
    case 1: return u"set " + Variable(dice) + (dice.Chance(50) ? u"=40000" : u"3");
    case 2: return Keyword(dice, u"pn") + u" поток " + Number(dice.Below(100));
    case 3: return u"p часть" + Number(dice.Below(10));
    // Labels 1 to 4 get a block in RandomFlowScript; a fifth can be drawn here and has none.
    case 4: return u"goto метка" + Number(1 + dice.Below(kFlowLabels + 1));
    case 5: return Keyword(dice, u"run") + u" " + RandomName(dice);
    case 6: return dice.Chance(50) ? u"" : u"пн неизвестно";
    case 7: return RandomStatement(dice);
    case 8: return u"changeroom " + RoomId(dice);
    // Uses the same five names as the global functions of the top part, so running it meets a name
    // already taken.
    case 9: return u"globalfunc глоб" + Number(dice.Below(5)) + u",pn новая глобальная";
    default: return FlowIf(dice, depth);
  }
}

// A body that may redefine the functions of its owner, its own name among them.
std::u16string FlowBody(Dice& dice, const std::u16string& names) {
  std::u16string body = FlowStatement(dice, 0);
  for (int k = dice.Below(5); k > 0; --k) {
    // One roll in twenty gives a separator without blanks, one puts an empty statement between two
    // separators, and the other eighteen give the usual form.
    const int cut = dice.Below(20);
    body += cut == 0 ? u"|" : cut == 1 ? u" |  | " : u" | ";
    // `names` is the owner's whole name list, so the body being run can meet a definition of its
    // own names partway through.
    body += dice.Chance(8) ? u"+func " + names + u",pn другое тело & pn " + Number(k)
                           : FlowStatement(dice, 0);
  }
  if (dice.Chance(5)) body += u" | ";
  return body;
}

// A line of the top part or of a label's block: statements joined by " & ".
std::u16string FlowLine(Dice& dice) {
  std::u16string line = FlowStatement(dice, 0);
  for (int k = dice.Below(3); k > 0; --k)
    line += (dice.Chance(90) ? u" & " : u"&") + FlowStatement(dice, 0);
  return line;
}

}  // namespace

// The seed fixes the entire world. Items come before the rooms that list them, and both before the
// closing `setroom`.
std::string RandomWorldScript(unsigned seed) {
  Dice dice(seed);
  std::u16string script;
  for (int k = 0; k < 5; ++k)
    Line(script, u"globalfunc глоб" + Number(k) + (dice.Chance(30) ? u" #" : u"") + u"," +
                     RandomBody(dice));
  for (int i = 1; i <= kRandomItems; ++i) {
    Line(script, u"item п" + Number(i));
    if (dice.Chance(70)) Line(script, u"+title " + dice.Pick(kItemNames));
    // Gives 0 to 11 functions, so an item can get one more than the ten that items have in the
    // largest world.
    for (int f = dice.Below(12); f > 0; --f) {
      const char16_t* kinds[] = {u"+func ", u"+func_loc ", u"+func_inv "};
      Line(script, kinds[dice.Below(3)] + RandomNames(dice) + u"," + RandomBody(dice));
    }
    Line(script, u"done");
  }
  for (int r = 1; r <= kRandomRooms; ++r) {
    Line(script, u"room к" + Number(r));
    Line(script, u"+text Комната " + Number(r) + u".");
    // Draws are independent, so one item may be listed twice in a room or in several rooms.
    for (int k = dice.Below(4); k > 0; --k) Line(script, u"+item " + ItemId(dice));
    for (int f = dice.Below(8); f > 0; --f)
      Line(script, u"+func " + RandomNames(dice) + u"," + RandomBody(dice));
    // Written last in the room, after functions whose random names may also hold "с" or "в". The
    // target may be the room itself.
    Line(script, u"+func с;ю;в;з,setroom " + RoomId(dice));
    Line(script, u"done");
  }
  for (int k = dice.Below(4); k > 0; --k) Line(script, u"++item " + ItemId(dice));
  Line(script, u"setroom к1");
  Line(script, u"wait");
  return Bytes(script);
}

// Has the frame of RandomWorldScript, but its bodies come from FlowBody, which needs each
// function's names; that is why they are drawn into a variable before the line is put together.
std::string RandomFlowScript(unsigned seed) {
  Dice dice(seed);
  std::u16string script;
  for (int k = 0; k < 5; ++k) {
    const std::u16string name = u"глоб" + Number(k);
    Line(script, u"globalfunc " + name + u"," + FlowBody(dice, name));
  }
  for (int i = 1; i <= kRandomItems; ++i) {
    Line(script, u"item п" + Number(i));
    if (dice.Chance(70)) Line(script, u"+title " + dice.Pick(kItemNames));
    for (int f = dice.Below(6); f > 0; --f) {
      const char16_t* kinds[] = {u"+func ", u"+func_loc ", u"+func_inv "};
      const std::u16string names = RandomNames(dice);
      Line(script, kinds[dice.Below(3)] + names + u"," + FlowBody(dice, names));
    }
    Line(script, u"done");
  }
  for (int r = 1; r <= kRandomRooms; ++r) {
    Line(script, u"room к" + Number(r));
    Line(script, u"+text Комната " + Number(r) + u".");
    for (int k = dice.Below(4); k > 0; --k) Line(script, u"+item " + ItemId(dice));
    for (int f = dice.Below(6); f > 0; --f) {
      const std::u16string names = RandomNames(dice);
      Line(script, u"+func " + names + u"," + FlowBody(dice, names));
    }
    Line(script, u"+func с;ю;в;з,setroom " + RoomId(dice) + u" | " + FlowStatement(dice, 0));
    Line(script, u"done");
  }
  // Up to five free lines run in the top part, ahead of the `setroom`, and may already jump to the
  // labels below.
  for (int k = dice.Below(6); k > 0; --k) Line(script, FlowLine(dice));
  Line(script, u"setroom к1");
  Line(script, u"wait");
  for (int label = 1; label <= kFlowLabels; ++label) {
    // One label in five is written in capitals, while the `goto` statements write theirs in small
    // letters.
    Line(script, (dice.Chance(20) ? u"МЕТКА" : u"метка") + Number(label) + u":");
    // At least one line, so no label is directly followed by its `wait`, which ends the block and
    // keeps it from running on into the next label.
    for (int k = 1 + dice.Below(3); k > 0; --k) Line(script, FlowLine(dice));
    Line(script, u"wait");
  }
  return Bytes(script);
}

// Starts its own Dice, so the walk does not depend on the world's seed and any walk can be played
// on any random world.
std::string RandomWalk(unsigned seed, int commands) {
  Dice dice(seed);
  std::u16string lines;
  for (int k = 0; k < commands; ++k) lines += RandomWalkLine(dice) + u"\n";
  return Utf16ToUtf8(lines);
}

// Three rolls in eight try a verb on an item drawn from all hundred. As item k starts in room k,
// most of these name an item that lies elsewhere.
std::string LargestWorldWalk(unsigned seed, int commands) {
  Dice dice(seed);
  std::u16string lines;
  for (int k = 0; k < commands; ++k) {
    switch (dice.Below(8)) {
      case 0: lines += u"осм"; break;
      case 1:
        lines += dice.Pick(std::array<std::u16string_view, 4>{u"с", u"ю", u"з", u"вниз"});
        break;
      case 2: lines += u"помощь" + Number(1 + dice.Below(kGlobals)); break;
      case 3: lines += u"прыгать " + Number(dice.Below(10)); break;
      case 4: lines += u"взять предмет" + Number(1 + dice.Below(kSlots)); break;
      default:
        lines += dice.Pick(kItemVerbs) + Number(1 + dice.Below(kFunctions)) + u" предмет" +
                 Number(1 + dice.Below(kSlots));
    }
    lines += u"\n";
  }
  return Utf16ToUtf8(lines);
}

std::string LargestWorldScript() { return Bytes(LargestWorld() + u"wait\r\n"); }

// Fills up to exactly kLineEnds. The world and its `wait` make 2925 lines, leaving 29841; 932 full
// sections of 32 lines take 29824, and the last 17 go to a label, 15 story lines and a `wait`.
std::string LineLimitScript() {
  std::u16string script = LargestWorld();
  Line(script, u"wait");
  std::size_t lineEnds = 0;
  for (const char16_t c : script)
    if (c == u'\r') ++lineEnds;
  for (int section = 1; lineEnds < kLineEnds; ++section) {
    Line(script, u"раздел" + Number(section) + u":");
    ++lineEnds;
    // The + 1 keeps one line free for the section's closing `wait`; without it a story line could
    // take the last place.
    for (int k = 1; k <= 30 && lineEnds + 1 < kLineEnds; ++k, ++lineEnds) {
      Line(script, u"pn Вы проходите по коридору номер " + Number(section) +
                       u", и где-то вдалеке слышен шум воды " + Number(k) + u".");
    }
    if (lineEnds < kLineEnds) {
      Line(script, u"wait");
      ++lineEnds;
    }
  }
  return Bytes(script);
}

// With CR LF as the separator each statement is a line of its own in the top part, whereas
// ParagraphBodyScript keeps them all on one line within a single function.
std::string ParagraphTopScript(int statements) { return ParagraphScript(statements, u"", u"\r\n"); }

std::string ParagraphBodyScript(int statements) {
  return ParagraphScript(statements, u"globalfunc абзац,", u" | ");
}

// `letters` must not be negative, since the cast would turn it into a huge length.
std::string UnbrokenWordScript(int letters) {
  std::u16string script;
  Line(script, u"globalfunc слово,p " + std::u16string(static_cast<std::size_t>(letters), u'ж'));
  Line(script, u"wait");
  return Bytes(script);
}

// `letters` counts the no-break spaces too: 8 gives two groups of three letters, each followed by
// a space. Windows-1251 has this character, so it survives the encoding.
std::string NoBreakSpacedScript(int letters) {
  std::u16string text;
  for (int k = 0; k < letters; ++k) text += (k % 4 == 3) ? u'\u00A0' : u'ж';
  std::u16string script;
  Line(script, u"globalfunc слово,p " + text);
  Line(script, u"wait");
  return Bytes(script);
}

// Puts all the nesting on one line; depth 2 gives "if глубина=0 then if глубина=0 then pn дно". No
// line sets the variable, so the conditions stay as they are from one command to the next.
std::string NestedIfScript(int depth) {
  std::u16string body;
  for (int k = 0; k < depth; ++k) body += u"if глубина=0 then ";
  std::u16string script;
  Line(script, u"globalfunc глубже," + body + u"pn дно");
  Line(script, u"wait");
  return Bytes(script);
}

// Each function flips its own variable between 0 and 1, so the switches are independent and their
// states multiply: two switches give 4 states when set at load and 9 when not.
std::string SwitchesScript(int switches, bool setAtLoad) {
  std::u16string text = u"room зал\r\n+text Зал с рычагами.\r\ndone\r\n";
  for (int k = 1; k <= switches; ++k) {
    const std::u16string n = Utf8ToUtf16(std::to_string(k));
    if (setAtLoad) text += u"set р" + n + u"=0\r\n";
    text += u"globalfunc рычаг" + n + u",if р" + n + u"=0 then set р" + n + u"=1 else set р" + n +
            u"=0\r\n";
  }
  text += u"setroom зал\r\nwait\r\n";
  return Bytes(text);
}

// The row has ends: room 1 gets no way west and the last room none east. `rooms` must be at least
// 1, as the game starts in к1. Three rooms with two switches give 3 * 4 = 12 states.
std::string RoomsAndSwitchesScript(int rooms, int switches) {
  std::u16string text;
  for (int r = 1; r <= rooms; ++r) {
    const std::u16string n = Utf8ToUtf16(std::to_string(r));
    text += u"room к" + n + u"\r\n+text Комната " + n + u".\r\n";
    if (r < rooms) text += u"+func в,setroom к" + Utf8ToUtf16(std::to_string(r + 1)) + u"\r\n";
    if (r > 1) text += u"+func з,setroom к" + Utf8ToUtf16(std::to_string(r - 1)) + u"\r\n";
    text += u"done\r\n";
  }
  for (int k = 1; k <= switches; ++k) {
    const std::u16string n = Utf8ToUtf16(std::to_string(k));
    text += u"set р" + n + u"=0\r\nglobalfunc рычаг" + n + u",if р" + n + u"=0 then set р" + n +
            u"=1 else set р" + n + u"=0\r\n";
  }
  text += u"setroom к1\r\nwait\r\n";
  return Bytes(text);
}

}  // namespace talewisp::bench
