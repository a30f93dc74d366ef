// Starting the program: a game named on the command line opens at once; otherwise, or when
// it cannot be read, the launcher opens.
#include "app/startup.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/desktop_game_window.h"
#include "app/launcher.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

// Each test builds its own Startup on a fresh RecordedEnd and a config.ini path in a temporary
// folder, calls Start with the command line's arguments, then checks which of launcher() and
// game() is null.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void aGameOnTheCommandLineSkipsTheLauncher() {
    QTemporaryDir dir;
    const QString game = WriteGame(QDir(dir.path()), "лес.teg", {"pn Вы в лесу.", "wait"});
    RecordedEnd end;
    Startup startup(end.program, dir.filePath("config.ini"), TwipScale(96));
    startup.Start({game});
    QVERIFY(startup.launcher() == nullptr);
    QVERIFY(startup.game() != nullptr);
    QVERIFY(startup.game()->isVisible());
    QCOMPARE(end.program.GetGameFile(), game);
    QCOMPARE(startup.game()->findChild<QPlainTextEdit*>("Output")->toPlainText(),
             QString("Вы в лесу.\n\n"));
    QVERIFY(!QFile::exists(dir.filePath("config.ini")));  // the launcher's memory is untouched
  }

  void aRelativePathIsTakenFromTheCurrentFolder() {
    QTemporaryDir dir;
    const QString game = WriteGame(QDir(dir.path()), "a.teg", {"pn a"});
    // Start gets a bare file name here, so the game's folder has to stay current until it returns.
    // The old folder is put back before the first check because a failing QVERIFY leaves the slot
    // at once, and later tests would then run in a deleted folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    RecordedEnd end;
    Startup startup(end.program, dir.filePath("config.ini"), TwipScale(96));
    startup.Start({"a.teg"});
    QDir::setCurrent(previous);
    QVERIFY(startup.game() != nullptr);
    // The program holds the absolute path although the argument was relative, so a later change of
    // folder does not affect it.
    QCOMPARE(end.program.GetGameFile(), QFileInfo(game).absoluteFilePath());
  }

  void noArgumentOpensTheLauncher() {
    QTemporaryDir dir;
    RecordedEnd end;
    Startup startup(end.program, dir.filePath("config.ini"), TwipScale(96));
    startup.Start({});
    QVERIFY(startup.launcher() != nullptr);
    QVERIFY(startup.launcher()->isVisible());
    QVERIFY(startup.game() == nullptr);
  }

  void anUnreadableGameIsNamedAndTheLauncherOpens() {
    QTemporaryDir dir;
    const QString missing = dir.filePath("нет.teg");
    RecordedEnd end;
    Startup startup(end.program, dir.filePath("config.ini"), TwipScale(96));
    // The answerer has to exist before Start, which shows the box and comes back with it already
    // answered and recorded.
    ModalAnswerer answerer;
    startup.Start({missing});
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QVERIFY(answerer.boxes.front().text.contains(missing));
    QVERIFY(startup.game() == nullptr);
    QVERIFY(startup.launcher() != nullptr);
    QVERIFY(startup.launcher()->isVisible());
  }

  // Larger than any game may be: the box names the file and the sizes, and nothing is read.
  void anOversizedGameIsNamedWithItsSize() {
    QTemporaryDir dir;
    const QString big = dir.filePath("большая.teg");
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte over the limit: 32 × 1024 × 1024 is 33554432. Resizing sets the length without
    // writing 32 MB of data.
    QVERIFY(file.resize(33554433));  // sparse
    file.close();
    RecordedEnd end;
    Startup startup(end.program, dir.filePath("config.ini"), TwipScale(96));
    ModalAnswerer answerer;
    startup.Start({big});
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    // The box has to give both numbers, the file's own size and the limit it passed.
    const QString text = answerer.boxes.front().text;
    QVERIFY2(text.contains(big), qPrintable(text));
    QVERIFY2(text.contains("файл слишком большой (33554433 байт)"), qPrintable(text));
    QVERIFY2(text.contains("33554432 байт (32 МБ)"), qPrintable(text));
    QVERIFY(startup.game() == nullptr);
    QVERIFY(startup.launcher() != nullptr);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
