// The game window: its layout, typing a line, every window effect the game has, the
// shrinking timer, and the end of the program.
#include "app/desktop_game_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/program.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

namespace {

// Drives a live window with key presses and direct calls, then compares story text, geometry,
// colours, titles and grabbed pixels with exact values. Most slots build a fresh Playing, feed it
// script lines through Load or a typed line through Type or Answer, and read the controls back
// from it; Answer gives just the text that the line added. A ModalAnswerer alive during the call
// collects the message boxes it raised. Playing counts requests to end the program in end.calls,
// while the last slot uses the real Program and event loop.
const QColor kLightGrey(0xE0, 0xE0, 0xE0);

// Pixels of `image` inside `area` darker than mid-grey: where text has been drawn.
int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  // QRect counts its right and bottom edges as part of the area, so the loops include them. The
  // area has to lie inside the image, as pixel() has no valid answer beyond it.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 0x80) ++dark;
  return dark;
}

}  // namespace

// The slots share no fields: each builds its own window, so none depends on what another left
// behind.
class GameWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutFollowsTheTwipsTable_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    // 15 twips a pixel at 96 dots per inch, 10 at 144 (halves rounded away from zero).
    QTest::newRow("96 Output") << 96.0 << "Output" << QRect(8, 8, 329, 249);
    QTest::newRow("96 Input1") << 96.0 << "Input1" << QRect(8, 256, 329, 19);
    QTest::newRow("96 Image1") << 96.0 << "Image1" << QRect(320, 8, 17, 185);
    QTest::newRow("96 BtnOk") << 96.0 << "BtnOk" << QRect(368, 336, 49, 25);
    QTest::newRow("96 window") << 96.0 << "DesktopGameWindow" << QRect(0, 0, 347, 280);
    // A size of 4935 by 3735 twips gives 329 by 249 pixels at 15 twips a pixel, but 493.5 by 373.5
    // at 10, which round up to 494 by 374.
    QTest::newRow("144 Output") << 144.0 << "Output" << QRect(12, 12, 494, 374);
    QTest::newRow("144 Input1") << 144.0 << "Input1" << QRect(12, 384, 494, 29);
    QTest::newRow("144 Image1") << 144.0 << "Image1" << QRect(480, 12, 26, 278);
    QTest::newRow("144 window") << 144.0 << "DesktopGameWindow" << QRect(0, 0, 521, 420);
  }
  void layoutFollowsTheTwipsTable() {
    QFETCH(double, dpi);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    Playing game(dpi);
    // The window row compares the size alone, since the place on the screen is no part of the
    // layout.
    if (control == "DesktopGameWindow") {
      QCOMPARE(game.window.size(), place.size());
      QCOMPARE(game.window.minimumSize(), game.window.maximumSize());  // fixed size
      return;
    }
    // Controls are found by object name, so renaming one in the window breaks this lookup and the
    // table above.
    auto* widget = game.window.findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), place);
  }

  void windowLooksAsDesigned() {
    Playing game;
    QCOMPARE(game.window.windowTitle(), QString("Игра"));
    const Qt::WindowFlags flags = game.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(game.window.palette().color(QPalette::Window), kLightGrey);

    QPlainTextEdit* output = game.story();
    QVERIFY(output->isReadOnly());
    QCOMPARE(output->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(output->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(output->palette().color(QPalette::Base), kLightGrey);
    QVERIFY(output->toPlainText().isEmpty());
    // The selection stays visible when the story area loses the focus.
    const QPalette colours = output->palette();
    // Many styles draw an inactive selection in another colour, so both groups must be given the
    // same one.
    QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
             colours.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(game.commandBox()->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(game.commandBox()->text().isEmpty());

    // The casts give both controls one type, without which the list in braces could not be
    // deduced.
    for (QWidget* box : {static_cast<QWidget*>(output), static_cast<QWidget*>(game.commandBox())}) {
      QVERIFY(box->font().bold());
      QCOMPARE(box->font().pointSizeF(), 8.25);
      // QFontInfo names the family really in use, not the one asked for, so this also holds when
      // the system replaces the font.
      QVERIFY(QFontDatabase::writingSystems(QFontInfo(box->font()).family())
                  .contains(QFontDatabase::Cyrillic));
    }
    // The default button lies outside the client area and is never seen.
    QVERIFY(!game.window.rect().intersects(game.defaultButton()->geometry()));
    // Being the default button is what lets Enter reach it in a dialog, though it starts at 368,
    // 336 and the window ends at 347, 280.
    QVERIFY(game.defaultButton()->isDefault());
    // The interval is set from the start, but the timer stays idle until a typed line starts it.
    QCOMPARE(game.shrinkTimer()->interval(), 100);
    QVERIFY(!game.shrinkTimer()->isActive());
  }

  void loadSetsTheLookWord() {
    Playing game;
    // No script has been given yet: the word is already in place once the window has been built.
    QCOMPARE(game.window.session().world().LookWord, std::u16string(u"осм"));
  }

  void enterSubmitsTheLine_data() {
    QTest::addColumn<Qt::Key>("enter");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
  }
  void enterSubmitsTheLine() {
    QFETCH(Qt::Key, enter);
    Playing game;
    game.Load({"room hall", "+text Зал с колоннами.", "done", "setroom hall", "wait"});
    // Loading may print text of its own, so the comparison starts after what is there now.
    const QString before = game.story()->toPlainText();
    game.Type("Осм", enter);
    // The echo keeps the capital letter as typed, while the command is still recognised as the
    // look word.
    QCOMPARE(game.story()->toPlainText().mid(before.size()), QString("\n>Осм\nЗал с колоннами.\n"));
    QVERIFY(game.commandBox()->text().isEmpty());
  }

  void enterInTheUnlockedStoryAreaSubmitsToo() {
    Playing game;
    game.Type("~lock");
    QVERIFY(!game.story()->isReadOnly());
    // The line is put into the box without Enter, so the key sent to the story area next is what
    // submits it.
    game.commandBox()->setText("ждать");
    QTest::keyClick(game.story(), Qt::Key_Return);
    // The text ends with the answer, so the key was taken as a submit and added no line break of
    // its own to the editable area.
    QVERIFY(game.story()->toPlainText().endsWith(">ждать\nПроходит некоторое время...\n"));
  }

  void upAndDownRecallEarlierLines() {
    Playing game;
    game.Type("осм");
    game.Type("   ");  // blank lines are not kept
    game.Type("инв");
    QLineEdit* input = game.commandBox();
    // This unfinished line is never submitted; the first Up has to set it aside so that Down can
    // bring it back at the end.
    TypeText(input, "взя");
    QTest::keyClick(input, Qt::Key_Up);
    QCOMPARE(input->text(), QString("инв"));
    QTest::keyClick(input, Qt::Key_Up);
    QCOMPARE(input->text(), QString("осм"));
    QTest::keyClick(input, Qt::Key_Up);  // nothing older
    QCOMPARE(input->text(), QString("осм"));
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(input->text(), QString("инв"));
    QTest::keyClick(input, Qt::Key_Down);  // back to what was being typed
    QCOMPARE(input->text(), QString("взя"));
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(input->text(), QString("взя"));
  }

  // Appending inserts at the end: no change ever removes or rewrites what is there.
  void appendingOnlyInsertsAtTheEnd() {
    Playing game;
    QTextDocument* story = game.story()->document();
    // Each entry holds the position, the characters removed and the characters added, as the
    // document reports them.
    QList<std::array<int, 3>> changes;
    connect(story, &QTextDocument::contentsChange, this, [&](int at, int removed, int added) {
      changes.push_back({at, removed, added});
    });
    // The line end is split over two calls, with CR closing this piece and LF opening the next.
    // Together they must make one break, although a lone CR or a lone LF makes one as well.
    game.window.AppendOutput(u"Первая строка\r");
    // Moving the caret away shows that appending does not depend on where it stands.
    game.window.PutOutputCaretAtStart();
    game.window.AppendOutput(u"\nвторая\r\nтретья");
    game.window.PutOutputCaretAtStart();
    game.window.AppendOutput(u"\nчетвёртая\rпятая");
    game.Type("ждать");
    QCOMPARE(game.story()->toPlainText(),
             QString("Первая строка\nвторая\nтретья\nчетвёртая\nпятая\n>ждать\n"
                     "Проходит некоторое время...\n"));
    QVERIFY(!changes.isEmpty());
    int length = 0;
    for (const auto& [at, removed, added] : changes) {
      QCOMPARE(removed, 0);
      // Length is the sum of all earlier additions, so each change has to begin exactly where the
      // text ended before it.
      QCOMPARE(at, length);
      length += added;
    }
  }

  void caretRule() {
    Playing game;
    QStringList lines;
    // Sixty lines are more than the story area can show, so the start and the end of the text
    // cannot both be in view.
    for (int i = 1; i <= 60; ++i) lines << QString("pn Строка %1").arg(i);
    game.Load(lines);
    QPlainTextEdit* output = game.story();
    // Printing leaves the caret and the view at the start of the text...
    QCOMPARE(output->textCursor().position(), 0);
    QVERIFY(!output->textCursor().hasSelection());
    QCOMPARE(output->verticalScrollBar()->value(), 0);
    // ...and every handled line ends with the end in view.
    game.Type("ждать");
    // characterCount() includes the closing paragraph mark, so the last caret position is one
    // less.
    QCOMPARE(output->textCursor().position(), output->document()->characterCount() - 1);
    QVERIFY(!output->textCursor().hasSelection());
    // The bar is never shown but still keeps its range. Without this check a text that fits would
    // pass the next one with 0 equal to 0.
    QVERIFY(output->verticalScrollBar()->maximum() > 0);
    QCOMPARE(output->verticalScrollBar()->value(), output->verticalScrollBar()->maximum());
  }

  void unknownStatementBox() {
    Playing game;
    // Created before Load, because the box appears while the script is being loaded.
    ModalAnswerer answerer;
    game.Load({"pn Начало", "", "Foo bar", "pn Конец"});
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    const SeenBox& box = answerer.boxes.front();
    QCOMPARE(box.text, QString("Внимание! Неизвестная комманда (#foo#)\nСтрока файла:  3\n"
                               "Предупреждать об это в дальнейшем?"));
    QCOMPARE(box.title, QString("Внимание!"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(game.story()->toPlainText().contains("Конец"));  // the run went on
  }

  void exclamationBoxShowsMarkupAsWritten() {
    Playing game;
    ModalAnswerer answerer;
    game.Load({"room <b>hall</b>", "+func_inv a,pn x", "done"});
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    const SeenBox& box = answerer.boxes.front();
    QCOMPARE(box.icon, QMessageBox::Warning);
    // As plain text the tags in the room's name show as characters instead of turning the name
    // bold.
    QCOMPARE(box.format, Qt::PlainText);
    // The message reaches the box with plain LF line ends and no CR left over.
    QVERIFY(!box.text.contains('\r'));
    QVERIFY(box.text.contains('\n'));
  }

  void infoBoxHasTheDefaultTitle() {
    Playing game;
    game.Load({"item a", "done", "item b", "+func <осмотреть>;b,pn x", "done"});
    // Created after Load, so the one box counted below belongs to the typed command.
    ModalAnswerer answerer;
    game.Type("~info");
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QCOMPARE(answerer.boxes.front().text, QString("<осмотреть>"));
    QCOMPARE(answerer.boxes.front().title, QString("Talewisp"));
    QCOMPARE(answerer.boxes.front().icon, QMessageBox::NoIcon);
  }

  void gamenameSetsTheCaption() {
    Playing game;
    game.Load({"gamename Пещера"});
    // The window handle has the title that the desktop shows, after Qt has dealt with its [*]
    // mark; windowTitle() would give back the raw string.
    QCOMPARE(game.window.windowHandle()->title(), QString("Talewisp - Пещера"));
    // What Qt would take for its "modified" mark is shown as written.
    game.Load({"gamename [*]Пещера[*][*]"});
    QCOMPARE(game.window.windowHandle()->title(), QString("Talewisp - [*]Пещера[*][*]"));
  }

  void lockTogglesTheStoryArea() {
    Playing game;
    QVERIFY(game.story()->isReadOnly());
    QCOMPARE(game.Answer("~lock"), QString("\n>~lock\n~lock succerfully\n"));
    QVERIFY(!game.story()->isReadOnly());
    TypeText(game.story(), "X");  // the player can type into it now
    QVERIFY(game.story()->toPlainText().contains('X'));
    // The reply is 17 characters and a line break, so the last 18 are compared and the echo before
    // them is left out.
    QCOMPARE(game.Answer("~lock").right(18), QString("~lock succerfully\n"));
    QVERIFY(game.story()->isReadOnly());
  }

  void yellowBackground() {
    Playing game;
    game.Type("/цвет синий");
    // Another colour name leaves the window grey, so the change below comes from the word for
    // yellow.
    QCOMPARE(game.window.palette().color(QPalette::Window), kLightGrey);
    QCOMPARE(game.Answer("/цвет желтый"), QString("\n>/цвет желтый\n"));
    QCOMPARE(game.window.palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(game.story()->palette().color(QPalette::Base), kLightGrey);
    const QImage shot = game.window.grab().toImage();
    // The point 2, 2 lies in the margin, as the story area starts at 8, 8. Reading pixels shows
    // that the colour is really painted and not just set in the palette.
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor(255, 255, 0));
    QCOMPARE(QColor(shot.pixel(320, 240)), kLightGrey);  // the story area keeps its grey
  }

  void hashesGoIntoTheCommandBox() {
    Playing game;
    QCOMPARE(game.Answer("###"), QString("\n>###\nЭто что ввы ввели?\n"));
    // Other lines leave the box empty, but here the game fills it. The caret stands after the
    // third mark, so a typed 1 would make ###1, the line that starts the shrinking.
    QCOMPARE(game.commandBox()->text(), QString("###"));
    QCOMPARE(game.commandBox()->cursorPosition(), 3);
  }

  void pictureNarrowsBothBoxesToEightCentimetres() {
    Playing game;
    // The statement is given twice to show that the second one does not narrow the boxes again.
    game.Load({"picture", "picture"});
    // 8 cm = 4535 twips = 302 pixels at 96 dots per inch.
    QCOMPARE(game.story()->geometry(), QRect(8, 8, 302, 249));
    QCOMPARE(game.commandBox()->geometry(), QRect(8, 256, 302, 19));
    // right() is the last pixel inside, 8 + 302 - 1 = 309, and the image starts at 320, so the two
    // no longer overlap.
    QVERIFY(game.picture()->geometry().left() >= game.story()->geometry().right());
    const QImage shot = game.window.grab().toImage();
    // The strip is one pixel wide and 185 high along the image's left edge. At full width the
    // story area reached to 336 and covered it.
    QVERIFY(DarkPixels(shot, QRect(320, 8, 1, 185)) > 150);  // the image's uncovered border
  }

  void darkNoticeIsDrawnOnTheWindowsSurface() {
    Playing game;
    const QRect strip(0, 0, 120, 8);  // above the story area: the surface shows there
    // The strip has no dark pixels at first, so those counted after loading come from the notice.
    QCOMPARE(DarkPixels(game.window.grab().toImage(), strip), 0);
    game.Load({"room hall", "dark yes", "done"});
    QVERIFY(DarkPixels(game.window.grab().toImage(), strip) > 10);
    QVERIFY(game.story()->toPlainText().trimmed().isEmpty());  // not in the story
  }

  void timerShrinksTheWindow() {
    Playing game;
    game.Type("###1");
    QVERIFY(game.shrinkTimer()->isActive());
    QCOMPARE(game.shrinkTimer()->interval(), 100);
    // 200 twips of width and 100 of height a tick: 5005 × 4100, then 4805 × 4000 twips.
    game.window.OnShrinkTick();
    // 5005 / 15 = 333.67 and 4100 / 15 = 273.33, rounded to 334 and 273. The tick is called
    // directly, so the slot need not wait for the timer.
    QCOMPARE(game.window.size(), QSize(334, 273));
    game.window.OnShrinkTick();
    // The size is worked out from the twips and not from the last pixels: 4805 / 15 = 320.33 and
    // 4000 / 15 = 266.67.
    QCOMPARE(game.window.size(), QSize(320, 267));
    // The height takes longest: from 4000 twips down to 300, which is 20 pixels, needs 37 ticks of
    // 100, so 60 reach both limits.
    for (int tick = 0; tick < 60; ++tick) game.window.OnShrinkTick();
    const QSize smallest = game.window.size();
    QCOMPARE(smallest, QSize(120, 20));
    game.window.OnShrinkTick();
    QCOMPARE(game.window.size(), smallest);
    // Even at the smallest size the window still takes lines and answers them.
    QCOMPARE(game.Answer("ждать"), QString("\n>ждать\nПроходит некоторое время...\n"));
  }

  void closingTheWindowEndsTheProgram() {
    Playing game;
    game.Load({"die"});
    // The value has to be set first, or the zero at the end would prove nothing.
    QVERIFY(game.window.session().world().Dead != 0);
    QVERIFY(game.window.close());
    QCOMPARE(game.end.calls, 1);
    QCOMPARE(game.window.session().world().Dead, 0);  // Unload clears it first
  }

  void quitEndsAtOnceAndNothingRunsAfter() {
    Playing game;
    game.Type("~quit");
    QCOMPARE(game.end.calls, 1);
    const QString story = game.story()->toPlainText();
    // A typed line, a tick and a close each come after the end; the story, the size and the count
    // of ends must all stay as they were.
    game.Type("ждать");
    game.window.OnShrinkTick();
    game.window.close();
    QCOMPARE(game.story()->toPlainText(), story);
    // This is the full starting size, so the tick took nothing off.
    QCOMPARE(game.window.size(), QSize(347, 280));
    QCOMPARE(game.end.calls, 1);
  }

  // The program's own end: every window goes and the event loop returns at once.
  void theRealEndLeavesTheEventLoop() {
    Program program;
    DesktopGameWindow window(program, TwipScale(96));
    window.show();
    // The window must really be on the screen first, so that its being hidden at the end is the
    // work of the program's end.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // exec() does not return until the loop ends, so the typing is queued to run inside it.
    QTimer::singleShot(0, &window, [&] {
      TypeText(window.findChild<QLineEdit*>("Input1"), "~exit");
      QTest::keyClick(window.findChild<QLineEdit*>("Input1"), Qt::Key_Return);
    });
    // If ~exit fails to stop the loop, this ends it after ten seconds with code 1, and the
    // comparison with 0 fails. The timer is tied to the window and goes away with it.
    QTimer::singleShot(10000, &window, [] { QCoreApplication::exit(1); });  // a hang fails
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(program.Ended());
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(GameWindowTest)
#include "desktop_game_window_test.moc"
