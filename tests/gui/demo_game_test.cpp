// The demo game played to its end in the desktop window: every line of its walkthrough typed
// into the command box gives the story of its golden transcript.
#include <QFile>
#include <QTest>

#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::gui_test;

class DemoGameTest : public QObject {
  Q_OBJECT

 private slots:
  void walkthroughPlaysToTheEnd() {
    const QString root = TALEWISP_SOURCE_DIR;
    const QByteArray game = ReadBytes(root + "/games/demo.teg");
    const QString walkthrough = QString::fromUtf8(ReadBytes(root + "/tests/transcripts/demo.in"));
    const QString transcript = QString::fromUtf8(ReadBytes(root + "/tests/transcripts/demo.out"));
    QVERIFY(!game.isEmpty() && !walkthrough.isEmpty() && !transcript.isEmpty());

    ModalAnswerer answerer;
    Playing playing;
    playing.window.session().LoadScript(game.toStdString());
    QCOMPARE(playing.window.windowTitle(), QString("Talewisp - Маяк"));
    for (const QString& line : walkthrough.split('\n', Qt::SkipEmptyParts)) playing.Type(line);

    // The story area holds what the transcript wrote after its last clearing (form feed).
    QCOMPARE(playing.story()->toPlainText(), transcript.mid(transcript.lastIndexOf('\f') + 1));
    QVERIFY(answerer.boxes.empty());
    QCOMPARE(playing.window.session().world().Dead, kTrue);
    QCOMPARE(playing.end.calls, 0);
  }
};

QTEST_MAIN(DemoGameTest)
#include "demo_game_test.moc"
