// talewisp: the desktop console. `talewisp` opens the launcher; `talewisp GAME.teg` starts
// that game at once; --help and --version answer and end.
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/config_file.h"
#include "app/games_folder.h"
#include "app/program.h"
#include "app/qt_translation.h"
#include "app/startup.h"
#include "app/text_size.h"
#include "app/window_placement.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// What a command line that cannot start the program says, and its exit status.
int UsageError(const talewisp::app::CommandLine& line) {
  Print(stderr, "talewisp: " + line.error + "\n" + talewisp::app::UsageHint());
  return 2;
}

// No window system can start: no display, no platform named in the environment, and none of
// Qt's own options (-platform, -display, ...) that could name one.
bool NoWindowSystem(const QStringList& arguments) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return false;
  }
  return talewisp::app::WithoutQtOptions(arguments) == arguments;
}

// Answers --help, --version and a usage error before the window system starts, so that
// they need no display. Qt's own options (-platform, ...) are left out here, as
// QApplication will take them out. Nothing when the program goes on.
std::optional<int> AnswerWithoutWindows(int argc, char* argv[]) {
  QCoreApplication core(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("talewisp"));
  talewisp::app::QtTranslation translation;
  translation.Use(QLocale::system());
  using talewisp::app::CommandLine;
  const CommandLine line = talewisp::app::ParseCommandLine(
      talewisp::app::WithoutQtOptions(QCoreApplication::arguments().mid(1)));
  switch (line.action) {
    case CommandLine::Action::Help: Print(stdout, talewisp::app::HelpText()); return 0;
    case CommandLine::Action::Version: Print(stdout, talewisp::app::VersionText()); return 0;
    case CommandLine::Action::UsageError: return UsageError(line);
    case CommandLine::Action::Start: break;
  }
  if (NoWindowSystem(QCoreApplication::arguments().mid(1))) {
    // Starting the window system would abort the program with Qt's own English notice.
    Print(stderr, QStringLiteral("talewisp: нет дисплея, окно не открыть (не заданы DISPLAY и "
                                 "WAYLAND_DISPLAY).\nИграть в терминале: talewisp-term "
                                 "ИГРА.teg\n"));
    return 1;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::optional<int> status = AnswerWithoutWindows(argc, argv)) return *status;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("talewisp"));
  // Qt's own texts, from the command line's on, follow the system's language.
  talewisp::app::Program program;
  program.qtTranslation().Use(QLocale::system());
  using talewisp::app::CommandLine;
  const CommandLine line = talewisp::app::ParseCommandLine(QApplication::arguments().mid(1));
  switch (line.action) {
    case CommandLine::Action::Help: Print(stdout, talewisp::app::HelpText()); return 0;
    case CommandLine::Action::Version: Print(stdout, talewisp::app::VersionText()); return 0;
    case CommandLine::Action::UsageError: return UsageError(line);
    case CommandLine::Action::Start: break;
  }

  QIcon icon;
  for (const int size : {32, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/talewisp-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  // The program ends only through EndProgram, never because no window is left showing.
  QApplication::setQuitOnLastWindowClosed(false);

  program.SetUserSettingsPath(talewisp::app::DefaultUserSettingsPath());
  program.SetDataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  program.SetGamesFolder(talewisp::app::BundledGamesFolder(QCoreApplication::applicationDirPath(),
                                                           QStringLiteral(TALEWISP_BUILD_TREE),
                                                           QStringLiteral(TALEWISP_SOURCE_GAMES)));
  talewisp::app::Startup startup(program, talewisp::app::DefaultConfigPath(),
                                 talewisp::app::ScreenScale());
  startup.Start(line.game);
  if (program.Ended()) return 0;
  return QApplication::exec();
}
