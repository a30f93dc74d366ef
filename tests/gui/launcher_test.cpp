// The launcher: its layout, the three texts of the file label, choosing, forgetting and
// starting a game, and the end of the program.
#include "app/launcher.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/desktop_game_window.h"
#include "app/file_label.h"
#include "app/games_folder.h"
#include "app/russian_keyboard.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

namespace {

// A launcher at 96 dots per inch over a config.ini in a folder of its own.
struct OpenLauncher {
  // Opens at once, so the first launcher starts over a folder with no config.ini. Tests that need
  // a remembered game write the file and call Open() again.
  OpenLauncher() { Open(); }

  void Open() {
    // Open() may be called again to play the next run of the program: the new launcher is built
    // over the same program and config.ini, and then the old one is destroyed. Pointers got from
    // control() before that call are dangling after it.
    window = std::make_unique<talewisp::app::Launcher>(end.program, config(), TwipScale(96));
    window->show();
    // A window that is not exposed gives only a warning here; the test goes on to its own checks.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the launcher was not exposed");
  }

  QString config() const { return dir.filePath("config.ini"); }
  QString chosenFile() const { return window->findChild<FileLabel*>("fs")->text(); }
  template <typename T = QWidget>
  T* control(const QString& name) const {
    // Finds by object name at any depth, and only if the widget is also a T. The result is null
    // otherwise, so a wrong name or type crashes the callers that use it unchecked.
    return window->findChild<T*>(name);
  }
  // The press lands in the middle of the control. If the click opens a dialog or a box, a
  // ModalAnswerer must already be alive to answer it.
  void Click(const QString& name) const { QTest::mouseClick(control(name), Qt::LeftButton); }
  // The name may hold a subfolder, as in "игры/Маяк.teg"; the test that does so makes the folder
  // first.
  QString Game(const QString& name, const QStringList& lines) const {
    return WriteGame(QDir(dir.path()), name, lines);
  }

  // The order of these fields matters: they are destroyed from last to first, so the window goes
  // while its program and its config folder still exist.
  QTemporaryDir dir;
  RecordedEnd end;
  std::unique_ptr<talewisp::app::Launcher> window;
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot it is named after, which then runs once per row. The class has no fields and each
// launcher test builds its own launcher, so the tests do not depend on their order.
class LauncherTest : public QObject {
  Q_OBJECT

 private slots:
  // «Сменить файл» opens among the games that came with the program: the installed ones, or
  // for a program run from its build tree (as tools/play.sh runs it) the source tree's.
  void theDialogFindsTheGamesThatCameWithTheProgram() {
    QTemporaryDir root;
    QDir(root.path()).mkpath("usr/bin");
    QDir(root.path()).mkpath("usr/share/talewisp/games");
    QDir(root.path()).mkpath("source/games");
    QDir(root.path()).mkpath("source/build/src/app");
    QDir(root.path()).mkpath("elsewhere/bin");
    const QString r = root.path();
    const QString build = r + "/source/build";
    const QString games = r + "/source/games";
    // The installed folder is found relative to the program: from usr/bin to usr/share. The source
    // games count only for a program in the build tree or at its root, and only if that folder
    // exists: "no-games" is never made. "build-old" begins with the same letters as "build" but is
    // not inside it, so comparing the paths as plain text would wrongly accept it. An empty build
    // tree matches nothing.
    const struct {
      QString program, buildTree, sourceGames, found;
    } cases[] = {
        {r + "/usr/bin", build, games, r + "/usr/share/talewisp/games"},
        {r + "/source/build/src/app", build, games, games},
        {build, build, games, games},
        {r + "/elsewhere/bin", build, games, ""},
        {r + "/source/build-old/src/app", build, games, ""},
        {r + "/source/build/src/app", build, r + "/source/no-games", ""},
        {r + "/source/build/src/app", "", games, ""},
    };
    for (const auto& c : cases) {
      QCOMPARE(BundledGamesFolder(c.program, c.buildTree, c.sourceGames), c.found);
    }
  }

  // The numbers are pixels at 96 dots per inch, the scale OpenLauncher uses: 1440 twips an inch /
  // 96 = 15 twips a pixel. Another scale there would need another table.
  void layoutFollowsTheTwipsTable_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");  // in the client area, 15 twips a pixel
    QTest::newRow("Frame1") << "Frame1" << QRect(0, 0, 201, 185);
    QTest::newRow("Image1") << "Image1" << QRect(8, 16, 34, 34);
    QTest::newRow("FileCh") << "FileCh" << QRect(56, 24, 113, 17);
    QTest::newRow("Image2") << "Image2" << QRect(8, 56, 34, 34);
    QTest::newRow("Options") << "Options" << QRect(56, 64, 113, 17);
    QTest::newRow("Image4") << "Image4" << QRect(8, 96, 34, 34);
    QTest::newRow("Label5") << "Label5" << QRect(56, 104, 113, 17);
    QTest::newRow("fs") << "fs" << QRect(8, 136, 185, 41);
    // Clear lies on the top right corner of fs: both end at x = 193 (8 + 185 and 128 + 65) and
    // both start at y = 136. The path tests below exist because of this overlap.
    QTest::newRow("Clear") << "Clear" << QRect(128, 136, 65, 17);
    QTest::newRow("Line1") << "Line1" << QRect(208, 0, 1, 185);
    QTest::newRow("Image3") << "Image3" << QRect(232, 72, 32, 32);
    QTest::newRow("TN") << "TN" << QRect(272, 72, 81, 25);
    QTest::newRow("Label4") << "Label4" << QRect(352, 72, 81, 25);
    QTest::newRow("Image5") << "Image5" << QRect(440, 72, 32, 32);
    QTest::newRow("Label1") << "Label1" << QRect(216, 160, 265, 17);
    QTest::newRow("Label2") << "Label2" << QRect(216, 8, 97, 17);
    QTest::newRow("Label3") << "Label3" << QRect(392, 8, 97, 17);
    // The one row measured from the window and not from the client area. The border takes a pixel
    // on each side, so the window is 1 + 496 + 1 = 498 wide and 1 + 182 + 1 = 184 high.
    QTest::newRow("client area") << "client" << QRect(1, 1, 496, 182);
  }
  void layoutFollowsTheTwipsTable() {
    QFETCH(QString, control);
    QFETCH(QRect, place);
    OpenLauncher launcher;
    QWidget* client = launcher.control("client");
    QWidget* widget = launcher.control(control);
    QVERIFY(widget != nullptr);
    // mapTo() needs an ancestor of the widget. The client area is therefore mapped to the window,
    // and everything else to the client area, however deep it is nested.
    const QWidget* base = widget == client ? launcher.window.get() : client;
    QCOMPARE(QRect(widget->mapTo(base, QPoint(0, 0)), widget->size()), place);
  }

  void windowHasNoTitleBarAndAFixedSize() {
    OpenLauncher launcher;
    QVERIFY(launcher.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(launcher.window->size(), QSize(498, 184));  // the client area and its border
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(launcher.window->minimumSize(), launcher.window->maximumSize());
    const QImage shot = launcher.window->grab().toImage();
    // Two opposite corners, the last at (497, 183) in a window of 498 by 184, then a point on the
    // top edge and one on the left. The limit 0x40 accepts a dark grey as well as black.
    for (const QPoint corner : {QPoint(0, 0), QPoint(497, 183), QPoint(250, 0), QPoint(0, 90)}) {
      QVERIFY2(qGray(shot.pixel(corner)) < 0x40, "the single border is drawn");
    }
  }

  void labelsHoldTheirTextsAndFitThem_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("points");
    // "&" underlines the letter that Alt takes.
    QTest::newRow("FileCh") << "FileCh"
                            << "&Сменить файл" << true << 8.25;
    QTest::newRow("Options") << "Options"
                             << "&Запуск" << true << 8.25;
    QTest::newRow("Label5") << "Label5"
                            << "&Выход" << true << 8.25;
    QTest::newRow("TN") << "TN"
                        << "TALE" << false << 18.0;
    QTest::newRow("Label4") << "Label4"
                            << "WISP" << false << 18.0;
    QTest::newRow("Label1") << "Label1"
                            << "Talewisp - console v. 1.0" << false << 8.25;
    QTest::newRow("Label2") << "Label2"
                            << "© Talewisp, 2026" << false << 8.25;
    QTest::newRow("Label3") << "Label3"
                            << "Лицензия MIT" << false << 8.25;
  }
  void labelsHoldTheirTextsAndFitThem() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(double, points);
    OpenLauncher launcher;
    auto* label = launcher.control<QLabel>(control);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().pointSizeF(), points);
    // Nothing is cut off in the font this machine really uses.
    const QFontMetrics metrics(label->font());
    // The "&" is a mark and is not drawn, so it must not count in the width. The copy leaves the
    // fetched text whole for the messages.
    const QString shown = QString(text).remove(u'&');
    QVERIFY2(metrics.horizontalAdvance(shown) <= label->width(), qPrintable(text));
    // Counts from the top of the capitals to the bottom of the descenders, which is less than a
    // full line: the empty space above the capitals may be cut without harm.
    QVERIFY2(metrics.capHeight() + metrics.descent() <= label->height(), qPrintable(text));
  }

  void titleIsLightYellow() {
    OpenLauncher launcher;
    // The title is two labels side by side, "TALE" and "WISP", so both need the colour.
    for (const char* half : {"TN", "Label4"}) {
      QCOMPARE(launcher.control(half)->palette().color(QPalette::WindowText),
               QColor(0xFF, 0xFF, 0xC0));
    }
    QCOMPARE(launcher.control<QPushButton>("Clear")->text(), QString("&Очистить"));
  }

  void onlyTheThreeIconsShowTheHand() {
    OpenLauncher launcher;
    for (const char* icon : {"Image1", "Image2", "Image4"}) {
      QCOMPARE(launcher.control(icon)->cursor().shape(), Qt::PointingHandCursor);
      QVERIFY(!launcher.control<QLabel>(icon)->pixmap().isNull());
    }
    for (const char* title : {"Image3", "Image5"}) {
      QVERIFY(!launcher.control<QLabel>(title)->pixmap().isNull());
    }
    // The captions beside the icons are among these: they take no click, as startOpensTheGame
    // checks with Options, so they must not look clickable.
    for (const char* other : {"Image3", "Image5", "FileCh", "Options", "Label5"}) {
      QVERIFY(launcher.control(other)->cursor().shape() != Qt::PointingHandCursor);
    }
  }

  // Walks one config.ini through first run, choice, next run, Clear and next run again. The texts
  // differ only in what follows the colon: "\r" alone, "\r " and the path, "\r" and the path, or
  // nothing at all.
  void fileLabelTexts() {
    OpenLauncher launcher;
    QCOMPARE(launcher.chosenFile(), QString("Имя файла:\r"));  // first run: no config.ini

    const QString game = launcher.Game("Первая игра.teg", {"pn Привет"});
    {
      // The answerer lives only for this click; the block ends it before the checks.
      ModalAnswerer answerer(Answers().Choose(game));
      launcher.Click("Image1");
    }
    QCOMPARE(launcher.chosenFile(), "Имя файла:\r " + game);  // a blank after the change of file
    QCOMPARE(ReadBytes(launcher.config()), ConfigBytes(game));

    launcher.Open();                                         // the next run
    QCOMPARE(launcher.chosenFile(), "Имя файла:\r" + game);  // and none after the load

    launcher.Click("Clear");
    QCOMPARE(launcher.chosenFile(), QString("Имя файла:"));
    // Clear does not delete config.ini but writes an empty pair of quotes, and the next run shows
    // the same text for that as for a missing file.
    QCOMPARE(ReadBytes(launcher.config()), QByteArray("\"\"\r\n"));
    launcher.Open();
    QCOMPARE(launcher.chosenFile(), QString("Имя файла:\r"));
  }

  // The path wraps round the Clear button and stays inside the label.
  void noLetterOfThePathHidesUnderClear() {
    OpenLauncher launcher;
    const QString game = launcher.Game("Тихий лес.teg", {"pn a"});
    {
      ModalAnswerer answerer(Answers().Choose(game));
      launcher.Click("Image1");
    }
    auto* label = launcher.control<FileLabel>("fs");
    // Turns Clear's place into the label's own coordinates, the ones LineRects() uses. This holds
    // while the two have the same parent. By the layout table it gives x = 128 - 8 = 120 and y =
    // 136 - 136 = 0, with a size of 65 by 17.
    const QRect clear = launcher.control("Clear")->geometry().translated(-label->pos());
    const QList<QRectF> lines = label->LineRects();
    QVERIFY(lines.size() >= 3);  // the heading, then the path over more than one line
    for (const QRectF& line : lines) {
      QVERIFY(!line.intersects(QRectF(clear)));
      QVERIFY(QRectF(label->contentsRect()).contains(line));
    }
  }

  // Whatever the path, every line stays inside the label and off Clear; a path too long for
  // the label loses letters from its middle only, so its start and its file name show.
  void longPathsFitTheLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    const QString heading = QStringLiteral("Имя файла:\r");
    QTest::newRow("after Clear") << QString("Имя файла:") << true;
    QTest::newRow("first run") << heading << true;
    QTest::newRow("short path") << heading + " /a.teg" << true;
    // Twelve times the 12 characters of the folder make 144 before the file name, far more than
    // the label holds.
    QTest::newRow("deep path") << heading + " " + QString("/каталог игр").repeated(12) + "/Маяк.teg"
                               << false;
    QTest::newRow("one long word") << heading + QString(u'ж').repeated(200) + ".teg" << false;
    // This letter takes two UTF-16 units, so the path has 240 units in 120 pairs, and a cut made
    // at any odd place among them would leave half a letter.
    QTest::newRow("pairs at the middle")
        << heading + "/" + QString::fromUtf16(u"\U0001D400").repeated(120) + ".teg" << false;
  }

  void longPathsFitTheLabel() {
    QFETCH(QString, text);
    QFETCH(bool, whole);
    OpenLauncher launcher;
    auto* label = launcher.control<FileLabel>("fs");
    label->setText(text);
    // Shortening is for display only: text() must still give the full path, and ShownText() the
    // cut one.
    QCOMPARE(label->text(), text);
    const QString shown = label->ShownText();
    if (whole) {
      QCOMPARE(shown, text);
    } else {
      const qsizetype cut = shown.indexOf(QChar(0x2026));
      QVERIFY(cut > 0);
      const QString head = shown.left(cut);
      const QString tail = shown.mid(cut + 1);
      QVERIFY(text.startsWith(head) && text.endsWith(tail));
      QVERIFY(head.startsWith("Имя файла:\r") && tail.endsWith(".teg"));
      // The check of both ends is not enough by itself, because an uncut text also starts with its
      // head and ends with its tail. The two together must be shorter than the text, which proves
      // that letters were dropped.
      QVERIFY(head.size() + tail.size() < text.size());
      // Neither side of the ellipsis may hold half of a surrogate pair. Both strings are known to
      // be non-empty by now, so back() and front() are allowed.
      QVERIFY(!head.back().isHighSurrogate() && !tail.front().isLowSurrogate());
    }
    const QRect clear = launcher.control("Clear")->geometry().translated(-label->pos());
    const QRectF inside(label->contentsRect());
    for (const QRectF& line : label->LineRects()) {
      QVERIFY(!line.intersects(QRectF(clear)));
      // The edges are compared one by one because QRectF::contains() is false for a rectangle of
      // zero width, such as an empty line may have, even when it lies inside.
      QVERIFY(line.left() >= inside.left() && line.right() <= inside.right());
      QVERIFY(line.top() >= inside.top() && line.bottom() <= inside.bottom());
    }
  }

  void fileDialogIsSetUpAndCancelChangesNothing() {
    OpenLauncher launcher;
    const QString game = launcher.Game("a.teg", {"pn a"});
    WriteFile(launcher.config(), ConfigBytes(game));
    // The config is read when a launcher is built, so the file has to be written before this call
    // to be remembered.
    launcher.Open();
    const QString before = launcher.chosenFile();
    ModalAnswerer answerer;  // cancels
    launcher.Click("Image1");
    QCOMPARE(answerer.dialogs.size(), std::size_t{1});
    const SeenDialog& dialog = answerer.dialogs.front();
    QCOMPARE(dialog.title, QString("Сменить файл"));
    QCOMPARE(dialog.filters, QStringList{"Файлы интепретатора (.teg) (*.teg)"});
    QCOMPARE(dialog.fileName, QString("*.teg"));
    QCOMPARE(launcher.chosenFile(), before);
    QCOMPARE(ReadBytes(launcher.config()), ConfigBytes(game));
  }

  // The dialog opens in the last game's folder, else in the installed games, never in the
  // folder the program was started from.
  void theDialogOpensWhereTheGamesAre() {
    OpenLauncher launcher;
    QTemporaryDir installed;
    launcher.end.program.SetGamesFolder(installed.path());
    launcher.Open();
    // Each call uses a fresh answerer, so exactly one dialog is expected. Any other number gives
    // an empty string, which equals none of the expected folders.
    const auto folderOfTheDialog = [&] {
      ModalAnswerer answerer;  // cancels
      launcher.Click("Image1");
      return answerer.dialogs.size() == 1 ? answerer.dialogs.front().folder : QString();
    };
    QCOMPARE(folderOfTheDialog(), installed.path());  // nothing chosen yet
    QDir(launcher.dir.path()).mkdir("игры");
    const QString game = launcher.Game("игры/Маяк.teg", {"pn a"});
    WriteFile(launcher.config(), ConfigBytes(game));
    launcher.Open();
    QCOMPARE(folderOfTheDialog(), QFileInfo(game).absolutePath());
    // The last game's folder is gone: the installed games again.
    QDir(QFileInfo(game).absolutePath()).removeRecursively();
    // The launcher is not reopened after the folder is removed, so this passes only if the folder
    // is looked for at the time of the click. The change of games folder below is likewise seen
    // without a new Open().
    QCOMPARE(folderOfTheDialog(), installed.path());
    launcher.end.program.SetGamesFolder({});  // none installed: the player's home
    QCOMPARE(folderOfTheDialog(), QDir::homePath());
  }

  // Once a file is chosen, Enter starts it: the focus is on Start.
  void aChosenFileTakesTheFocusToStart() {
    OpenLauncher launcher;
    // QApplication::focusWidget() is null while no window of the program is active, so the wait
    // must come before the first look at the focus.
    QVERIFY(QTest::qWaitForWindowActive(launcher.window.get()));
    QCOMPARE(QApplication::focusWidget(), launcher.control("Image1"));
    {
      ModalAnswerer answerer(Answers().Choose(launcher.Game("a.teg", {"pn a"})));
      // The key opens the dialog, the answerer picks the file, and the focus has moved by the time
      // this returns.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The launcher's own focus: the offscreen platform may not give the window back its
    // activation when the dialog closes.
    QCOMPARE(launcher.window->focusWidget(), launcher.control("Image2"));
    QTest::keyClick(launcher.window->focusWidget(), Qt::Key_Return);
    QVERIFY(launcher.window->game() != nullptr);
  }

  // However long the path, the file name shows whole: the folders give way.
  void aLongPathKeepsTheFileNameWhole_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("deep folders")
        << "/home/player/Игры/очень длинная папка с играми/ещё одна папка/"
        << "Приключения в старом маяке.teg";
    // A folder of 150 letters with no place to break it: the cut has to fall inside one folder's
    // name, not between folders.
    QTest::newRow("one long folder") << "/" + QString(u'ж').repeated(150) + "/"
                                     << "Маяк.teg";
  }

  void aLongPathKeepsTheFileNameWhole() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    OpenLauncher launcher;
    auto* label = launcher.control<FileLabel>("fs");
    label->setText("Имя файла:\r " + path + name);
    const QString shown = label->ShownText();
    QVERIFY2(shown.endsWith("/" + name), qPrintable(shown));
    const qsizetype cut = shown.indexOf(u'…');
    // The slash before the file name stands at shown.size() - name.size() - 1, and the ellipsis
    // must come before it. With 60 characters shown and the 8 of "Маяк.teg", the slash is at 51,
    // so the cut may be at 50 at the latest.
    QVERIFY(cut > 0 && cut < shown.size() - name.size() - 1);  // among the folders
    QVERIFY(shown.startsWith("Имя файла:\r /"));
  }

  // At every scale (the desktop's text size) the chosen file's lines and border keep off
  // Clear, whose text fits it, and no two controls of the left pane overlap.
  void noControlsOverlapAtAnyScale_data() {
    QTest::addColumn<double>("dpi");
    // These are 100, 125, 150, 200 and 300 percent of 96. At 192 a pixel is 7.5 twips, so places
    // no longer have to come out as whole pixels.
    for (const double dpi : {96.0, 120.0, 144.0, 192.0, 288.0}) {
      QTest::newRow(qPrintable(QString::number(dpi))) << dpi;
    }
  }

  void noControlsOverlapAtAnyScale() {
    QFETCH(double, dpi);
    QTemporaryDir dir;
    RecordedEnd end;
    // OpenLauncher is fixed at 96 dots per inch, so the launcher is built by hand here. The config
    // must be written first; the game it names need not exist, since the label shows the path
    // without opening the file.
    WriteFile(dir.filePath("config.ini"),
              ConfigBytes("/home/player/Игры/очень длинная папка с играми/Маяк.teg"));
    Launcher window(end.program, dir.filePath("config.ini"), TwipScale(dpi));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* label = window.findChild<FileLabel*>("fs");
    auto* clear = window.findChild<QPushButton*>("Clear");
    const QRect clearInLabel = clear->geometry().translated(-label->pos());
    for (const QRectF& line : label->LineRects()) QVERIFY(!line.intersects(QRectF(clearInLabel)));
    const QPolygon outline = label->Outline();
    for (int i = 0; i + 1 < outline.size(); ++i) {
      // Two neighbouring corners make a rectangle one pixel thick, which intersects() can test.
      // normalized() is needed for the sides that run leftwards or upwards, whose corners come in
      // reverse order.
      const QRect side = QRect(outline[i], outline[i + 1]).normalized();
      QVERIFY2(!side.intersects(clearInLabel), qPrintable(QString("side %1").arg(i)));
    }
    QVERIFY(clear->fontMetrics().horizontalAdvance(clear->text().remove(u'&')) <=
            clear->contentsRect().width());
    // Clear is left out of this list because it lies on top of fs by design. The seven others are
    // compared in 21 pairs, each pair once.
    QList<QWidget*> controls;
    for (const char* name : {"Image1", "FileCh", "Image2", "Options", "Image4", "Label5"}) {
      controls << window.findChild<QWidget*>(name);
    }
    controls << label;
    for (qsizetype a = 0; a < controls.size(); ++a) {
      for (qsizetype b = a + 1; b < controls.size(); ++b) {
        QVERIFY2(!controls[a]->geometry().intersects(controls[b]->geometry()),
                 qPrintable(controls[a]->objectName() + " and " + controls[b]->objectName()));
      }
    }
  }

  void startWithoutAFileAsksForOne() {
    OpenLauncher launcher;
    ModalAnswerer answerer;
    launcher.Click("Image2");
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QCOMPARE(answerer.boxes.front().text, QString("Сначала нужно выбрать файл!"));
    QCOMPARE(answerer.boxes.front().title, QString("Запуск..."));
    QCOMPARE(answerer.boxes.front().icon, QMessageBox::Warning);
    QVERIFY(launcher.window->isVisible());
    QVERIFY(launcher.window->game() == nullptr);
  }

  void startWithAnUnreadableFileNamesItAndStays() {
    OpenLauncher launcher;
    const QString missing = launcher.dir.filePath("пропавшая.teg");
    WriteFile(launcher.config(), ConfigBytes(missing));
    // A remembered file that is gone raises no error on loading; the message comes only when the
    // game is started.
    launcher.Open();
    ModalAnswerer answerer;
    launcher.Click("Image2");
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QVERIFY(answerer.boxes.front().text.contains(missing));
    QCOMPARE(answerer.boxes.front().title, QString("Ошибка!"));
    QCOMPARE(answerer.boxes.front().icon, QMessageBox::Critical);
    QVERIFY(launcher.window->isVisible());
    QVERIFY(launcher.window->game() == nullptr);
  }

  void startOpensTheGame() {
    OpenLauncher launcher;
    // "wait" holds the script, so the line after it must be absent from the output checked below.
    const QString game =
        launcher.Game("игра.teg", {"gamename Проба", "pn Вы в лесу.", "wait", "pn Сюда не дойти."});
    WriteFile(launcher.config(), ConfigBytes(game));
    launcher.Open();
    launcher.Click("Options");  // the label beside the icon does nothing
    QVERIFY(launcher.window->game() == nullptr);
    launcher.Click("Image2");
    QVERIFY(!launcher.window->isVisible());
    DesktopGameWindow* gameWindow = launcher.window->game();
    QVERIFY(gameWindow != nullptr);
    QVERIFY(gameWindow->isVisible());
    QCOMPARE(launcher.end.program.GetGameFile(), game);
    QCOMPARE(gameWindow->windowTitle(), QString("Talewisp - Проба"));
    QCOMPARE(gameWindow->findChild<QPlainTextEdit*>("Output")->toPlainText(),
             QString("Проба\nВы в лесу.\n\n"));
    // Starting a game hides the launcher, and that must not count as the end of the program as
    // closing it does.
    QCOMPARE(launcher.end.calls, 0);
  }

  void exitAndClosingEndTheProgram() {
    OpenLauncher launcher;
    launcher.Click("Image4");
    QCOMPARE(launcher.end.calls, 1);
    // No answerer is present here, so a box opened by this click would have nobody to close it.
    launcher.Click("Image2");  // nothing runs after the end: no box, no game
    QVERIFY(launcher.window->game() == nullptr);

    OpenLauncher closed;
    QVERIFY(closed.window->close());
    QCOMPARE(closed.end.calls, 1);
  }

  // The order is a ring: change file, start, exit, Clear and back to the first. Backtab from the
  // first icon must therefore land on Clear.
  void tabGoesRoundTheThreeActionsAndClear() {
    OpenLauncher launcher;
    QVERIFY(QTest::qWaitForWindowActive(launcher.window.get()));
    QCOMPARE(QApplication::focusWidget(), launcher.control("Image1"));  // nothing chosen yet
    for (const char* next : {"Image2", "Image4", "Clear", "Image1"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Clear"));

    WriteFile(launcher.config(), ConfigBytes(launcher.Game("a.teg", {"pn a"})));
    launcher.Open();  // with a game remembered, the focus waits on Start
    QVERIFY(QTest::qWaitForWindowActive(launcher.window.get()));
    QCOMPARE(QApplication::focusWidget(), launcher.control("Image2"));
  }

  void theFocusedIconShowsAFrame() {
    OpenLauncher launcher;
    QVERIFY(QTest::qWaitForWindowActive(launcher.window.get()));
    QWidget* start = launcher.control("Image2");
    // Taken while the focus is still on Image1, where it starts when no game is remembered, so
    // this is the icon without its frame.
    const QImage unfocused = start->grab().toImage();
    start->setFocus(Qt::TabFocusReason);
    QVERIFY(start->hasFocus());
    const QImage focused = start->grab().toImage();
    QVERIFY(focused != unfocused);
    const QColor highlight = start->palette().color(QPalette::Active, QPalette::Highlight);
    // Looks at the left side, two pixels in and halfway down: (2, 17) on an icon 34 high. The
    // check after it makes sure the highlight colour comes from the frame and not from the
    // picture.
    QCOMPARE(focused.pixelColor(2, start->height() / 2), highlight);
    QVERIFY(unfocused.pixelColor(2, start->height() / 2) != highlight);
  }

  // Each key acts on the control that has the focus; Alt and a label's underlined letter act
  // from anywhere in the window.
  void keysActWithoutTheMouse_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    // The columns are declared as int, and a row's values must have exactly the column's type,
    // hence these copies and the casts below.
    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("Enter on Start") << "Image2" << int(Qt::Key_Return) << none << "box";
    QTest::newRow("keypad Enter on Start")
        << "Image2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "box";
    QTest::newRow("Space on Start") << "Image2" << int(Qt::Key_Space) << none << "box";
    QTest::newRow("Space on Change file") << "Image1" << int(Qt::Key_Space) << none << "dialog";
    QTest::newRow("Enter on Exit") << "Image4" << int(Qt::Key_Return) << none << "end";
    QTest::newRow("Space on Clear") << "Clear" << int(Qt::Key_Space) << none << "cleared";
    QTest::newRow("Enter on Clear") << "Clear" << int(Qt::Key_Return) << none << "cleared";
    // The letters in these rows are Cyrillic, from the "&" in each text: Сменить, Запуск, Выход,
    // Очистить. The С here is U+0421, while the Latin C further down, though it looks the same, is
    // 0x43.
    QTest::newRow("Alt+С") << "Image4" << int(u'С') << alt << "dialog";
    QTest::newRow("Alt+З") << "Image1" << int(u'З') << alt << "box";
    QTest::newRow("Alt+В") << "Image1" << int(u'В') << alt << "end";
    QTest::newRow("Alt+О") << "Image1" << int(u'О') << alt << "cleared";
    // Both the focused icon and its label could answer this key; there must be one box, not two.
    QTest::newRow("Alt+З on Start itself") << "Image2" << int(u'З') << alt << "box";
    // The same keys with the Latin layout on.
    QTest::newRow("Alt+C") << "Image4" << int(Qt::Key_C) << alt << "dialog";
    QTest::newRow("Alt+P") << "Image1" << int(Qt::Key_P) << alt << "box";
    QTest::newRow("Alt+D") << "Image1" << int(Qt::Key_D) << alt << "end";
    QTest::newRow("Alt+J") << "Image1" << int(Qt::Key_J) << alt << "cleared";
    QTest::newRow("Alt+Q, no letter of ours") << "Image1" << int(Qt::Key_Q) << alt << "nothing";
    QTest::newRow("a plain letter does nothing") << "Image2" << int(u'З') << none << "nothing";
    QTest::newRow("Ctrl+Enter does nothing")
        << "Image2" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "nothing";
  }
  void keysActWithoutTheMouse() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    OpenLauncher launcher;
    QVERIFY(QTest::qWaitForWindowActive(launcher.window.get()));
    launcher.control(focus)->setFocus(Qt::TabFocusReason);
    ModalAnswerer answerer;  // cancels the file dialog
    // Letters carry their text with the event, as real typing does. Special keys such as Return
    // have codes above 0xFFFF, and Space is no letter, so they get an empty text.
    const QString text = key < 0x10000 && QChar(key).isLetter() ? QString(QChar(key)) : QString();
    QTest::sendKeyEvent(QTest::Click, launcher.control(focus), Qt::Key(key), text,
                        Qt::KeyboardModifiers(modifiers));
    // Each effect is also checked for being absent in the other rows, so a key that does its own
    // job and another's fails.
    QCOMPARE(answerer.boxes.size(), std::size_t(effect == "box" ? 1 : 0));
    if (effect == "box")
      QCOMPARE(answerer.boxes.front().text, QString("Сначала нужно выбрать файл!"));
    QCOMPARE(answerer.dialogs.size(), std::size_t(effect == "dialog" ? 1 : 0));
    QCOMPARE(launcher.end.calls, effect == "end" ? 1 : 0);
    // A button's own shortcut clicks it a moment later, as if pressed.
    if (effect == "cleared") QTRY_VERIFY(QFile::exists(launcher.config()));
    QCOMPARE(QFile::exists(launcher.config()), effect == "cleared");
  }

  // The expected key is the one that carries the letter on the Russian layout; this is what lets
  // Alt+P stand for Alt+З. Small letters give the same key as capitals, and letters outside the
  // Russian alphabet give Key_unknown.
  void russianLettersSitOnLatinKeys_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("key");
    QTest::newRow("Й, the first") << QChar(u'Й') << int(Qt::Key_Q);
    QTest::newRow("small с as capital С") << QChar(u'с') << int(Qt::Key_C);
    QTest::newRow("Х on a bracket") << QChar(u'Х') << int(Qt::Key_BracketLeft);
    QTest::newRow("ё beside 1") << QChar(u'ё') << int(Qt::Key_QuoteLeft);
    QTest::newRow("Ю, the last row") << QChar(u'Ю') << int(Qt::Key_Period);
    QTest::newRow("a Latin letter") << QChar(u'C') << int(Qt::Key_unknown);
    QTest::newRow("Ukrainian Є") << QChar(u'Є') << int(Qt::Key_unknown);
  }
  void russianLettersSitOnLatinKeys() {
    QFETCH(QChar, letter);
    QFETCH(int, key);
    QCOMPARE(int(LatinKeyOf(letter)), key);
  }

 private:
  // Builds the bytes config.ini should hold: the path in quotes and a line end, in the same
  // encoding as the scripts. The last two bytes, the line end ScriptBytes adds, are dropped so
  // that the closing quote can come before it: "/a.teg" gives "/a.teg" within quotes, then CR LF.
  static QByteArray ConfigBytes(const QString& path) {
    return '"' + ScriptBytes({path}).chopped(2) + "\"\r\n";
  }
};

// Makes the QApplication that widgets need, then runs the tests. The .moc file has to be included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(LauncherTest)
#include "launcher_test.moc"
