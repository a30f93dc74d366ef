/*
 * Turns the program's arguments into one CommandLine: an action with the files and settings it
 * needs, or a usage error with its text. A single pass looks options up in a table, lets the
 * matching row record what was asked, and gathers the rest as file names. Combinations are judged
 * only after the pass, so the order in which options were typed doesn't decide whether they clash;
 * help and version end the pass early. Convert is settled first, then check, and play is what
 * remains. The usage line and the long help are fixed text, kept in step with the parser by hand.
 */
#include "term/command_line.h"

#include <array>

#include "console/game_file.h"

namespace talewisp::term {
namespace {

// HelpText spells the bound out as "32 МиБ (33554432 байт)", that is 32 * 1024 * 1024. Changing
// the constant stops the build here, as a reminder to change the text with it.
static_assert(kMaxScriptBytes == 33554432, "the help text names the bound of a game file");

// Starts from a fresh CommandLine, whose action is UsageError by default, so nothing the options
// had already set reaches the caller with the refusal.
CommandLine Usage(std::string error) {
  CommandLine line;
  line.error = std::move(error);
  return line;
}

// What the options have said so far.
struct Given {
  CommandLine line;
  // These two only note the wish: the action is chosen after the arguments are read, which lets
  // "--check --convert" and "--convert --check" meet the same refusal.
  bool check = false;
  bool convert = false;
};

// One row of the option table. Each apply is a lambda without captures, which converts to a plain
// function pointer and lets the whole table be constexpr; what it learns therefore has to go
// through `given`.
struct Option {
  std::string_view shortName;  // empty when the option has none
  std::string_view longName;
  bool takesValue;  // the next argument (or what follows "=") is the option's value
  // Applies the option; true when the command line is complete with it (help, version).
  bool (*apply)(Given& given, std::string_view value);
};

// Every option the player can give. A new one is a row here and a line of HelpText.
constexpr std::array kOptions = {
    Option{"-h", "--help", false,
           [](Given& given, std::string_view) {
             // True ends the parsing at once: "--help --bogus" shows the help, while "--bogus
             // --help" is refused, as the unknown option comes first. The checks after the loop
             // are skipped too, so "--check --batch --help" is still a request for help.
             given.line.action = CommandLine::Action::Help;
             return true;
           }},
    Option{"", "--version", false,
           [](Given& given, std::string_view) {
             given.line.action = CommandLine::Action::Version;
             return true;
           }},
    Option{"", "--batch", false,
           [](Given& given, std::string_view) {
             given.line.batch = true;
             return false;
           }},
    Option{"", "--check", false,
           [](Given& given, std::string_view) {
             given.check = true;
             return false;
           }},
    Option{"", "--convert", false,
           [](Given& given, std::string_view) {
             given.convert = true;
             return false;
           }},
    Option{"", "--utf8", false,
           [](Given& given, std::string_view) {
             // Accepted here by itself; whether --convert was given too is tested once the loop
             // has ended.
             given.line.toUtf8 = true;
             return false;
           }},
    Option{"", "--overwrite", false,
           [](Given& given, std::string_view) {
             given.line.overwrite = true;
             return false;
           }},
    Option{"", "--restore", true,
           [](Given& given, std::string_view file) {
             // Assigning to a std::string copies the characters, so the result doesn't depend on
             // the argument views. A repeated option replaces the earlier value: "--restore a
             // --restore b" starts from b.
             given.line.restore = file;
             return false;
           }},
    Option{"", "--continue", false,
           [](Given& given, std::string_view) {
             given.line.continued = true;
             return false;
           }},
    Option{"", "--save", true,
           [](Given& given, std::string_view file) {
             given.line.save = file;
             return false;
           }},
};

// Compares whole names only: "--sav" is not taken for "--save", and a form with "=" is cut by the
// caller before it can match. The pointer leads into kOptions, which lasts for the whole run; null
// means no such option.
const Option* FindOption(std::string_view argument) {
  for (const Option& option : kOptions) {
    // An empty short name means none: without that test an empty argument would match the first
    // row that lacks one, --version.
    if (argument == option.longName || (!option.shortName.empty() && argument == option.shortName))
      return &option;
  }
  return nullptr;
}

// --convert IN OUT: nothing is played, so no option of play goes with it.
CommandLine Conversion(Given given, std::vector<std::string> files) {
  // --utf8 and --overwrite are already in `line` and pass through to the converter; only the
  // options that contradict a conversion are looked at here.
  CommandLine& line = given.line;
  if (given.check) return Usage("--convert и --check нельзя сочетать");
  if (line.batch || !line.restore.empty() || !line.save.empty() || line.continued)
    return Usage(
        "--convert ничего не играет: его нельзя сочетать с --batch, --restore, --continue и "
        "--save");
  // The files keep the order they were typed in: with "--convert a.txt b.teg" the first is read
  // and the second written. One name or three are refused rather than guessed at.
  if (files.size() != 2) return Usage("--convert нужны два файла: откуда и куда");
  line.convertFrom = std::move(files[0]);
  line.convertTo = std::move(files[1]);
  line.action = CommandLine::Action::Convert;
  return line;
}

}  // namespace

// Reads left to right and returns at the first fault, so `error` names one problem, not a list.
// Expects the arguments without the program's own name, since whatever isn't an option or its
// value counts as a file.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  Given given;
  CommandLine& line = given.line;
  bool optionsOver = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The first "--" is swallowed and makes every later argument a file name, so "-- -odd.teg"
    // plays "-odd.teg"; a second "--" is a file name itself.
    if (!optionsOver && argument == "--") {
      optionsOver = true;
    } else if (!optionsOver && argument.size() > 1 && argument.front() == '-') {
      // "--save=FILE" gives the value in the same argument.
      const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
      // The whole argument is tried first, then the part before "=". For "--save=x.json" the
      // second try looks up "--save"; "-h=x" gets no second try, because "=" is sought only after
      // two dashes.
      const Option* option = FindOption(argument);
      if (option == nullptr && equals != std::string_view::npos) {
        option = FindOption(argument.substr(0, equals));
        // A switch takes no value, so "--batch=1" ends up as an unknown option and the message
        // quotes all of it.
        if (option != nullptr && !option->takesValue) option = nullptr;
      }
      if (option == nullptr) return Usage("неизвестный параметр «" + std::string(argument) + "»");
      const std::string name(option->longName);
      std::string_view value;
      if (option->takesValue) {
        if (equals != std::string_view::npos) {
          // Only the first "=" divides: "--save=a=b" gives the file "a=b".
          value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
          // Moving i on consumes the value, or the next turn of the loop would read it as an
          // argument of its own. It is taken as it stands, leading dash or not.
          value = arguments[++i];
        }
        // Covers three cases at once: "--save=" with nothing after it, "--save" as the last
        // argument, and an empty argument following it.
        if (value.empty()) return Usage("параметру «" + name + "» нужно имя файла");
      }
      if (option->apply(given, value)) return line;
    } else if (argument.empty()) {
      // An empty argument, such as a quoted but unset shell variable leaves, is refused even after
      // "--".
      return Usage("имя файла игры пустое");
    } else {
      // A lone "-" lands here as well, since an option needs more than one character.
      files.emplace_back(argument);
    }
  }
  // Has to come before the next test, which refuses --utf8 and --overwrite to everything but a
  // conversion.
  if (given.convert) return Conversion(std::move(given), std::move(files));
  if (line.toUtf8 || line.overwrite)
    return Usage(std::string(line.toUtf8 ? "--utf8" : "--overwrite") +
                 " бывает только с --convert");
  if (given.check) {
    if (line.batch) return Usage("--check ничего не играет: его нельзя сочетать с --batch");
    if (!line.restore.empty() || !line.save.empty() || line.continued)
      return Usage(
          "--check ничего не играет: его нельзя сочетать с --restore, --continue и --save");
    if (files.empty()) return Usage("не указан файл игры для проверки");
    line.checked = std::move(files);
    line.action = CommandLine::Action::Check;
    return line;
  }
  // Both options say where play begins, so at most one may stand; --save concerns the end and goes
  // with either.
  if (line.continued && !line.restore.empty())
    return Usage("--continue и --restore нельзя сочетать: игра начинается с чего-то одного");
  if (files.empty()) return Usage("не указан файл игры");
  if (files.size() > 1) return Usage("играть можно только один файл игры за раз");
  line.game = files.front();
  line.action = CommandLine::Action::Play;
  return line;
}

// The view points at a string literal, so it stays valid for the whole run. The adjacent literals
// join into one, hence the \n and the padding inside them.
std::string_view UsageLine() {
  return "Использование: talewisp-term [--batch] ИГРА.teg\n"
         "               talewisp-term [--batch] [--restore ФАЙЛ | --continue] [--save ФАЙЛ] "
         "ИГРА.teg\n"
         "               talewisp-term --check ИГРА.teg...\n"
         "               talewisp-term --lsp\n"
         "               talewisp-term --json ИГРА.teg\n"
         "               talewisp-term --convert [--utf8] [--overwrite] ИЗ КУДА\n"
         "               talewisp-term --map ИГРА.teg [-o ФАЙЛ]\n"
         "               talewisp-term --coverage ПРОХОЖДЕНИЕ.in ИГРА.teg [-o ФАЙЛ]\n"
         "               talewisp-term --explore ИГРА.teg [--max-states N] [--memory РАЗМЕР]\n"
         "                             [--seconds С] [--threads N] [--win МЕТКА]... [--json]\n"
         "                             [--out ПАПКА]\n";
}

// Joins two raw literals around the path of the player's page. In a raw literal the breaks and
// indents are kept as they stand, the one right after the opening parenthesis included, and a
// closing parenthesis followed directly by a double quote would end the text early. The first
// piece is wrapped in std::string so that + concatenates.
std::string HelpText(std::string_view playerPage) {
  return std::string(R"(Использование: talewisp-term [--batch] ИГРА.teg
               talewisp-term [--batch] [--restore ФАЙЛ | --continue] [--save ФАЙЛ] ИГРА.teg
               talewisp-term --check ИГРА.teg...
               talewisp-term --lsp
               talewisp-term --json ИГРА.teg
               talewisp-term --convert [--utf8] [--overwrite] ИЗ КУДА
               talewisp-term --map ИГРА.teg [-o ФАЙЛ]
               talewisp-term --coverage ПРОХОЖДЕНИЕ.in ИГРА.teg [-o ФАЙЛ]
               talewisp-term --explore ИГРА.teg [--max-states N] [--memory РАЗМЕР]
                             [--seconds С] [--threads N] [--win МЕТКА]... [--json]
                             [--out ПАПКА]
Играет игру Talewisp (сценарий .teg) в терминале.

  --batch     играть строки стандартного ввода как набранные команды; так бывает
              всегда, когда стандартный ввод не терминал
  --check     проверить каждый сценарий, не играя его: по строке на находку в
              стандартном выводе, "ФАЙЛ:СТРОКА: warning: ТЕКСТ"; код выхода 0, когда
              все сценарии чисты, 1, когда что-то найдено или файл не читается,
              2 при ошибке в параметрах
  --json      игра как функция для программ и агентов: по объекту JSON в строке
              на вводе ({"line": ТЕКСТ}, {"save": true}, {"restore": СОСТОЯНИЕ},
              {"undo": true}, {"restart": true}) и по ответу в строке на выводе: текст,
              окна, комната, инвентарь, ходы, хэш мира и строки, которые изменят мир
  --lsp       языковой сервер для редакторов (Language Server Protocol 3.17 на
              стандартном вводе и выводе): находки --check при наборе, переход к
              определению, ссылки, подсказки, дополнение, оглавление, переименование
  --convert ИЗ КУДА
              записать текст ИЗ в КУДА так, как игре нужен файл: Windows-1251,
              концы строк CR LF; ИЗ может быть в UTF-8 (с меткой порядка байтов или
              без), в UTF-16 с меткой или уже в Windows-1251, с концами строк LF, CR
              или вперемешку; буква, которой нет в Windows-1251, - отказ с номером
              строки и самой буквой ("ИЗ:СТРОКА:ЗНАК: error: ТЕКСТ" в стандартный
              поток ошибок), и КУДА тогда не пишется; код выхода 0, когда записано,
              1 при отказе
  --utf8      с --convert наоборот: файл игры ИЗ записать в КУДА в UTF-8 с концами
              строк LF, для редактора, который знает только UTF-8
  --overwrite с --convert разрешить КУДА быть тем же файлом, что ИЗ; без него файл
              ИЗ никогда не переписывается
  --restore ФАЙЛ
              начать с сохранённой игры ФАЙЛ, а не с начала сценария: рассказ до
              этого места выводится, как будто только что напечатан, а настройки
              окна из сохранения - как сообщения; код выхода 1 и ничего не
              играется, если ФАЙЛ не годная сохранённая игра этого сценария
              (причина - в стандартном потоке ошибок)
  --continue  продолжить игру с последнего автосохранения этого сценария (в
              ~/.local/share/talewisp/saves, там же, где их хранит talewisp); код
              выхода 1, если автосохранения нет
  --save ФАЙЛ сохранить игру в ФАЙЛ, когда ввод кончится (Ctrl-D или конец
              стандартного ввода в пакетном режиме; не после "~quit", который
              сразу завершает программу); код выхода 1, если записать не удалось
  --map ИГРА.teg [-o ФАЙЛ]
              карта игры: комнаты и пути между ними в виде графа Graphviz (DOT) в
              стандартный вывод или в ФАЙЛ; ФАЙЛ.svg и ФАЙЛ.png рисуются программой
              dot (пакет graphviz); пунктир - путь с условием или снимаемый -func
  --coverage ПРОХОЖДЕНИЕ.in ИГРА.teg [-o ФАЙЛ]
              сыграть прохождение, как --batch, и сказать, что оно задело: файл
              трассировки lcov (для genhtml) в ФАЙЛ или в стандартный вывод и сводку
              ("lines 83%, functions 71%, rooms 9/10, labels 1/2") с тем, что не
              пройдено (в стандартный вывод с -o, иначе в поток ошибок)
  --explore ИГРА.teg
              сыграть все пути игры в ширину: концовки с кратчайшим путём к каждой,
              окна ошибок, тупики, комнаты, функции и метки, до которых не дойти;
              --max-states N (100000), --memory РАЗМЕР (четверть памяти машины;
              байты или число с K, M, G) и --seconds С (60) ограничивают поиск,
              --threads N (по потоку на ядро, до 64); концовка - победа, когда
              строкой выше её die или метки стоит "rem проверка: победа" или её
              метку назвал --win МЕТКА, и тогда отчёт называет команды, после
              которых победы уже не достичь; --json - отчёт в JSON, --out ПАПКА -
              пути файлами ending-1.in, box-1.in, dead-end-1.in, unwinnable-1.in
              для --batch; код выхода 0, когда пройдено всё и ничего не найдено,
              1 с находками
  -h, --help  показать эту справку и выйти
  --version   показать версию и выйти
  --          дальше только имена файлов, даже начинающиеся с "-"

)") + "Команды, которые может набирать игрок, описаны в " +
         std::string(playerPage) + ";\nкак написать игру - в guide.md рядом с ним.\n" + R"(
Обычный режим (стандартный ввод - терминал): команды набираются с правкой строки и
историей; заголовок окна игры показывается строкой и заголовком терминала, прочие
изменения окна не показываются; окно сообщения ждёт Enter; Ctrl-D в пустой строке
завершает игру. Рассказ переносится по словам по ширине терминала. Когда игра окончена,
выйти можно и строками "~quit", "~exit" или пустой строкой.
Каждая команда сразу автосохраняется (как бы ни кончилась игра, хоть по Ctrl-C);
автосохранения пяти последних раз игры этого сценария хранятся в
~/.local/share/talewisp/saves, и в начале игры о них сказано.
Строка, начинающаяся с "~~", в игру не идёт; она хранит игру:
  ~~save [ФАЙЛ]     (~~сохранить)  сохранить игру в ФАЙЛ (по умолчанию файл --save,
                                   иначе ИГРА.save.json в этой папке)
  ~~restore [ФАЙЛ]  (~~загрузить)  продолжить сохранённую игру (там же)
  ~~undo            (~~отменить)   отменить последнюю команду (до 100)
  ~~restart         (~~заново)     начать игру сначала
  ~~continue [Н]    (~~продолжить) продолжить игру прошлого раза с автосохранения
                                   (Н - номер в списке в начале, без него последнюю)
  ~~map             (~~карта)      карта: где вы были и куда ходили
Восстановление, начало заново и продолжение отменяются так же, через ~~undo.
В пакетном режиме каждая строка идёт в игру как есть, строки с "~~" тоже.

Пакетный режим (--batch): каждая строка стандартного ввода набирается в строке
команды и отправляется. Строка кончается LF, CR прямо перед LF отбрасывается,
последней строке LF не нужен; ввод в UTF-8, негодные байты читаются как U+FFFD.
Если игра поставила текст в строку команды (команда "###"), следующая строка
дописывается после этого текста.

Стандартный вывод несёт ровно текст рассказа по мере роста, в UTF-8: каждый перенос
строки CR LF пишется как один LF, а очистка рассказа - как перевод страницы
(form feed, байт 12).

Стандартный поток ошибок несёт всё прочее, что делает окно, по порядку с выводом:
  --- ICON: TITLE         окно сообщения: ICON - stop, exclamation или none, пустой
  TEXT                    заголовок показывается как "Talewisp"; затем текст окна,
  ---                     каждый CR - перенос строки, и закрывающая строка
  --- caption: TEXT       заголовок окна стал TEXT
  --- boxes: N cm         рассказ и строка команды сужены до N см
  --- background: #RRGGBB сменился цвет фона окна
  --- output: editable    игрок может править рассказ
  --- output: locked      рассказ снова только для чтения
  --- timer: on           включён таймер, сжимающий окно
  --- surface: TEXT       TEXT нарисован прямо на окне (CR показан как \r)
  --- end                 игра завершила программу (~quit, ~exit); дальше ничего
Перемещение курсора рассказа и очистка строки команды ничего не пишут.

Файл игры читается один раз, так что это может быть и канал, и FIFO.
Он занимает не больше 32 МиБ (33554432 байт); больший файл или канал и устройство,
дающие больше, не играются.

На терминале (в живой игре или когда поток - терминал) управляющие символы игры,
кроме перевода строки и табуляции, показываются знаком вставки (ESC как ^[, U+0098
как M-^X) и никогда не уходят как есть; в файл или канал пакетный вывод идёт байт в байт.

Код выхода: 0 в конце ввода, после Ctrl-D и после "--- end"; 1, если файл игры не
читается (ничего не играется); 2 при ошибке в параметрах; 3, когда стандартный вывод
или стандартный поток ошибок не пишется (полный диск, закрытый поток или канал): игра
на этом кончается, с сообщением в поток ошибок, если он ещё пишется.
)";
}

}  // namespace talewisp::term
