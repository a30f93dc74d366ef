/*
 * Turns the program's arguments into one CommandLine: an action, with the game to start if one was
 * named, or an error text in Russian. ParseCommandLine knows nothing of Qt's own options and would
 * report them as unknown, so WithoutQtOptions has to be applied first where they may still be
 * present. Parsing and help share SetUp, which keeps the help in step with what is accepted.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "app/config_file.h"
#include "app/help_text.h"
#include "console/game_file.h"

namespace talewisp::app {
namespace {

// 32 * 1024 * 1024. SetUp spells the number out as text, so a changed bound stops the build until
// that text is changed too.
static_assert(kMaxScriptBytes == 33554432, "the help text names the bound of a game file");

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Показать эту справку и выйти."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Показать версию и выйти."));

// Every option the player can give: a new one is a line here and its handling in
// ParseCommandLine.
void SetUp(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Играет игру Talewisp (сценарий .teg) в окне. Без файла игры открывается "
                     "окно выбора, где игру выбирают и запускают. Файл игры занимает не больше "
                     "32 МиБ (33554432 байт); больший не играется. Выбранную игру окно выбора "
                     "запоминает в ") +
      DefaultConfigPath() + QStringLiteral(". Команды игрока описаны в ") +
      PlayerPageOfTheProgram() + u'.');
  parser.addOption(kHelp);
  parser.addOption(kVersion);
  parser.addPositionalArgument(QStringLiteral("ИГРА.teg"),
                               QStringLiteral("Игра, которую начать сразу, без окна выбора."),
                               QStringLiteral("[ИГРА.teg]"));
}

// The parser's own error texts follow Qt's translation, which may be missing or not Russian:
// the program says what is wrong in its own words.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.front();
    // The parser reads letters after a single dash as separate short options, so "-foo" is
    // reported as "-f", while "--foo" keeps its whole name.
    return QStringLiteral("Неизвестный параметр: %1%2.")
        .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
  }
  // No option here takes a value, so with no unknown name the likely cause is one written with
  // "=": "--help=1" is reported as "--help".
  for (const QString& argument : arguments) {
    const qsizetype equals = argument.indexOf(u'=');
    if (argument.startsWith(u'-') && equals > 0) {
      return QStringLiteral("Параметр %1 пишется без значения.").arg(argument.left(equals));
    }
  }
  return QStringLiteral("Неверная командная строка: %1").arg(parser.errorText());
}

// Qt's own options as QApplication takes them out of the command line (-platform, -style,
// ...), those of the first list with the value that follows them. Either dash form counts.
const QStringList kQtOptionsWithValue =
    QStringLiteral(
        "platform platformpluginpath platformtheme plugin qwindowgeometry geometry "
        "qwindowtitle title qwindowicon icon session display name style stylesheet "
        "visual")
        .split(u' ');
const QStringList kQtFlags = QStringLiteral("reverse widgetcount nograb dograb sync").split(u' ');

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype at = 0; at < arguments.size(); ++at) {
    const QString& argument = arguments[at];
    // Everything after "--" is a plain argument, even a file called "-style". The "--" itself is
    // kept so that the parser stops reading options there as well.
    if (argument == QStringLiteral("--")) {
      kept += arguments.mid(at);
      break;
    }
    // An argument without a dash gets an empty name, which is in neither list, and so is kept.
    QString name = argument.startsWith(QStringLiteral("--")) ? argument.mid(2)
                   : argument.startsWith(u'-')               ? argument.mid(1)
                                                             : QString();
    const qsizetype equals = name.indexOf(u'=');
    const bool joined = equals > 0;
    if (joined) name.truncate(equals);
    // A flag written with a value, such as "--sync=1", is not taken for Qt's and stays for the
    // parser to refuse.
    if (kQtFlags.contains(name) && !joined) continue;
    if (kQtOptionsWithValue.contains(name)) {
      // "-style fusion" drops two arguments, "-style=fusion" only itself. If the value is missing
      // at the end, the index just passes the size and the loop stops.
      if (!joined) ++at;  // the value follows as the next argument
      continue;
    }
    kept += argument;
  }
  return kept;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  SetUp(parser);
  CommandLine line;
  // The parser expects the program's name first.
  if (!parser.parse(QStringList{QStringLiteral("talewisp")} + arguments)) {
    line.error = ParseError(parser, arguments);
    return line;
  }
  // The order decides: help wins over version, and both win over a wrong number of files, so
  // "--help a b" still shows the help.
  if (parser.isSet(kHelp)) {
    line.action = CommandLine::Action::Help;
  } else if (parser.isSet(kVersion)) {
    line.action = CommandLine::Action::Version;
  } else if (parser.positionalArguments().size() > 1) {
    line.error = QStringLiteral("Играть можно только один файл игры за раз.");
  } else if (!parser.positionalArguments().isEmpty() &&
             parser.positionalArguments().front().isEmpty()) {
    // An empty name, as from a quoted empty argument, is an error here; otherwise it would look
    // the same as no game given.
    line.error = QStringLiteral("Имя файла игры пустое.");
  } else {
    line.action = CommandLine::Action::Start;
    // With no file named, the game stays as CommandLine initialises it and the action is still
    // Start.
    if (!parser.positionalArguments().isEmpty()) line.game = parser.positionalArguments().front();
  }
  return line;
}

QString HelpText() {
  QCommandLineParser parser;
  SetUp(parser);
  return parser.helpText();
}

QString VersionText() { return QStringLiteral("talewisp " TALEWISP_VERSION "\n"); }

QString UsageHint() {
  return QStringLiteral(
      "Использование: talewisp [параметры] [ИГРА.teg]\nПодробнее: talewisp --help\n");
}

}  // namespace talewisp::app
