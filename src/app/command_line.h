#pragma once
// The desktop program's command line: talewisp [GAME.teg], --help, --version. QApplication
// has already taken out Qt's own options (-platform, -style, ...).
#include <QString>
#include <QStringList>

namespace talewisp::app {

struct CommandLine {
  enum class Action { Start, Help, Version, UsageError };
  Action action = Action::UsageError;
  QString game;   // the game file as given; empty: the launcher opens
  QString error;  // what is wrong, for a usage error
};

// `arguments` without the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

// `arguments` without Qt's own options and their values, as QApplication would leave them:
// so the command line is judged before the window system starts, which needs a display.
QStringList WithoutQtOptions(const QStringList& arguments);

QString HelpText();
QString VersionText();
// What a usage error writes to standard error after the error itself.
QString UsageHint();

}  // namespace talewisp::app
