#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace talewisp::app {
namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the version and exit."));

// Every option the player can give: a new one is a line here and its handling in
// ParseCommandLine.
void SetUp(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Plays a Talewisp game (a .teg script) in a window. Without a game file "
                     "the launcher opens, where a game is chosen and started."));
  parser.addOption(kHelp);
  parser.addOption(kVersion);
  parser.addPositionalArgument(QStringLiteral("GAME.teg"),
                               QStringLiteral("The game to start at once, without the launcher."),
                               QStringLiteral("[GAME.teg]"));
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
    line.error = QStringLiteral("Only one game file can be played.");
  } else if (!parser.positionalArguments().isEmpty() &&
             parser.positionalArguments().front().isEmpty()) {
    line.error = QStringLiteral("The game file's name is empty.");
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
  return QStringLiteral("Usage: talewisp [options] [GAME.teg]\nTry 'talewisp --help' for more.\n");
}

}  // namespace talewisp::app
