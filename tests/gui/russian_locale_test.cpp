// The desktop program under a Russian desktop (LANG=ru_RU.UTF-8): Qt sets the C library's
// locale from the environment, whose decimal mark is a comma, and the game's numbers must
// still read with a full stop.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <string>

#include "../unit/comma_locale.h"
#include "app/desktop_game_window.h"
#include "app/startup.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

class RussianLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void numbersInAGameReadWithAFullStop() {
    if (std::string(std::localeconv()->decimal_point) != ",")
      QSKIP("ru_RU.UTF-8 cannot be built here");
    QTemporaryDir dir;
    const QString game =
        WriteGame(QDir(dir.path()), "числа.teg",
                  {"set x=3.5", "if x=4 then pn четыре", "set y=1.5e1",
                   "if y=15 then pn пятнадцать", "set z=2", "if z<2.5 then pn меньше", "wait"});
    RecordedEnd end;
    Startup startup(end.program, dir.filePath("config.ini"), TwipScale(96));
    startup.Start({game});
    QVERIFY(startup.game() != nullptr);
    QCOMPARE(startup.game()->findChild<QPlainTextEdit*>("Output")->toPlainText(),
             QString("четыре\nпятнадцать\nменьше\n\n"));
  }
};

// The environment of a Russian desktop, set before QApplication reads it.
int main(int argc, char* argv[]) {
  const std::string folder = talewisp::testing::CommaLocaleFolder();
  if (!folder.empty()) {
    qputenv("LOCPATH", QByteArray::fromStdString(folder));
    qputenv("LANG", "ru_RU.UTF-8");
    qputenv("LC_ALL", "ru_RU.UTF-8");
  }
  QApplication app(argc, argv);
  RussianLocaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "russian_locale_test.moc"
