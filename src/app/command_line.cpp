#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "console/game_file.h"

namespace talewisp::app {
namespace {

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
                     "32 МиБ (33554432 байт); больший не играется."));
  parser.addOption(kHelp);
  parser.addOption(kVersion);
  parser.addPositionalArgument(QStringLiteral("ИГРА.teg"),
                               QStringLiteral("Игра, которую начать сразу, без окна выбора."),
                               QStringLiteral("[ИГРА.teg]"));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  SetUp(parser);
  CommandLine line;
  // The parser expects the program's name first.
  if (!parser.parse(QStringList{QStringLiteral("talewisp")} + arguments)) {
    line.error = parser.errorText();
    return line;
  }
  if (parser.isSet(kHelp)) {
    line.action = CommandLine::Action::Help;
  } else if (parser.isSet(kVersion)) {
    line.action = CommandLine::Action::Version;
  } else if (parser.positionalArguments().size() > 1) {
    line.error = QStringLiteral("Играть можно только один файл игры за раз.");
  } else if (!parser.positionalArguments().isEmpty() &&
             parser.positionalArguments().front().isEmpty()) {
    line.error = QStringLiteral("Имя файла игры пустое.");
  } else {
    line.action = CommandLine::Action::Start;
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
