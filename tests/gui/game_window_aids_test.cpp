// What the game window does for the player around the game: PageUp and PageDown from the
// command box, the text size and its memory, and the note that the game is over.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "app/form_font.h"
#include "app/game_start.h"
#include "app/text_size.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

namespace {

// The table's controls, as the window test names them.
const QStringList kControls = {"Output", "Input1", "Image1", "BtnOk"};

QStringList StoryLines(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << QString("pn Строка %1").arg(i);
  return lines;
}

void TurnWheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

}  // namespace

class GameWindowAidsTest : public QObject {
  Q_OBJECT

 private slots:
  void pageKeysTurnTheStoryFromTheCommandBox() {
    Playing game;
    game.Load(StoryLines(80));
    game.Type("ждать");
    QScrollBar* scroll = game.story()->verticalScrollBar();
    const int end = scroll->value();
    QCOMPARE(end, scroll->maximum());
    // A page is about what the story shows at once.
    const auto pageAbove = [&](int from) {
      QTest::keyClick(game.commandBox(), Qt::Key_PageUp);
      const int turned = from - scroll->value();
      QVERIFY2(
          turned >= scroll->pageStep() - 1 && turned <= scroll->pageStep() + 1,
          qPrintable(QString("%1 lines for a page of %2").arg(turned).arg(scroll->pageStep())));
    };
    pageAbove(end);
    const int oneUp = scroll->value();
    pageAbove(oneUp);
    QTest::keyClick(game.commandBox(), Qt::Key_PageDown);
    QVERIFY(scroll->value() > oneUp - scroll->pageStep() && scroll->value() <= oneUp + 1);
    // The typed line and its caret stay as they were.
    TypeText(game.commandBox(), "осм");
    QTest::keyClick(game.commandBox(), Qt::Key_PageDown);
    QTest::keyClick(game.commandBox(), Qt::Key_PageDown);
    QCOMPARE(scroll->value(), end);
    QCOMPARE(game.commandBox()->text(), QString("осм"));
    QCOMPARE(game.commandBox()->cursorPosition(), 3);
    QVERIFY(game.commandBox()->hasFocus());
  }

  // Each key, and each notch of Ctrl+wheel over the story or the command box, is one step.
  void keysAndWheelChangeTheTextSize_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("step");
    QTest::newRow("Ctrl+plus") << "Ctrl+plus" << 1;
    QTest::newRow("Ctrl+equals") << "Ctrl+=" << 1;
    QTest::newRow("Ctrl+wheel up on the story") << "wheel story +120" << 1;
    QTest::newRow("two notches on the command box") << "wheel box +240" << 2;
    QTest::newRow("half a notch twice") << "wheel story +60 +60" << 1;
    QTest::newRow("half a notch") << "wheel story +60" << 0;
    QTest::newRow("plain wheel") << "plain wheel" << 0;
    QTest::newRow("Ctrl+minus at the smallest") << "Ctrl+minus" << 0;
  }
  void keysAndWheelChangeTheTextSize() {
    QFETCH(QString, how);
    QFETCH(int, step);
    Playing game;
    game.Load(StoryLines(40));
    QWidget* viewport = game.story()->viewport();
    if (how == "Ctrl+plus") QTest::keyClick(game.commandBox(), Qt::Key_Plus, Qt::ControlModifier);
    if (how == "Ctrl+=") QTest::keyClick(game.commandBox(), Qt::Key_Equal, Qt::ControlModifier);
    if (how == "Ctrl+minus") QTest::keyClick(game.commandBox(), Qt::Key_Minus, Qt::ControlModifier);
    if (how == "wheel story +120") TurnWheel(viewport, 120, Qt::ControlModifier);
    if (how == "wheel box +240") TurnWheel(game.commandBox(), 240, Qt::ControlModifier);
    if (how == "wheel story +60") TurnWheel(viewport, 60, Qt::ControlModifier);
    if (how == "wheel story +60 +60") {
      TurnWheel(viewport, 60, Qt::ControlModifier);
      TurnWheel(viewport, 60, Qt::ControlModifier);
    }
    if (how == "plain wheel") TurnWheel(viewport, 120, Qt::NoModifier);
    QCOMPARE(game.window.textSize().step(), step);
    // Qt's own zoom of the story never runs beside ours.
    QCOMPARE(game.story()->font().pointSizeF(), TextSize::PointsAt(step));
    QCOMPARE(game.commandBox()->font().pointSizeF(), TextSize::PointsAt(step));
  }

  // At every size the window is the tables' layout grown as much as the text; Ctrl+0 gives
  // the tables' own sizes back.
  void theWindowGrowsWithTheText() {
    Playing game;
    game.Load({"picture x", "pn Сюжет"});  // narrowed boxes follow the growth too
    for (int step = 1; step <= 3; ++step) {
      QVERIFY(game.window.ChangeTextSize(+1));
      const double dpi = 96.0 * TextSize::PointsAt(step) / kFormFontPoints;
      RecordedEnd end;
      DesktopGameWindow grown(end.program, TwipScale(dpi));
      grown.session().LoadScript(ScriptBytes({"picture x"}).toStdString());
      QCOMPARE(game.window.size(), grown.size());
      for (const QString& name : kControls) {
        QCOMPARE(game.window.findChild<QWidget*>(name)->geometry(),
                 grown.findChild<QWidget*>(name)->geometry());
      }
      QCOMPARE(game.window.font().pointSizeF(), TextSize::PointsAt(step));
    }
    const QSize atTwo = [&] {
      RecordedEnd end;
      return DesktopGameWindow(end.program,
                               TwipScale(96.0 * TextSize::PointsAt(2) / kFormFontPoints))
          .size();
    }();
    QTest::keyClick(game.commandBox(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(game.window.textSize().step(), 2);
    QCOMPARE(game.window.size(), atTwo);
    QTest::keyClick(game.commandBox(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(game.window.textSize().step(), 0);
    QCOMPARE(game.window.size(), QSize(347, 280));
    QCOMPARE(game.story()->size(), TwipScale(96).Size(TwipScale::CentimetresToTwips(8), 3735));
    QCOMPARE(game.story()->font().pointSizeF(), kFormFontPoints);
  }

  void theWindowNeverGrowsBeyondTheScreen() {
    Playing game;
    while (game.window.ChangeTextSize(+1)) {
    }
    const QSize room = game.window.screen()->availableGeometry().size();
    QVERIFY(game.window.frameGeometry().width() <= room.width());
    QVERIFY(game.window.frameGeometry().height() <= room.height());
    QVERIFY(game.window.textSize().step() > 0);
  }

  void theSizeIsRememberedForThePlayer() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    {
      Playing game;
      game.end.program.SetUserSettingsPath(settings);
      DesktopGameWindow form(game.end.program, TwipScale(96));
      QVERIFY(form.ChangeTextSize(+1));
      QVERIFY(form.ChangeTextSize(+1));
    }
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value("text/points").toDouble(),
             TextSize::PointsAt(2));
    RecordedEnd end;
    end.program.SetUserSettingsPath(settings);
    DesktopGameWindow next(end.program, TwipScale(96));
    QCOMPARE(next.textSize().step(), 2);
    QCOMPARE(next.findChild<QWidget*>("Output")->font().pointSizeF(), TextSize::PointsAt(2));
    QVERIFY(next.size() != QSize(347, 280));
  }

  // A size remembered on a larger screen is shown as large as this screen allows, and the
  // memory stays for the larger screen.
  void aRememberedSizeTooLargeForTheScreenIsTakenDown() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    QSettings(settings, QSettings::IniFormat).setValue("text/points", 24);
    RecordedEnd end;
    end.program.SetUserSettingsPath(settings);
    DesktopGameWindow window(end.program, TwipScale(96));
    const QSize room = window.screen()->availableGeometry().size();
    QVERIFY(window.textSize().step() > 0);
    QVERIFY(window.textSize().step() < TextSize::StepCount() - 1);
    QVERIFY(window.width() <= room.width() && window.height() <= room.height());
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value("text/points").toDouble(), 24.0);
  }

  void rememberedSizesComeBackAsTheNearestStep_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("points");
    QTest::newRow("a step") << "12" << 12.0;
    QTest::newRow("between steps") << "12.9" << 12.0;
    QTest::newRow("beyond the largest") << "500" << TextSize::PointsAt(TextSize::StepCount() - 1);
    QTest::newRow("below the smallest") << "2" << kFormFontPoints;
    QTest::newRow("not a number") << "huge" << kFormFontPoints;
  }
  void rememberedSizesComeBackAsTheNearestStep() {
    QFETCH(QString, value);
    QFETCH(double, points);
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    QSettings(settings, QSettings::IniFormat).setValue("text/points", value);
    QCOMPARE(TextSize(settings).points(), points);
  }

  void noSettingsFileNoMemory() {
    TextSize size{QString()};
    QVERIFY(size.SetStep(3));
    QCOMPARE(TextSize(QString()).step(), 0);
  }

  void afterTheEndingTheCommandBoxSaysSo() {
    Playing game;
    game.Load({"pn Начало", "globalfunc прыгнуть,pn Вы прыгнули. | die", "wait"});
    QCOMPARE(game.commandBox()->placeholderText(), QString());
    game.Type("прыгнуть");
    QCOMPARE(game.commandBox()->text(), QString());
    const QString note = game.commandBox()->placeholderText();
    QVERIFY(note.startsWith("Игра окончена."));
    QVERIFY(note.contains("Закройте окно"));
    // The whole note fits the box: nothing of it is cut off.
    const QRect inside = game.commandBox()->contentsRect();
    QVERIFY2(game.commandBox()->fontMetrics().horizontalAdvance(note) <= inside.width() - 4,
             qPrintable(QString("%1 pixels in %2")
                            .arg(game.commandBox()->fontMetrics().horizontalAdvance(note))
                            .arg(inside.width())));
    QVERIFY(qGray(game.commandBox()->palette().color(QPalette::PlaceholderText).rgb()) < 0x80);
    // Typed lines are still ignored, and stay in the box as typed.
    const QString story = game.story()->toPlainText();
    game.Type("осм");
    QCOMPARE(game.story()->toPlainText(), story);
    QCOMPARE(game.commandBox()->text(), QString("осм"));
  }

  // A click in the story area takes the focus there; typing goes on in the command box,
  // while the story can still be selected and copied.
  void typingInTheStoryGoesToTheCommandBox() {
    Playing game;
    game.Load({"pn Старая башня.", "globalfunc осмотреться,pn Темно.", "wait"});
    QTest::mouseClick(game.story()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    game.story()->setFocus(Qt::MouseFocusReason);  // offscreen windows may refuse the click's
    QVERIFY(game.story()->hasFocus());
    TypeText(game.story(), "осмотреться");
    QCOMPARE(game.commandBox()->text(), QString("осмотреться"));
    QVERIFY(game.commandBox()->hasFocus());
    game.story()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(game.story(), Qt::Key_Backspace);
    QCOMPARE(game.commandBox()->text(), QString("осмотреться").chopped(1));
    game.story()->setFocus(Qt::MouseFocusReason);
    TypeText(game.story(), "я");
    QTest::keyClick(game.story(), Qt::Key_Return);
    QVERIFY(game.story()->toPlainText().endsWith(">осмотреться\nТемно.\n"));

    // Ctrl+A and Ctrl+C stay with the story.
    game.story()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(game.story(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(game.story(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(game.story()->hasFocus());
    QCOMPARE(game.commandBox()->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), game.story()->toPlainText());
  }

  // A word copied from the story and pasted at once (the focus still in the story) lands in
  // the command box, by either paste key.
  void pastingInTheStoryGoesToTheCommandBox() {
    Playing game;
    game.Load({"pn Старая башня.", "wait"});
    const QList<QKeyCombination> pasteKeys = {QKeyCombination(Qt::ControlModifier, Qt::Key_V),
                                              QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)};
    for (const QKeyCombination keys : pasteKeys) {
      game.commandBox()->clear();
      QGuiApplication::clipboard()->setText(QStringLiteral("башня"));
      game.story()->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(game.story(), keys.key(), keys.keyboardModifiers());
      QCOMPARE(game.commandBox()->text(), QString("башня"));
      QVERIFY(game.commandBox()->hasFocus());
      QVERIFY(game.story()->toPlainText().startsWith("Старая башня."));
    }
  }

  // Once "~lock" has made the story editable, what is typed there stays there.
  void anEditableStoryKeepsItsTyping() {
    Playing game;
    game.Load({"pn Начало.", "wait"});
    game.Type("~lock");
    QVERIFY(!game.story()->isReadOnly());
    game.story()->setFocus(Qt::MouseFocusReason);
    TypeText(game.story(), "мой текст");
    QVERIFY(game.story()->toPlainText().contains("мой текст"));
    QCOMPARE(game.commandBox()->text(), QString());
  }

  // A box of the game comes in the text size the player chose.
  void boxesFollowTheTextSize() {
    Playing game;
    game.Load({"pn Начало.", "globalfunc сломать,Foo", "wait"});
    QVERIFY(game.window.ChangeTextSize(+1));
    QVERIFY(game.window.ChangeTextSize(+1));
    const qreal chosen = game.window.font().pointSizeF();
    QVERIFY(chosen > kFormFontPoints);
    ModalAnswerer answerer;
    game.Type("сломать");
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QCOMPARE(answerer.boxes.front().font.pointSizeF(), chosen);
  }

  void aGameThatEndsAtOnceSaysSoAtOnce() {
    RecordedEnd end;
    const QByteArray script = ScriptBytes({"pn Конец.", "die"});
    const auto game = OpenGame(end.program, TwipScale(96), "game.teg", script.toStdString());
    QVERIFY(game->findChild<QLineEdit*>("Input1")->placeholderText().startsWith("Игра окончена."));
  }
};

QTEST_MAIN(GameWindowAidsTest)
#include "game_window_aids_test.moc"
