// Each bundled game played to each of its endings in the desktop window: every line of its
// walkthrough typed into the command box gives the story of its golden transcript.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::gui_test;

class BundledGamesTest : public QObject {
  Q_OBJECT

 private slots:
  void walkthroughPlaysToTheEnd_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("walkthrough");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Маяк") << "demo"
                          << "demo"
                          << "Talewisp - Маяк";
    QTest::newRow("Плащ тьмы, выигрыш") << "cloak"
                                        << "cloak.won"
                                        << "Talewisp - Плащ тьмы";
    QTest::newRow("Плащ тьмы, проигрыш") << "cloak"
                                         << "cloak.lost"
                                         << "Talewisp - Плащ тьмы";
  }

  void walkthroughPlaysToTheEnd() {
    QFETCH(QString, game);
    QFETCH(QString, walkthrough);
    QFETCH(QString, caption);
    const QString root = TALEWISP_SOURCE_DIR;
    const QByteArray script = ReadBytes(root + "/games/" + game + ".teg");
    const QString lines =
        QString::fromUtf8(ReadBytes(root + "/tests/transcripts/" + walkthrough + ".in"));
    const QString transcript =
        QString::fromUtf8(ReadBytes(root + "/tests/transcripts/" + walkthrough + ".out"));
    QVERIFY(!script.isEmpty() && !lines.isEmpty() && !transcript.isEmpty());

    ModalAnswerer answerer;
    Playing playing;
    playing.window.session().LoadScript(script.toStdString());
    QCOMPARE(playing.window.windowTitle(), caption);
    for (const QString& line : lines.split('\n', Qt::SkipEmptyParts)) playing.Type(line);

    // The story area holds what the transcript wrote after its last clearing (form feed).
    QCOMPARE(playing.story()->toPlainText(), transcript.mid(transcript.lastIndexOf('\f') + 1));
    QVERIFY(answerer.boxes.empty());
    QCOMPARE(playing.window.session().world().Dead, kTrue);
    QCOMPARE(playing.end.calls, 0);
  }

  // The demo ships demo.png beside demo.teg: `picture` uncovers it in `Image1`. A game
  // without a picture of its own leaves the frame empty.
  void gamePictureFillsTheFrame_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("shown");
    QTest::newRow("demo") << "/games/demo.teg" << true;
    QTest::newRow("no picture") << "/games/cloak.teg" << false;
  }
  void gamePictureFillsTheFrame() {
    QFETCH(QString, script);
    QFETCH(bool, shown);
    const QString path = QStringLiteral(TALEWISP_SOURCE_DIR) + script;
    ModalAnswerer answerer;
    Playing playing;
    playing.end.program.SetGameFile(path);
    playing.window.Load(ReadBytes(path).toStdString());
    const QPixmap picture = playing.picture()->pixmap();
    QCOMPARE(!picture.isNull(), shown);
    if (!shown) return;
    const QSize room = playing.picture()->contentsRect().size();
    QVERIFY(picture.width() <= room.width() && picture.height() <= room.height());
    QVERIFY(picture.width() == room.width() || picture.height() == room.height());
  }

  // The picture fills its strip, top to bottom, at its own aspect ratio: the lighthouse's
  // middle is shown, from the sky at the top to the sea at the bottom; a click shows it whole
  // in a window of its own, which Esc closes.
  void gamePictureFillsItsStripAndAClickShowsItLarge() {
    const QString path = QStringLiteral(TALEWISP_SOURCE_DIR) + "/games/demo.teg";
    ModalAnswerer answerer;
    Playing playing;
    playing.end.program.SetGameFile(path);
    playing.window.Load(ReadBytes(path).toStdString());
    QLabel* strip = playing.picture();
    const QRect room = strip->contentsRect();
    QCOMPARE(strip->pixmap().size(), room.size());
    const QImage shown = strip->grab().toImage();
    const QImage own = QImage(QStringLiteral(TALEWISP_SOURCE_DIR) + "/games/demo.png");
    QVERIFY(!own.isNull());
    // The strip's top and bottom rows have the colours of the picture's top and bottom rows.
    const auto near = [](QColor a, QColor b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                 std::abs(a.blue() - b.blue()) <
             60;
    };
    QVERIFY(near(shown.pixelColor(room.center().x(), room.top() + 1),
                 own.pixelColor(own.width() / 2 - 40, 1)));
    QVERIFY(near(shown.pixelColor(room.center().x(), room.bottom() - 1),
                 own.pixelColor(own.width() / 2, own.height() - 2)));

    QTest::mouseClick(strip, Qt::LeftButton);
    auto* large = playing.window.findChild<QLabel*>("pictureWindow");
    QVERIFY(large != nullptr);
    QVERIFY(large->isVisible() && large->isWindow());
    QCOMPARE(large->windowTitle(), QString("Картинка"));
    const QSize whole = large->pixmap().size();
    QVERIFY2(whole.height() > 3 * room.height(), qPrintable(QString::number(whole.height())));
    QVERIFY(std::abs(whole.width() * own.height() - whole.height() * own.width()) <=
            own.height());  // its own aspect ratio, to a pixel
    QTest::keyClick(large, Qt::Key_Escape);
    QVERIFY(!large->isVisible());
    QVERIFY(answerer.boxes.empty());
  }
};

QTEST_MAIN(BundledGamesTest)
#include "bundled_games_test.moc"
