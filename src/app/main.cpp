// talewisp: the desktop console. `talewisp` opens the launcher; `talewisp GAME.teg` starts
// that game at once.
#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "app/config_file.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/text_size.h"
#include "app/window_placement.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("talewisp"));
  QIcon icon;
  for (const int size : {32, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/talewisp-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  // The program ends only through EndProgram, never because no window is left showing.
  QApplication::setQuitOnLastWindowClosed(false);

  talewisp::app::Program program;
  program.qtTranslation().Use(QLocale::system());
  program.SetUserSettingsPath(talewisp::app::DefaultUserSettingsPath());
  talewisp::app::Startup startup(program, talewisp::app::DefaultConfigPath(),
                                 talewisp::app::ScreenScale());
  startup.Start(QApplication::arguments().mid(1));
  if (program.Ended()) return 0;
  return QApplication::exec();
}
