// The player's map window: opened by its key or the story's menu, it names exactly the rooms
// seen and the ways taken in the demo's first moves, keeps a dark room unnamed, follows undo,
// and comes back with a saved game in a new window.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "app/help_text.h"
#include "app/map_window.h"
#include "console/saved_game.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::gui_test;

namespace {

const QStringList kAtTheCave = {
    "Домик смотрителя", "  з → Берег", "Берег", "  ю → Тёмное место", "Тёмное место — вы здесь",
};

QByteArray Demo() { return ReadBytes(QStringLiteral(TALEWISP_SOURCE_DIR "/games/demo.teg")); }

}  // namespace

class MapTest : public QObject {
  Q_OBJECT

 private slots:
  void theMapNamesTheRoomsSeenAndTheWaysTaken() {
    Playing game;
    game.window.Load(Demo().toStdString());
    for (const char* line : {"встать", "з", "ю"}) game.Type(QString::fromUtf8(line));
    QTest::keyClick(game.commandBox(), Qt::Key_M, Qt::ControlModifier);
    app::MapWindow* map = game.window.mapWindow();
    QVERIFY(map != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(map->isVisible(), 5000);
    QCOMPARE(map->ListedLines(), kAtTheCave);
    QVERIFY(!map->ListedLines().join('\n').contains("Пещера"));
    // The open map follows each command.
    game.Type("с");
    QCOMPARE(map->ListedLines().last(), QString("  с → Берег"));
    QVERIFY(map->ListedLines().contains("Берег — вы здесь"));
    const QString shots = QStringLiteral(TALEWISP_BUILD_DIR "/map-shots");
    QDir().mkpath(shots);
    QVERIFY(map->grab().save(shots + "/desktop-map.png"));
  }

  void undoTakesAWayOffTheMap() {
    Playing game;
    game.window.Load(Demo().toStdString());
    for (const char* line : {"встать", "з", "ю", "с"}) game.Type(QString::fromUtf8(line));
    game.window.ShowMap();
    QTest::keyClick(game.commandBox(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(game.window.mapWindow()->ListedLines(), kAtTheCave, 5000);
  }

  void aSavedGameBringsItsMapIntoANewWindow() {
    std::string saved;
    {
      Playing game;
      game.window.Load(Demo().toStdString());
      for (const char* line : {"встать", "з", "ю"}) game.Type(QString::fromUtf8(line));
      saved = SaveGameText(game.window.session());
    }
    Playing game;
    game.window.Load(Demo().toStdString());
    QCOMPARE(RestoreGameText(game.window.session(), saved), std::u16string());
    game.window.ShowMap();
    QCOMPARE(game.window.mapWindow()->ListedLines(), kAtTheCave);
  }

  // A long walk east leaves the player at the far end of the drawing: the window opens with
  // that end in view, not the first room.
  void theMapOpensOnTheCurrentRoom() {
    SeenMap walk;
    for (std::int16_t room = 1; room <= 40; ++room) {
      walk.rooms.push_back({room, u"Комната " + QString::number(room).toStdU16String()});
      if (room > 1) walk.ways.push_back({static_cast<std::int16_t>(room - 1), room, u"в"});
    }
    QWidget gameWindow;
    app::MapWindow map(&gameWindow);
    map.ShowMap(walk, 40, map.font());
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    const QScrollBar* across = map.findChild<QScrollArea*>()->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(across->value(), across->maximum(), 5000);
  }

  // A long line is cut in the drawing (the list keeps it whole); the mark of a way up stays.
  void aLongLineIsCutInTheDrawing() {
    const QFontMetrics metrics{QFont()};
    const double room = 12.0 * metrics.averageCharWidth() * 1.6;
    const std::u16string walk = u"идти по длинному коридору до самого конца на восток";
    const QString cut = app::DrawnWayLabel({0, 1, walk, CompassStep::Beside}, metrics);
    QVERIFY2(cut.endsWith(u'…') && metrics.horizontalAdvance(cut) <= room, qPrintable(cut));
    const QString up = app::DrawnWayLabel(
        {0, 1, u"подняться по лестнице на самый верх", CompassStep::Up}, metrics);
    QVERIFY2(up.endsWith(QStringLiteral("… ↑")) && metrics.horizontalAdvance(up) <= room,
             qPrintable(up));
    QCOMPARE(app::DrawnWayLabel({0, 1, u"вверх", CompassStep::Up}, metrics), QString("вверх ↑"));
    QCOMPARE(app::DrawnWayLabel({0, 1, u"с", CompassStep::North}, metrics), QString("с"));
  }

  // The ways stand out from the background in a light palette and a dark one (a dark palette's
  // own shades of grey are nearly its background).
  void theWaysArePlainInLightAndDarkPalettes() {
    QPalette dark(QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    QPalette light(QColor(0xef, 0xf0, 0xf1), QColor(0xef, 0xf0, 0xf1));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, QColor(0x23, 0x26, 0x29));
    for (const QPalette& colours : {dark, light}) {
      const int base = colours.color(QPalette::Base).lightness();
      const int way = app::WayColour(colours).lightness();
      const int text = colours.color(QPalette::Text).lightness();
      QVERIFY2(std::abs(way - base) >= 80,
               qPrintable(QString("way %1, background %2").arg(way).arg(base)));
      QVERIFY2(std::abs(way - base) < std::abs(text - base), "softer than the text");
    }
  }

  // Esc closes the map wherever its focus is, as it closes the picture's window.
  void escClosesTheMap() {
    Playing game;
    game.window.Load(Demo().toStdString());
    game.window.ShowMap();
    app::MapWindow* map = game.window.mapWindow();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QTreeWidget* list = map->findChild<QTreeWidget*>("MapList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!map->isVisible(), 5000);
  }

  void theKeyIsNamedInTheHelp() {
    QVERIFY(app::GameWindowHelpText().contains(QString::fromUtf16(app::kMapKey)));
  }
};

QTEST_MAIN(MapTest)
#include "map_test.moc"
