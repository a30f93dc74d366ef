// The script checker: each kind of finding in a small script of its own, with its line and
// text; scripts that must pass clean; the file's form; the table limits.
#include <cctype>
#include <string>
#include <vector>

#include "console/script_check.h"
#include "game/command_words.h"
#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// The text for an empty list is there for failure messages: an assertion that expected one finding
// then says that there were none instead of ending in a blank.
std::string Describe(const std::vector<ScriptWarning>& warnings) {
  std::string text;
  for (const ScriptWarning& w : warnings)
    text += std::to_string(w.line) + ": " + Utf16ToUtf8(w.text) + "\n";
  return text.empty() ? "(no findings)\n" : text;
}

// Checks a script given as lines, saved as an author's editor saves them.
std::vector<ScriptWarning> Check(std::u16string_view script) {
  // Encodes the script as Windows-1251 before checking, so a case can write Cyrillic directly and
  // still pass the check of the file's form. The tests of that form bypass this function and hand
  // over raw bytes.
  return CheckScriptBytes(Cp1251(script), u"игра.teg");
}

// The script must give exactly one finding, so the rest of its lines have to be free of others:
// set x=1 stands before if x=1 because an x that is never set would be a second finding. The field
// what also becomes the test's name, so two cases must differ in it even after blanks and signs
// have turned into underscores.
struct FindingCase {
  const char* what;
  std::u16string script;
  int line;
  std::u16string text;
};

class OneFinding : public ::testing::TestWithParam<FindingCase> {};

TEST_P(OneFinding, IsReportedAtItsLineWithItsText) {
  const FindingCase& c = GetParam();
  const auto warnings = Check(c.script);
  // Has to be an assertion, since the next lines read warnings[0]. Its message lists what was
  // found, which shows at once whether a case went silent or gained a second finding.
  ASSERT_EQ(warnings.size(), 1u) << c.what << "\n" << Describe(warnings);
  EXPECT_EQ(warnings[0].line, c.line) << c.what;
  EXPECT_EQ(Utf16ToUtf8(warnings[0].text), Utf16ToUtf8(c.text)) << c.what;
}

const std::u16string kOneLetter =
    u" из одной буквы: оно подойдёт к любой строке игрока, которая начинается с этой буквы";

INSTANTIATE_TEST_SUITE_P(
    Checker, OneFinding,
    ::testing::Values(
        // Statements the dispatcher does not know, wherever they stand.
        FindingCase{"unknown statement on a line", Script({u"pn a", u"frob x"}), 2,
                    u"неизвестная команда «frob»"},
        FindingCase{"unknown statement after &", Script({u"pn a & Frob x"}), 1,
                    u"неизвестная команда «frob»"},
        FindingCase{"unknown statement in a room function body",
                    Script({u"room зал", u"+func трогать,pn a | frob", u"done"}), 2,
                    u"неизвестная команда «frob»"},
        FindingCase{"unknown statement in a global function body",
                    Script({u"pn a", u"globalfunc подсказка,frob | pn b"}), 2,
                    u"неизвестная команда «frob»"},
        FindingCase{"unknown statement in an else branch",
                    Script({u"set x=1", u"if x=1 then pn a else pn b * frob"}), 2,
                    u"неизвестная команда «frob»"},
        FindingCase{
            "unknown statement in an if inside a body",
            Script({u"set x=1", u"room зал", u"+func трогать,if x=1 then frob * pn a", u"done"}), 3,
            u"неизвестная команда «frob»"},
        FindingCase{"a tab instead of the blank", Script({u"pn\tпривет"}), 1,
                    u"неизвестная команда «pn\tпривет» (после команды нужен пробел, а не "
                    u"табуляция)"},
        // Labels and the run.
        FindingCase{"goto without its label", Script({u"goto конец", u"wait", u"начало:", u"wait"}),
                    1, u"goto: нет строки-метки «конец:»"},
        FindingCase{"goto whose label line has a blank",
                    Script({u"goto конец", u"wait", u"конец :", u"wait"}), 1,
                    u"goto: нет строки-метки «конец:»; есть «конец :» (строка 3), но метка "
                    u"должна совпадать без лишних пробелов"},
        FindingCase{"label line reached in sequence",
                    Script({u"pn a", u"сцена:", u"pn b", u"wait"}), 2,
                    u"строка-метка «сцена:» выполняется по порядку после предыдущей строки, как "
                    u"неизвестная команда; поставьте перед ней строку wait"},
        FindingCase{"label line after a section that a line's goto ran",
                    Script({u"goto a", u"wait", u"a:", u"pn a", u"wait", u"b:", u"wait"}), 6,
                    u"строка-метка «b:» выполняется по порядку: раздел, который запустил goto из "
                    u"строки сценария, кончается строкой wait (строка 5), и после неё выполнение "
                    u"той строки идёт дальше, как неизвестная команда; поставьте перед меткой ещё "
                    u"одну строку wait"},
        FindingCase{"label line on the first line", Script({u"начало:", u"pn a", u"wait"}), 1,
                    u"строка-метка «начало:» выполняется первой при загрузке, как неизвестная "
                    u"команда; поставьте перед ней строку wait"},
        FindingCase{"a stop line written with a capital", Script({u"pn a", u"Wait", u"pn b"}), 2,
                    u"wait здесь не останавливает выполнение: останавливает только строка, в "
                    u"которой ровно wait (строчными, без пробелов и других команд)"},
        FindingCase{"run of a name no room function has",
                    Script({u"room зал", u"+func трогать,run открыть", u"done"}), 2,
                    u"run: ни у одной комнаты нет функции, у которой одно из первых трёх имён "
                    u"«открыть»"},
        FindingCase{"run of a fourth name",
                    Script({u"room зал", u"+func а1;а2;а3;открыть,pn a",
                            u"+func трогать,run открыть", u"done"}),
                    3,
                    u"run: ни у одной комнаты нет функции, у которой одно из первых трёх имён "
                    u"«открыть»; имя есть в строке 2, но run ищет только среди первых трёх имён "
                    u"функции"},
        // Rooms and items named but never defined.
        FindingCase{"setroom to a room that differs in case",
                    Script({u"room зал", u"done", u"setroom Зал"}), 3,
                    u"комната «Зал» нигде не определена (нет строки room Зал); есть «зал» "
                    u"(строка 1), а заглавные и строчные буквы и пробелы различаются"},
        FindingCase{"changeroom to no room", Script({u"changeroom подвал"}), 1,
                    u"комната «подвал» нигде не определена (нет строки room подвал)"},
        FindingCase{"+item of no item", Script({u"room зал", u"+item ключ", u"done"}), 2,
                    u"предмет «ключ» нигде не определён (нет строки item ключ)"},
        FindingCase{"+item before its item is made",
                    Script({u"room зал", u"+item ключ", u"item ключ", u"done"}), 2,
                    u"предмет «ключ» создаётся только ниже (строка 3): здесь его ещё нет"},
        FindingCase{"deleteitem of no room",
                    Script({u"item ключ", u"done", u"globalfunc трогать,deleteitem кухня,ключ"}), 3,
                    u"комната «кухня» нигде не определена (нет строки room кухня)"},
        FindingCase{"item condition on no item", Script({u"if #ключ=1 then pn a"}), 1,
                    u"предмет «ключ» нигде не определён (нет строки item ключ)"},
        FindingCase{"room condition on no room", Script({u"if $где=подвал then pn a"}), 1,
                    u"комната «подвал» нигде не определена (нет строки room подвал)"},
        // Functions.
        FindingCase{"seven names",
                    Script({u"room зал", u"+func а1;а2;а3;а4;а5;а6;а7,pn a", u"done"}), 2,
                    u"у функции 7 имён, а можно не больше 6: игра покажет ошибку и оставит "
                    u"только первые 6"},
        FindingCase{"seven names, the dropped one with yo",
                    Script({u"room зал", u"+func а1;а2;а3;а4;а5;а6;ёлка,pn a", u"done"}), 2,
                    u"у функции 7 имён, а можно не больше 6: игра покажет ошибку и оставит "
                    u"только первые 6"},
        FindingCase{"+func_inv in room mode",
                    Script({u"room зал", u"+func_inv трогать,pn a", u"done"}), 2,
                    u"+func_inv при описании комнаты: такие функции бывают только у предметов, "
                    u"функция не добавится"},
        FindingCase{"+func_loc in room mode",
                    Script({u"room зал", u"+func_loc трогать,pn a", u"done"}), 2,
                    u"+func_loc при описании комнаты: такие функции бывают только у предметов, "
                    u"функция не добавится"},
        FindingCase{"+func_inv with nothing being defined", Script({u"+func_inv трогать,pn a"}), 1,
                    u"+func_inv вне описания предмета не добавит функцию, а сменит вид последней "
                    u"функции предмета с номером DefIndex; поставьте перед ней item"},
        FindingCase{"+func with nothing being defined", Script({u"+func трогать,pn a"}), 1,
                    u"+func вне описания комнаты или предмета ничего не добавит: поставьте перед "
                    u"ней room или item"},
        FindingCase{"+func without a comma", Script({u"room зал", u"+func трогать pn a", u"done"}),
                    2, u"+func: нет запятой между именами и телом функции, функция не добавится"},
        FindingCase{"item name with a capital",
                    Script({u"item ключ", u"+title Ржавый ключ", u"done"}), 2,
                    u"имя предмета «Ржавый ключ» с заглавными буквами: осмотр и ответы игры на "
                    u"слова игрока его не найдут, игрок вводит слова строчными"},
        FindingCase{
            "a name two functions of one room share",
            Script({u"room зал", u"+func трогать;гладить,pn a", u"+func гладить,pn b", u"done"}), 3,
            u"имя «гладить» уже есть у другой функции этой комнаты (строка 2): сработает "
            u"последняя из них"},
        FindingCase{"a name two functions of a reopened room share",
                    Script({u"room зал", u"+func трогать,pn a", u"room кухня", u"room зал",
                            u"+func трогать,pn b", u"done"}),
                    5,
                    u"имя «трогать» уже есть у другой функции этой комнаты (строка 2): сработает "
                    u"последняя из них"},
        FindingCase{
            "a name two functions of one item share",
            Script({u"item ключ", u"+func взять #,pn a", u"+func_inv взять #,pn b", u"done"}), 3,
            u"имя «взять #» уже есть у другой функции этого предмета (строка 2): "
            u"сработает последняя из них"},
        FindingCase{"two global functions of one name",
                    Script({u"globalfunc подсказка,pn a", u"globalfunc подсказка,pn b"}), 2,
                    u"глобальная функция «подсказка» уже есть (строка 1): сработает последняя из "
                    u"них"},
        FindingCase{"a one-letter global name", Script({u"globalfunc к,pn a"}), 1,
                    u"имя функции «к»" + kOneLetter},
        FindingCase{"a one-letter room name", Script({u"room зал", u"+func к,pn a", u"done"}), 2,
                    u"имя функции «к»" + kOneLetter},
        FindingCase{"a function behind the look word",
                    Script({u"room зал", u"+func осм стол,pn a", u"done"}), 2,
                    u"функция «осм стол» не вызовется: строка на «осм» — команда осмотра"},
        FindingCase{
            "a function behind a changed look word",
            Script({u"setlooktext смотреть", u"room зал", u"+func смотреть стол,pn a", u"done"}), 3,
            u"функция «смотреть стол» не вызовется: строка на «смотреть» — команда осмотра"},
        FindingCase{"a room function behind a movement word",
                    Script({u"room зал", u"+func вниз по лестнице,pn a", u"done"}), 2,
                    u"функция «вниз по лестнице» не вызовется: строку на «вниз» игра понимает как "
                    u"движение и ищет функцию комнаты с именем ровно «вниз»"},
        FindingCase{"a global function named as a direction", Script({u"globalfunc назад,pn a"}), 1,
                    u"функция «назад» не вызовется строкой «назад»: строку на «назад» игра "
                    u"понимает как движение, а движение ищет только функции комнаты; сработает "
                    u"лишь на строки, где за этими буквами сразу идут другие"},
        FindingCase{"a function behind the inventory", Script({u"globalfunc инв сумки,pn a"}), 1,
                    u"функция «инв сумки» не вызовется: на «инв» игра отвечает своей командой"},
        FindingCase{"killing oneself is the console's", Script({u"globalfunc убить себя,pn a"}), 1,
                    u"функция «убить себя» не вызовется: на «убить себя» игра отвечает сама"},
        // Flags.
        FindingCase{"dark with a word", Script({u"room зал", u"dark да", u"done"}), 2,
                    u"dark: параметр должен быть 1 или 0, а здесь «да»"},
        FindingCase{"dark with a trailing blank", Script({u"room зал", u"dark 1 ", u"done"}), 2,
                    u"dark: параметр должен быть 1 или 0, а здесь «1 » (лишние пробелы)"},
        FindingCase{"lie with a word", Script({u"room зал", u"lie yes", u"done"}), 2,
                    u"lie: параметр должен быть 1 или 0, а здесь «yes»; игра молча ничего не "
                    u"изменит"},
        FindingCase{"exitview without a parameter", Script({u"exitview"}), 1,
                    u"exitview: параметр должен быть 1 или 0, а здесь его нет"},
        FindingCase{"dark while an item is being defined",
                    Script({u"item ключ", u"dark 1", u"done"}), 2,
                    u"dark при описании предмета относится к комнате с тем же номером, что у "
                    u"предмета; поставьте перед ней room"},
        FindingCase{"+item after done", Script({u"item ключ", u"room зал", u"done", u"+item ключ"}),
                    4,
                    u"+item вне описания комнаты относится к пустой комнате 0; поставьте перед "
                    u"ней room"},
        FindingCase{"+downtext while a room is being defined",
                    Script({u"room зал", u"+downtext Здесь лежит ключ.", u"done"}), 2,
                    u"+downtext при описании комнаты относится к предмету с тем же номером, что у "
                    u"комнаты; поставьте перед ней item"},
        FindingCase{"+text with nothing being defined", Script({u"+text Зал."}), 1,
                    u"+text вне описания комнаты или предмета ничего не делает"},
        FindingCase{
            "withdrawing with nothing being defined",
            Script({u"room зал", u"+func трогать,pn a", u"done", u"-func трогать"}), 4,
            u"-func вне описания комнаты или предмета ничего не делает: поставьте перед ней "
            u"room (или item для функций предметов)"},
        FindingCase{"withdrawing no name", Script({u"room зал", u"-func трогать", u"done"}), 2,
                    u"-func: ни у одной функции нет имени «трогать»"},
        FindingCase{"look word with a capital", Script({u"setlooktext Осм"}), 1,
                    u"слово осмотра «Осм» с заглавными буквами: игрок не сможет его набрать, "
                    u"слова игрока приводятся к строчным"},
        FindingCase{"| on a script line", Script({u"pn Дверь открыта. | setroom зал"}), 1,
                    u"«|» разделяет команды только в теле функции; в строке сценария команды "
                    u"разделяет « & »"},
        // Variables and conditions.
        FindingCase{"set without =", Script({u"set x 1"}), 1,
                    u"в set нет знака =: команда ничего не изменит"},
        FindingCase{"set of a word", Script({u"set x=abc"}), 1,
                    u"set: «abc» — не число: игра возьмёт 0"},
        FindingCase{"set of a number with more after it", Script({u"set x=7abc"}), 1,
                    u"set: «7abc» — не число: игра прочтёт его как 7"},
        FindingCase{"set beyond 16 bits", Script({u"set x=40000"}), 1,
                    u"set: значение «40000» вне пределов от -32768 до 32767"},
        FindingCase{"set of a fraction", Script({u"set x=2.5"}), 1,
                    u"set: дробное значение «2.5» станет 2"},
        FindingCase{"set with blanks round =", Script({u"set x =1"}), 1,
                    u"имя переменной «x » начинается или кончается пробелом: это другая "
                    u"переменная, чем «x»"},
        FindingCase{"if without then", Script({u"set x=1", u"if x=1 pn a"}), 2,
                    u"в if нет слова then: команда ничего не выполнит"},
        FindingCase{"if without an operator", Script({u"if x then pn a"}), 1,
                    u"в условии «x» нет знака сравнения (=, <>, >, <): if ничего не выполнит"},
        FindingCase{"then inside a word", Script({u"set x=1", u"if x=1then pn a"}), 2,
                    u"первое «then» стоит внутри слова «x=1then»: условие и ветви разрежутся "
                    u"по нему"},
        FindingCase{"else inside a word", Script({u"set x=1", u"if x=1 then pn a.else pn b"}), 2,
                    u"первое «else» стоит внутри слова «a.else»: ветви разрежутся по нему"},
        FindingCase{"else before then", Script({u"set x=1", u"if x=1 else pn b then pn a"}), 2,
                    u"в if слово else стоит раньше then: команда ничего не выполнит"},
        FindingCase{"greater or equal", Script({u"set x=1", u"if x>=1 then pn a"}), 2,
                    u"в условии «x>=1» нет сравнения «больше или равно»: знак = сравнивает на "
                    u"равенство, а лишний знак становится частью имени или числа"},
        FindingCase{"a condition on a word", Script({u"set x=1", u"if x=abc then pn a"}), 2,
                    u"if: справа в условии «abc» — не число: игра возьмёт 0"},
        FindingCase{"a variable never set", Script({u"set дверь=1", u"if Дверь=1 then pn a"}), 2,
                    u"переменная «Дверь» нигде не получает значения командой set: в условии она "
                    u"всегда 0; есть «дверь», а заглавные и строчные буквы и пробелы "
                    u"различаются"}),
    [](const ::testing::TestParamInfo<FindingCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so any other
      // character is replaced: "+item of no item" becomes "_item_of_no_item".
      std::string name = param.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Scripts an author writes on purpose: none of them is a finding.
TEST(Checker, CorrectScriptsPassClean) {
  const std::vector<std::u16string> scripts = {
      Script({u"item Ключ", u"done", u"room зал", u"+item Ключ", u"+func взять ключ,pickup КЛЮЧ",
              u"done", u"setroom зал"}),
      // The room condition finds the room without the blank before "then".
      Script({u"room маяк", u"done", u"if $где=маяк then pn a"}),
      // A global function with «ё» and one of its name with «е».
      Script({u"globalfunc ёлка,pn a", u"globalfunc елка,pn a"}),
      // A carried-only and a here-only function may share a name.
      Script({u"item лампа", u"+func_loc взять #,pickup лампа", u"+func_inv взять #,pn Уже.",
              u"done"}),
      // Room functions named as the directions are the exits.
      Script({u"room зал", u"+func с;вверх,setroom зал", u"+func в,pn b", u"done", u"setroom зал"}),
      // A label after a stop line, and a goto whose section returns before the next label.
      Script({u"goto a", u"a:", u"pn a", u"wait", u"wait", u"b:", u"pn b", u"wait"}),
      Script({u"pn a", u"wait", u"a:", u"goto b", u"c:", u"wait", u"b:", u"pn b", u"wait"}),
      // Numbers the game reads whole.
      Script({u"set x=-12", u"set y=+7", u"set z= 3 ", u"set w=1e2", u"if x<>1.5 then pn a"}),
      // Definition statements after changeroom address the room entered.
      Script({u"item ключ", u"room зал", u"done", u"globalfunc трогать,changeroom зал | +item ключ",
              u"room подвал", u"dark 1", u"lie 0", u"done"}),
  };
  for (const std::u16string& script : scripts) {
    const auto warnings = Check(script);
    EXPECT_TRUE(warnings.empty()) << Utf16ToUtf8(script) << Describe(warnings);
  }
}

struct FormCase {
  const char* what;
  std::string bytes;
  int line;
  std::u16string text;
};

TEST(Checker, FileFormIsReportedAloneBeforeAnythingElse) {
  const std::u16string utf8 =
      u"файл записан в UTF-8, а игра читает Windows-1251: русский текст будет искажён; "
      u"перекодируйте: talewisp-term --convert игра.teg новый.teg";
  // Told at the line that lacks its CR: of pn a, pn b, pn c and pn d the third ends in LF alone,
  // so the line is 3. One such end is enough.
  const std::u16string lf =
      u"строка кончается одним LF без CR: игра склеит её со следующей в одну строку; сохраните "
      u"файл с концами строк CR LF: talewisp-term --convert игра.teg новый.teg";
  const auto utf16 = [](std::u16string_view) {
    return std::u16string(
        u"файл записан в UTF-16, а игра читает Windows-1251, по байту на букву: весь текст "
        u"будет искажён; перекодируйте: talewisp-term --convert игра.teg новый.teg");
  };
  // The UTF-16 strings are given with their lengths because they contain zero bytes, and a string
  // built from the bare literal would end at the first one. The four of them expect the same text,
  // whichever byte order they use, and two have no byte order mark, so the form has to be
  // recognised without it too.
  const std::vector<FormCase> cases = {
      {"UTF-8 Russian text", "pn a\r\nfrob\r\npn Привет\r\n", 3, utf8},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFpn a\r\n", 1, utf8},
      {"LF line ends", "pn a\nfrob\n", 1, lf},
      {"one LF among CR LF", "pn a\r\npn b\r\npn c\npn d\r\n", 3, lf},
      // Windows Notepad's "Unicode": the line ends would read as LF alone.
      {"UTF-16 with a byte order mark", std::string("\xFF\xFEp\0n\0 \0\x10\x04\r\0\n\0", 12), 1,
       utf16(u"UTF-16")},
      {"UTF-16 big-endian with its byte order mark", std::string("\xFE\xFF\0p\0\r\0\n", 8), 1,
       utf16(u"UTF-16")},
      {"UTF-16LE without the mark", std::string("p\0n\0\r\0\n\0p\0", 10), 1, utf16(u"UTF-16LE")},
      {"UTF-16BE without the mark", std::string("\0p\0n\0\r\0\n\0p", 10), 1, utf16(u"UTF-16BE")},
  };
  for (const FormCase& c : cases) {
    const auto warnings = CheckScriptBytes(c.bytes, u"игра.teg");
    ASSERT_EQ(warnings.size(), 1u) << c.what << "\n" << Describe(warnings);
    EXPECT_EQ(warnings[0].line, c.line) << c.what;
    EXPECT_EQ(Utf16ToUtf8(warnings[0].text), Utf16ToUtf8(c.text)) << c.what;
  }
  // Russian in Windows-1251 is not taken for UTF-8.
  EXPECT_TRUE(Check(Script({u"pn Привет, мир! Ёлка «в» лесу."})).empty());
}

// Each table's first slot beyond its limit is named at its line.
TEST(Checker, TableLimitsNameTheFirstSlotLost) {
  // Each script exceeds one table by exactly one entry, so a single finding is due, at the line of
  // that entry.
  struct Case {
    const char* what;
    std::u16string script;
    int line;
    std::u16string text;
  };
  std::vector<std::u16string> rooms, items, functions, globals, variables;
  for (int i = 1; i <= 101; ++i) {
    const std::u16string n = Utf8ToUtf16(std::to_string(i));
    rooms.push_back(u"room к" + n);
    items.push_back(u"item п" + n);
    variables.push_back(u"set в" + n + u"=1");
  }
  for (int i = 1; i <= 21; ++i)
    globals.push_back(u"globalfunc г" + Utf8ToUtf16(std::to_string(i)) + u",pn a");
  functions.push_back(u"room зал");
  for (int i = 1; i <= 11; ++i)
    functions.push_back(u"+func ф" + Utf8ToUtf16(std::to_string(i)) + u",pn a");
  std::vector<std::u16string> conditions = {u"room зал", u"done"};
  for (int i = 1; i <= 100; ++i)
    conditions.push_back(u"set в" + Utf8ToUtf16(std::to_string(i)) + u"=1");
  conditions.push_back(u"if $где=зал then pn a");  // the game creates «где» too
  // The lines made in the loops are joined here with CR LF; a bare LF would be told as the file's
  // form and hide the finding under test.
  const auto join = [](const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines) text += line + u"\r\n";
    return text;
  };
  const std::vector<Case> cases = {
      {"rooms", join(rooms), 101,
       u"комната «к101» — 101-я: больше 100 комнат не бывает, она не будет создана"},
      {"items", join(items), 101,
       u"предмет «п101» — 101-й: больше 100 предметов не бывает, он не будет создан"},
      {"variables", join(variables), 101,
       u"переменная «в101» — 101-я: больше 100 переменных не бывает, она не будет создана"},
      {"a variable of a room condition", join(conditions), 103,
       u"переменная «где» — 101-я: больше 100 переменных не бывает, она не будет создана"},
      {"global functions", join(globals), 21,
       u"глобальная функция «г21» — 21-я: больше 20 глобальных функций не бывает, она не "
       u"сохранится"},
      {"functions of a room", join(functions), 12,
       u"функция «ф11» — 11-я у этой комнаты: больше 10 функций не бывает, она не сохранится"},
  };
  for (const Case& c : cases) {
    const auto warnings = Check(c.script);
    ASSERT_EQ(warnings.size(), 1u) << c.what << "\n" << Describe(warnings);
    EXPECT_EQ(warnings[0].line, c.line) << c.what;
    EXPECT_EQ(Utf16ToUtf8(warnings[0].text), Utf16ToUtf8(c.text)) << c.what;
  }
}

TEST(Checker, LinesBeyondTheLineTableAreNamed) {
  // 32800 lines are 33 more than the game can hold, yet one finding is expected, at the first line
  // lost, 32767 + 1 = 32768. The lines are bare comments, which give no finding themselves.
  std::string bytes;
  for (int i = 0; i < 32800; ++i) bytes += "rem\r\n";
  const auto warnings = CheckScriptBytes(bytes, u"игра.teg");
  ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
  EXPECT_EQ(warnings[0].line, 32768);
  EXPECT_EQ(Utf16ToUtf8(warnings[0].text),
            "в файле больше 32767 строк: игра не загрузит эту строку и все следующие");
}

// Nesting the game would stop at is found without the checker itself nesting without end.
TEST(Checker, DeepNestingIsReportedNotFollowed) {
  // Nested in the then-parts, and in the else-parts, where both branches reach the bound.
  for (const std::u16string_view level : {u"if x=0 then ", u"if x=0 then pn b else "}) {
    // Gives x a value so that the conditions do not name a variable that is never set, and makes
    // the nested line number 2.
    std::u16string line = u"set x=0\r\n";
    // 5000 levels are five times the bound of 1000 named in the message, so the checker has to
    // give up well before the end of the line instead of nesting down to it.
    for (int i = 0; i < 5000; ++i) line += level;
    line += u"pn a\r\n";
    const auto warnings = Check(line);
    ASSERT_EQ(warnings.size(), 1u) << Utf16ToUtf8(level) << Describe(warnings);
    EXPECT_EQ(warnings[0].line, 2);
    EXPECT_EQ(Utf16ToUtf8(warnings[0].text),
              "команды вложены глубже 1000 уровней: игра остановит выполнение");
  }
}

struct NestedCutCase {
  const char* what;
  std::u16string line;
  std::vector<std::string> unknown;  // the unknown statements found, in order
};

// Deep parts of one line are cut at their own separators and else, as the game cuts them:
// each level's search starts where the outer one left off and must not skip or invent one.
TEST(Checker, PartsNestedInOneLineAreCutAtTheirOwnSeparators) {
  std::u16string thenChain;  // an unknown statement and a nested if at each of 300 levels
  std::u16string deepThen;   // 900 levels down, a sequence; the outermost else after it
  std::vector<std::string> chainFound;
  // Builds "if x=0 then zz0 * if x=0 then zz1 * " and so on, ending in pn a. Each name must be
  // found once, in rising order: a search that starts too far on would lose one, and one that
  // starts too early would repeat one. 300 levels stay under the bound of 1000, so no finding
  // about depth is mixed in.
  for (int i = 0; i < 300; ++i) {
    const std::u16string name = u"zz" + Utf8ToUtf16(std::to_string(i));
    thenChain += u"if x=0 then " + name + u" * ";
    chainFound.push_back(Utf16ToUtf8(name));
  }
  thenChain += u"pn a";
  for (int i = 0; i < 900; ++i) deepThen += u"if x=0 then ";
  // The first else of the whole line belongs to the outermost if, so that its then-part runs from
  // the second if to zzin, and zzout is its else-part. The 899 inner ifs have no else, and at the
  // bottom pn a * zzin is cut in two. An inner level must therefore not take the else that lies
  // beyond its own end. 900 levels are still under the bound.
  deepThen += u"pn a * zzin else zzout";
  // The last case mixes three separators: & cuts the line into two statements, | cuts the body of
  // fff into three, and * cuts the then-branch of the if in the middle. The five names must come
  // out in reading order.
  const NestedCutCase cases[] = {
      {"a statement and an if at each level", thenChain, chainFound},
      {"a sequence at the bottom, the first else outermost", deepThen, {"zzin", "zzout"}},
      {"one level, both branches", u"if x=0 then zz1 * pn a else zz2 * zz3", {"zz1", "zz2", "zz3"}},
      {"bodies, branches and lines",
       u"globalfunc fff,zz1 | if x=0 then zz2 * zz3 | zz4 & zz5",
       {"zz1", "zz2", "zz3", "zz4", "zz5"}},
  };
  for (const NestedCutCase& c : cases) {
    // set x=0 before it and wait after it make the tested line number 2 and leave x known.
    const auto warnings = Check(u"set x=0\r\n" + c.line + u"\r\nwait\r\n");
    std::vector<std::string> found;
    for (const ScriptWarning& w : warnings) {
      EXPECT_EQ(w.line, 2) << c.what;
      if (w.kind == u"условие") continue;  // an if in a branch that goes on after it
      const std::string text = Utf16ToUtf8(w.text);
      // rfind with position 0 looks at the start of the text and nowhere else, so it serves as a
      // test of the prefix. The name is then what stands between the prefix and the closing
      // quotation mark: «zz1» gives zz1. Sizes and positions are both in bytes of UTF-8, so they
      // agree.
      const std::string prefix = "неизвестная команда «";
      ASSERT_EQ(text.rfind(prefix, 0), 0u) << c.what << "\n" << Describe(warnings);
      found.push_back(text.substr(prefix.size(), text.find("»") - prefix.size()));
    }
    EXPECT_EQ(found, c.unknown) << c.what << "\n" << Describe(warnings);
  }
}

// One list serves two comparisons: the lines the checker names and the lines the game really runs.
// The numbers stand in the order in which the label lines run. An empty typed means that the load
// alone is looked at.
struct LabelRunCase {
  const char* what;
  std::u16string script;
  std::u16string typed;      // a line the player types after the load, or none
  std::vector<int> reached;  // the label lines that run as statements
};

// The label lines the checker names are those the game itself runs as unknown statements.
TEST(Checker, LabelLinesReachedInSequenceAreThoseTheGameRuns) {
  const std::vector<LabelRunCase> cases = {
      {"a label straight after a line", Script({u"pn a", u"сцена:", u"pn b", u"wait"}), u"", {2}},
      {"a section that a line's goto ran hands back after its stop line",
       Script({u"goto a", u"a:", u"pn a", u"wait", u"b:", u"pn b", u"wait"}),
       u"",
       {5}},
      {"a second stop line ends the handed back run",
       Script({u"goto a", u"a:", u"pn a", u"wait", u"wait", u"b:", u"pn b", u"wait"}),
       u"",
       {}},
      {"a section run from the top part",
       Script({u"pn a", u"goto x", u"wait", u"x:", u"pn c", u"wait", u"y:", u"pn d", u"wait"}),
       u"",
       {7}},
      {"a goto in a branch may hand back too",
       Script({u"set x=1", u"if x=1 then goto a", u"pn после", u"wait", u"a:", u"pn a", u"wait",
               u"b:", u"wait"}),
       u"",
       {8}},
      {"a label straight after the label a goto continues after",
       Script({u"goto a", u"wait", u"a:", u"b:", u"pn x", u"wait"}),
       u"",
       {4}},
      {"the lines after a label that no goto names run only from above",
       Script({u"goto a", u"wait", u"x:", u"pn x", u"a:", u"pn a", u"wait"}),
       u"",
       {}},
      {"of two equal label lines a goto takes the last",
       Script({u"goto b", u"wait", u"b:", u"b:", u"pn b", u"wait"}),
       u"",
       {}},
      {"a section run two levels deep hands back twice",
       Script({u"goto x", u"wait", u"b:", u"pn b", u"wait", u"wait", u"x:", u"goto b", u"pn x",
               u"wait", u"c:", u"wait"}),
       u"",
       {7}},
      {"lines between a stop line and a label never run",
       Script({u"globalfunc прыг,goto a | goto b", u"wait", u"", u"rem ---", u"a:", u"pn a",
               u"wait", u"", u"b:", u"pn b", u"wait"}),
       u"прыг",
       {}},
  };
  for (const LabelRunCase& c : cases) {
    std::vector<int> named;
    // Other findings of the script are left out: those whose text opens with «строка-метка» are
    // about a label line being run, while one about a missing label opens with «goto».
    for (const ScriptWarning& w : Check(c.script))
      if (Utf16ToUtf8(w.text).starts_with("строка-метка")) named.push_back(w.line);
    EXPECT_EQ(named, c.reached) << c.what << "\n" << Describe(Check(c.script));

    Harness h;
    h.Load(c.script);
    if (!c.typed.empty()) h.Type(c.typed);
    std::vector<int> run;
    for (const Box& box : h.window.boxes) {
      // The game announces an unknown statement in a box that gives the file line after these
      // words. The two blanks at the end belong to the text looked for, so the digits begin right
      // after it; stoi reads them and stops at the first other character.
      const std::u16string_view mark = u"Строка файла:  ";
      const std::size_t at = box.text.find(mark);
      if (box.title == u"Внимание!" && at != std::u16string::npos)
        run.push_back(std::stoi(Utf16ToUtf8(box.text.substr(at + mark.size()))));
    }
    EXPECT_EQ(run, c.reached) << c.what << ": the game";
  }
}

// A line of junk gives findings of readable length: quoted script text is cut short.
TEST(Checker, LongScriptTextIsShownCutShort) {
  const std::u16string junk(5000, u'ж');
  // A quotation keeps 79 characters and adds an ellipsis, 80 in all.
  const std::u16string shown = u"«" + std::u16string(79, u'ж') + u"…»";
  // The limit counts the quoted text as a whole: in frob followed by the junk the four letters
  // leave room for 75 more, 4 + 75 = 79. The setroom finding shows the name twice, and both are
  // cut. For goto the colon that a short label is shown with falls into the part cut off.
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"frob" + junk, u"неизвестная команда «frob" + std::u16string(75, u'ж') + u"…»"},
      {u"setroom " + junk, u"комната " + shown + u" нигде не определена (нет строки room " +
                               std::u16string(79, u'ж') + u"…)"},
      {u"set x=" + junk, u"set: " + shown + u" — не число: игра возьмёт 0"},
      {u"goto " + junk, u"goto: нет строки-метки " + shown},
  };
  for (const auto& [line, text] : cases) {
    const auto warnings = Check(Script({line}));
    ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
    EXPECT_EQ(Utf16ToUtf8(warnings[0].text), Utf16ToUtf8(text));
  }
}

TEST(Checker, FindingsComeInLineOrder) {
  const auto warnings = Check(
      Script({u"globalfunc а,frob", u"room зал", u"+item ключ", u"done", u"goto нет", u"dark 2"}));
  std::vector<int> lines;
  for (const auto& w : warnings) lines.push_back(w.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 1, 3, 5, 6})) << Describe(warnings);
}

}  // namespace
}  // namespace talewisp::testing

namespace talewisp::testing {
namespace {

// The words the checker calls taken by the console are exactly those whose lines never reach
// a function: a global function named with the word and one more never runs for them.
TEST(Checker, WordsTakenBeforeMatchingAreTheConsolesOwn) {
  // The list may mix words the console takes with words it leaves to functions, since the test
  // compares the checker's answer with the game's and fixes neither.
  std::vector<std::u16string_view> words = {
      u"~info",    u"/цвет",  u"~lock",   u"about",  u"ждать",    u"debug", u"###1",
      u"помощь",   u"cls",    u"###_per", u"###",    u"осм",      u"взять", u"убить",
      u"прыгнуть", u"съесть", u"выпить",  u"вперед", u"осмотреть"};
  // The inventory and movement words come from their own tables, so a word added there is tested
  // without a change here.
  words.insert(words.end(), kInventoryWords.begin(), kInventoryWords.end());
  words.insert(words.end(), kMovementWords.begin(), kMovementWords.end());
  for (const std::u16string_view word : words) {
    Harness h;
    // The function's name is the word and «тест», and exactly that is typed, so the function would
    // run unless the console answers first. «СРАБОТАЛО» is not part of the typed line, so an echo
    // of that line cannot be taken for the function's output.
    h.Load({u"globalfunc " + std::u16string(word) + u" тест,pn СРАБОТАЛО", u"wait"});
    h.Type(std::u16string(word) + u" тест");  // "cls" empties the story: look at all of it
    const bool ran = h.window.output.find(u"СРАБОТАЛО") != std::u16string::npos;
    // «осм» is the look word in force, as the script has no setlooktext. A mismatch fails either
    // way: a taken word whose function runs, or a free one whose function does not.
    EXPECT_EQ(ran, !TakenBeforeMatching(word, u"осм")) << Utf16ToUtf8(word);
  }
}

}  // namespace
}  // namespace talewisp::testing
