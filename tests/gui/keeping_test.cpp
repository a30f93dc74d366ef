// Keeping a game in the desktop window: the story area's menu, saved games through the real
// file dialog, undo on Ctrl+Z, restart, the autosave at closing, the transcripts.
#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/brief_note.h"
#include "app/game_keeping.h"
#include "app/keeping_store.h"
#include "app/transcript_file.h"
#include "console/saved_game.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

namespace {

const QStringList kForest = {
    "item Шишка",
    "+func взять #,pickup Шишка | pn Взяли шишку.",
    "room glade",
    "+text Поляна.",
    "+item Шишка",
    "done",
    "globalfunc назвать,gamename Лес",
    "globalfunc картинка,picture",
    "globalfunc умереть,die",
    "setroom glade",
    "pn Вы на поляне.",
    "wait",
};

// The player's data folder of the tests, emptied for each test. It is this run's own: a run of
// the same test from another build on the machine must not empty it in the middle of a test.
QString DataFolder() {
  static const QTemporaryDir root;
  return root.path() + "/data";
}

// The autosaves of the sittings of `game`, newest first.
std::vector<QString> Autosaves(const QString& game) {
  std::vector<QString> files;
  for (const Sitting& sitting : KeepingStore(DataFolder()).SittingsOf(game).List(true))
    files.push_back(QString::fromStdString(sitting.file.string()));
  return files;
}

Program& WithDataFolder(Program& program, const QString& game) {
  program.SetDataFolder(DataFolder());
  program.SetGameFile(game);
  return program;
}

// A game window over the data folder, playing `lines` from the file `game`.
struct Kept {
  explicit Kept(const QString& game, const QStringList& lines = kForest)
      : window(WithDataFolder(end.program, game), TwipScale(96)) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qWarning("the game window was not exposed");
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the game window is not active");
    window.Load(ScriptBytes(lines).toStdString());
  }
  void Type(const QString& line) {
    TypeText(commandBox(), line);
    QTest::keyClick(commandBox(), Qt::Key_Return);
  }
  QString Story() { return story()->toPlainText(); }
  QPlainTextEdit* story() { return window.findChild<QPlainTextEdit*>("Output"); }
  QLineEdit* commandBox() { return window.findChild<QLineEdit*>("Input1"); }
  // The story area's menu as the player opens it.
  std::unique_ptr<QMenu> Menu() {
    std::unique_ptr<QMenu> menu(story()->createStandardContextMenu());
    window.keeping().AddToMenu(*menu);
    return menu;
  }
  QAction* Entry(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
      if (action->text() == text) return action;
    return nullptr;
  }

  RecordedEnd end;
  DesktopGameWindow window;
};

}  // namespace

class KeepingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { QDir(DataFolder()).removeRecursively(); }
  void cleanupTestCase() { QDir(DataFolder()).removeRecursively(); }

  void theStoryMenuKeepsTheGameBesideCopyAndSelectAll() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    auto menu = game.Menu();
    QStringList names;
    for (const QAction* action : menu->actions()) names << action->objectName();
    QVERIFY(names.contains("edit-copy"));
    QVERIFY(names.contains("select-all"));
    struct Row {
      QString text;
      QKeySequence key;
      bool enabled;
    };
    const std::vector<Row> rows = {
        {"Сохранить игру…", QKeySequence("Ctrl+S"), true},
        {"Восстановить игру…", QKeySequence("Ctrl+O"), true},
        {"Продолжить с автосохранения", QKeySequence(), false},  // none written yet
        {"Отменить ход", QKeySequence("Ctrl+Z"), false},         // no command yet
        {"Начать заново", QKeySequence(), true},
        {"Сохранить текст рассказа как…", QKeySequence(), true},
    };
    for (const Row& row : rows) {
      QAction* entry = game.Entry(*menu, row.text);
      QVERIFY2(entry != nullptr, qPrintable(row.text));
      QCOMPARE(entry->shortcut(), row.key);
      QCOMPARE(entry->isEnabled(), row.enabled);
    }
    game.Type("осм");
    QVERIFY(game.Entry(*game.Menu(), "Отменить ход")->isEnabled());
  }

  void savedGamesGoThroughTheFileDialogToTheDataFolder() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    game.Type("взять шишка");
    const QString saved = game.Story();
    {
      ModalAnswerer answerer(Answers().ChooseSuggested());
      QTest::keyClick(game.commandBox(), Qt::Key_S, Qt::ControlModifier);
      QTRY_VERIFY(QFile::exists(KeepingStore(DataFolder()).SavesFolder() + "/forest.json"));
      QCOMPARE(answerer.dialogs.size(), std::size_t{1});
      QCOMPARE(answerer.dialogs.front().title, QString("Сохранить игру"));
      QCOMPARE(answerer.dialogs.front().folder, KeepingStore(DataFolder()).SavesFolder());
      QCOMPARE(answerer.dialogs.front().fileName, QString("forest.json"));
    }

    game.Type("назвать");
    game.Type("картинка");
    game.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.window));
    {
      ModalAnswerer answerer(
          Answers().Choose(KeepingStore(DataFolder()).SavesFolder() + "/forest.json"));
      QTest::keyClick(game.commandBox(), Qt::Key_O, Qt::ControlModifier);
      QTRY_COMPARE(game.Story(), saved);
      QCOMPARE(answerer.dialogs.size(), std::size_t{1});
      QCOMPARE(answerer.dialogs.front().title, QString("Восстановить игру"));
      QVERIFY(answerer.boxes.empty());
    }
    QCOMPARE(game.Story(), saved);
    QCOMPARE(game.window.windowTitle(), QString("Игра"));
    QCOMPARE(game.story()->width(), 329);  // the picture's narrowing is gone again
    QCOMPARE(game.window.session().world().Inventory[1], kTrue);
  }

  // A fresh window that restores a game shows every setting the game had made, and a game
  // saved after its end is over in the new window too.
  void aRestoredGameShowsEveryWindowSettingTheGameMade() {
    QTemporaryDir dir;
    const QString file = dir.filePath("forest.teg");
    const QString saved = dir.filePath("set.json");
    const QString over = dir.filePath("over.json");
    QString story;
    QSize storySize;
    {
      Kept game(file);
      for (const QString line : {"назвать", "картинка", "/цвет желтый", "###1", "~lock", "###"})
        game.Type(line);
      story = game.Story();
      storySize = game.story()->size();
      QCOMPARE(game.commandBox()->text(), QString("###"));
      QCOMPARE(SaveGame(game.window.session(), saved.toStdString()), u"");
      game.commandBox()->clear();
      game.Type("умереть");
      QCOMPARE(SaveGame(game.window.session(), over.toStdString()), u"");
    }
    Kept next(file);
    {
      ModalAnswerer answerer(Answers().Choose(saved));
      next.window.keeping().Restore();
      QVERIFY(answerer.boxes.empty());
    }
    QCOMPARE(next.Story(), story);
    QCOMPARE(next.window.windowTitle(), QString("Talewisp - Лес"));
    QCOMPARE(next.window.palette().color(QPalette::Window), QColor(255, 255, 0));
    QVERIFY(next.window.findChild<QTimer*>("Timer1")->isActive());
    QVERIFY(!next.story()->isReadOnly());
    QCOMPARE(next.story()->size(), storySize);
    QVERIFY(next.story()->width() < 329);  // narrowed by the picture
    QCOMPARE(next.commandBox()->text(), QString("###"));
    QVERIFY(next.commandBox()->placeholderText().isEmpty());
    {
      ModalAnswerer answerer(Answers().Choose(over));
      next.window.keeping().Restore();
      QVERIFY(answerer.boxes.empty());
    }
    QCOMPARE(next.window.session().world().Dead, kTrue);
    QVERIFY(!next.commandBox()->placeholderText().isEmpty());  // the game is over
  }

  // A note shown after a longer one that needed more lines still shows its whole text, wrapped
  // when it does not fit on one line, rather than cut at the previous note's width.
  void aNoteAfterALongerOneShowsItsWholeText() {
    QWidget window;
    window.resize(340, 270);
    window.show();
    BriefNote note(&window);
    const QStringList texts = {
        "Игра продолжена: Тесный домик смотрителя. Всё покрыто пылью…, 3 хода, 03.01.2027 16:06. "
        "Вернуть как было: Ctrl+Z.",
        "Отменена команда «надеть коврик». Вы снова здесь: Домик смотрителя.",
        "Игра сохранена: озеро.json", "Отменена команда «з». Вы снова здесь: Домик смотрителя."};
    for (const QString& text : texts) {
      note.Show(text);
      // Unwrapped, the one line must fit; wrapped, all its lines must.
      const bool fits = note.wordWrap()
                            ? note.heightForWidth(note.width()) <= note.height()
                            : QFontMetrics(note.font()).horizontalAdvance(text) < note.width();
      QVERIFY2(fits, qPrintable(text));
      QVERIFY(window.rect().contains(note.geometry()));
    }
  }

  // Saving gives a brief sign over the window that fades by itself; the story and the caption
  // stay the game's.
  void savingGivesABriefSignThatFades() {
    QTemporaryDir dir;
    Kept lake(dir.filePath("lake.teg"), {"gamename Озеро", "pn Озеро.", "wait"});
    const QString story = lake.Story();
    const QString caption = lake.window.windowTitle();
    auto* note = lake.window.findChild<QLabel*>("briefNote");
    QVERIFY(note != nullptr && !note->isVisible());
    {
      ModalAnswerer answerer(Answers().Choose(dir.filePath("озеро.json")));
      lake.window.keeping().Save();
      QVERIFY(answerer.boxes.empty());
    }
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QString("Игра сохранена: озеро.json"));
    QVERIFY(lake.window.rect().contains(note->geometry()));
    QCOMPARE(note->font(), lake.window.font());
    QCOMPARE(lake.Story(), story);
    QCOMPARE(lake.window.windowTitle(), caption);
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 4 * (BriefNote::kShownMs + BriefNote::kFadeMs));

    // A save that fails says so in a box, and gives no sign of success.
    ModalAnswerer answerer(Answers().Choose(dir.filePath("нет такой папки/озеро.json")));
    lake.window.keeping().Save();
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QVERIFY(!note->isVisible());
  }

  // A name typed without an extension is saved with ".json", so that the restore dialog,
  // which lists saved games by it, shows the save.
  void aSaveNamedWithoutAnExtensionEndsInJson() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    game.Type("взять шишка");
    const QString saves = KeepingStore(DataFolder()).SavesFolder();
    const struct {
      QString typed, written;
    } cases[] = {
        {"коврик", "коврик.json"}, {"коврик.json", "коврик.json"}, {"лес.сейв", "лес.сейв"}};
    for (const auto& c : cases) {
      QFile::remove(saves + "/" + c.written);
      {
        ModalAnswerer answerer(Answers().Choose(saves + "/" + c.typed));
        game.window.keeping().Save();
        QVERIFY(answerer.boxes.empty());
      }
      QVERIFY2(QFile::exists(saves + "/" + c.written), qPrintable(c.typed));
      QVERIFY2(ReadBytes(saves + "/" + c.written).contains("Взяли шишку."), qPrintable(c.typed));
      QCOMPARE(game.window.findChild<QLabel*>("briefNote")->text(), "Игра сохранена: " + c.written);
    }
    QVERIFY(!QFile::exists(saves + "/коврик"));
  }

  // Ctrl+O lists this game's saves and earlier sittings by room, moves and time (never by
  // raw file names), leaves out what it cannot restore, and restores the one picked.
  void theRestoreListShowsThisGamesSavesByRoomMovesAndTime() {
    QTemporaryDir dir;
    const QString file = dir.filePath("forest.teg");
    const QString saves = KeepingStore(DataFolder()).SavesFolder();
    {
      Kept first(file);
      first.Type("взять шишка");
    }
    {
      Kept other(dir.filePath("lake.teg"), {"pn Озеро.", "wait"});
      other.Type("осм");
      QCOMPARE(SaveGame(other.window.session(), (saves + "/озеро.json").toStdString()), u"");
    }
    WriteFile(saves + "/сломанный.json", "{\"format\": ");
    Kept game(file);
    game.Type("осм");
    {
      ModalAnswerer answerer(Answers().Choose(saves + "/коврик"));
      game.window.keeping().Save();
    }
    game.Type("осм");
    ModalAnswerer answerer(Answers().PickFromList(1));
    game.window.keeping().Restore();
    QCOMPARE(answerer.lists.size(), std::size_t{1});
    const QStringList entries = answerer.lists.front();
    QCOMPARE(entries.size(), 2);
    QVERIFY2(entries[0].startsWith("Автосохранение: Поляна, 1 ход, "), qPrintable(entries[0]));
    QVERIFY2(entries[1].startsWith("коврик.json: Поляна, 1 ход, "), qPrintable(entries[1]));
    for (const QString& entry : entries)
      QVERIFY2(!entry.contains(".autosave.json"), qPrintable(entry));
    QCOMPARE(game.window.session().CommandsAnswered(), 1);
    QVERIFY(answerer.dialogs.empty());  // no file dialog was needed
    QCOMPARE(game.window.findChild<QLabel*>("briefNote")->text(),
             QString("Игра восстановлена: коврик.json. Вернуть как было: Ctrl+Z."));
  }

  void aSavedGameOfAnotherScriptIsRefusedAndTheGameGoesOn() {
    QTemporaryDir dir;
    Kept lake(dir.filePath("lake.teg"), {"pn Озеро.", "wait"});
    {
      ModalAnswerer answerer(Answers().Choose(dir.filePath("lake.json")));
      lake.window.keeping().Save();
    }
    Kept forest(dir.filePath("forest.teg"));
    forest.Type("взять шишка");
    const QString story = forest.Story();
    ModalAnswerer answerer(Answers().Choose(dir.filePath("lake.json")));
    forest.window.keeping().Restore();
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    QCOMPARE(answerer.boxes.front().title, QString("Игра не восстановлена"));
    QVERIFY2(answerer.boxes.front().text.contains("«lake.teg»"),
             qPrintable(answerer.boxes.front().text));
    QVERIFY(answerer.boxes.front().text.contains("Игра продолжается как была."));
    QCOMPARE(forest.Story(), story);
    QCOMPARE(forest.window.session().world().Inventory[1], kTrue);
  }

  void ctrlZTakesBackTheLastCommandOnlyFromAnEmptyBox() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    const QString opening = game.Story();
    game.Type("взять шишка");
    TypeText(game.commandBox(), "ос");
    QTest::keyClick(game.commandBox(), Qt::Key_Z, Qt::ControlModifier);  // undoes the typing
    QCOMPARE(game.window.session().world().Inventory[1], kTrue);
    game.commandBox()->clear();
    QTest::keyClick(game.commandBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(game.window.session().world().Inventory[1], kFalse);
    QCOMPARE(game.Story(), opening);
  }

  // The window's keys do not depend on where the focus is: after "Начать заново" from the
  // story's menu, or a click in the story, the focus is in the story area.
  void theKeepingKeysWorkWhereverTheFocusIs() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    const QString opening = game.Story();
    game.Type("взять шишка");
    game.window.keeping().Restart();
    game.Type("взять шишка");
    game.story()->setFocus();
    QVERIFY(game.story()->hasFocus());
    QTest::keyClick(game.story(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(game.window.session().world().Inventory[1], kFalse);
    QCOMPARE(game.Story(), opening);
    // The story turns its pages there itself.
    for (int i = 0; i < 40; ++i) game.Type("осм");
    game.story()->setFocus();
    QScrollBar* scroll = game.story()->verticalScrollBar();
    const int end = scroll->value();
    QVERIFY(end > 0);
    QTest::keyClick(game.story(), Qt::Key_PageUp);
    QVERIFY(scroll->value() < end);
    QTest::keyClick(game.story(), Qt::Key_PageDown);
    QCOMPARE(scroll->value(), end);
    // Ctrl+S there too.
    {
      ModalAnswerer answerer(
          Answers().Choose(KeepingStore(DataFolder()).SavesFolder() + "/из-рассказа.json"));
      QTest::keyClick(game.story(), Qt::Key_S, Qt::ControlModifier);
      QTRY_VERIFY(QFile::exists(KeepingStore(DataFolder()).SavesFolder() + "/из-рассказа.json"));
    }
  }

  // Undo, restart, restore and continuing each say what happened, in the terminal's words.
  void eachChangeOfTheGameSaysWhatHappened() {
    QTemporaryDir dir;
    const QString file = dir.filePath("forest.teg");
    {
      Kept first(file);
      first.Type("взять шишка");
    }
    Kept game(file);
    auto* note = game.window.findChild<QLabel*>("briefNote");
    game.Type("осм");
    QVERIFY(game.window.keeping().Undo());
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QString("Отменена команда «осм»."));
    game.window.keeping().Restart();
    QCOMPARE(note->text(), QString("Игра начата заново. Вернуть как было: Ctrl+Z."));
    QVERIFY(game.window.keeping().Undo());
    QCOMPARE(note->text(),
             QString("Игра снова такая, какой была до восстановления или начала заново."));
    game.window.keeping().ContinueSitting(0);
    QVERIFY2(note->text().startsWith("Игра продолжена: Поляна, 1 ход, "), qPrintable(note->text()));
    QVERIFY2(note->text().endsWith(". Вернуть как было: Ctrl+Z."), qPrintable(note->text()));
    QCOMPARE(game.window.session().world().Inventory[1], kTrue);
    {
      ModalAnswerer answerer(
          Answers().Choose(KeepingStore(DataFolder()).SavesFolder() + "/лес.json"));
      game.window.keeping().Save();
    }
    {
      ModalAnswerer answerer(
          Answers().Choose(KeepingStore(DataFolder()).SavesFolder() + "/лес.json"));
      game.window.keeping().Restore();
      QVERIFY(answerer.boxes.empty());
    }
    QCOMPARE(note->text(), QString("Игра восстановлена: лес.json. Вернуть как было: Ctrl+Z."));
  }

  // The offer to continue stays below the story until the player types, presses Esc or
  // continues (Ctrl+R, as it says); it covers no line of the story, and the room's words in it
  // are plain text.
  void theOfferToContinueStaysBelowTheStoryUntilAnswered() {
    QTemporaryDir dir;
    const QString file = dir.filePath("hall.teg");
    const QStringList hall = {
        "room hall",    "+text <font color=red size=7>ОГРОМНЫЙ зал.",
        "done",         "globalfunc сидеть,pn Сидим.",
        "setroom hall", "pn Вы в зале.",
        "wait",
    };
    {
      Kept first(file, hall);
      first.Type("сидеть");
    }
    const struct {
      const char* how;
      std::function<void(Kept&)> answer;
      bool continued;
    } cases[] = {
        {"Ctrl+R", [](Kept& k) { QTest::keyClick(k.commandBox(), Qt::Key_R, Qt::ControlModifier); },
         true},
        {"typing", [](Kept& k) { TypeText(k.commandBox(), "ж"); }, false},
        {"Esc", [](Kept& k) { QTest::keyClick(k.commandBox(), Qt::Key_Escape); }, false},
        {"Esc in the story",
         [](Kept& k) {
           k.story()->setFocus();
           QTest::keyClick(k.story(), Qt::Key_Escape);
         },
         false},
        {"a click",
         [](Kept& k) {
           QTest::mouseClick(k.window.findChild<QLabel*>("storyNote"), Qt::LeftButton);
         },
         false},
        {"Ctrl+R in the story",
         [](Kept& k) {
           k.story()->setFocus();
           QTest::keyClick(k.story(), Qt::Key_R, Qt::ControlModifier);
         },
         true},
    };
    for (const auto& c : cases) {
      Kept game(file, hall);
      auto* note = game.window.findChild<QLabel*>("storyNote");
      QVERIFY2(note != nullptr && note->isVisible(), c.how);
      QCOMPARE(note->textFormat(), Qt::PlainText);
      QVERIFY2(note->text().startsWith("Можно продолжить прошлую игру (<font color=red size=7>"
                                       "ОГРОМНЫЙ зал, 1 ход, "),
               qPrintable(note->text()));
      QVERIFY2(
          note->text().contains("Ctrl+R") && note->text().contains("«Продолжить с автосохранения»"),
          qPrintable(note->text()));
      // Below the story's text, inside its frame.
      const QRect text = game.story()->viewport()->geometry();
      QVERIFY2(note->geometry().top() >= text.bottom() + 1, c.how);
      QVERIFY(game.story()->rect().contains(note->geometry()));
      c.answer(game);
      QVERIFY2(!note->isVisible(), c.how);
      QCOMPARE(game.story()->viewport()->geometry().bottom(),
               game.story()->rect().bottom() - game.story()->frameWidth());
      QVERIFY2(game.Story().contains("Сидим.") == c.continued, c.how);
    }
    // A note that nobody answers stays: no timer takes it away.
    Kept game(file, hall);
    auto* note = game.window.findChild<QLabel*>("storyNote");
    QTest::qWait(BriefNote::kShownMs + BriefNote::kFadeMs + 100);
    QVERIFY(note->isVisible());
    // A command answers it too.
    game.Type("сидеть");
    QVERIFY(!note->isVisible());
  }

  void restartShowsTheOpeningInTheWindowAsItWasCreated() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    const QString opening = game.Story();
    for (const QString line : {"назвать", "картинка", "/цвет желтый", "###1", "~lock", "умереть"})
      game.Type(line);
    QVERIFY(!game.commandBox()->placeholderText().isEmpty());  // the game is over
    game.window.keeping().Restart();
    QCOMPARE(game.Story(), opening);
    QCOMPARE(game.window.windowTitle(), QString("Игра"));
    QCOMPARE(game.window.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(!game.window.findChild<QTimer*>("Timer1")->isActive());
    QVERIFY(game.story()->isReadOnly());
    QCOMPARE(game.story()->width(), 329);
    QCOMPARE(game.window.size(), QSize(347, 280));
    QVERIFY(game.commandBox()->placeholderText().isEmpty());
    QCOMPARE(game.window.session().world().Dead, kFalse);
    // Ctrl+Z brings back the game the restart replaced.
    QVERIFY(game.window.keeping().Undo());
    QCOMPARE(game.window.session().world().Dead, kTrue);
    QCOMPARE(game.window.windowTitle(), QString("Talewisp - Лес"));
  }

  void closingMidGameAutosavesAndTheNextGameCanContinueIt() {
    QTemporaryDir dir;
    const QString file = dir.filePath("forest.teg");
    QString story;
    {
      Kept game(file);
      const auto* note = game.window.findChild<QLabel*>("storyNote");
      QVERIFY(note != nullptr && !note->isVisible());  // nothing to continue yet
      game.Type("взять шишка");
      story = game.Story();
      game.window.close();
      QCOMPARE(game.end.calls, 1);
    }
    const std::vector<QString> autosaves = Autosaves(file);
    QCOMPARE(autosaves.size(), std::size_t{1});
    Kept next(file);
    const QString opening = next.Story();
    // The offer is a note below the story: the story shows the opening as always.
    const auto* note = next.window.findChild<QLabel*>("storyNote");
    QVERIFY(note != nullptr && note->isVisible());
    QVERIFY2(note->text().contains("Можно продолжить прошлую игру (Поляна, 1 ход, "),
             qPrintable(note->text()));
    const auto menu = next.Menu();
    QAction* entry = next.Entry(*menu, "Продолжить с автосохранения");
    QVERIFY(entry->isEnabled());
    QVERIFY(entry->menu() != nullptr);
    const QList<QAction*> sittings = entry->menu()->actions();
    QCOMPARE(sittings.size(), 1);
    QVERIFY2(sittings.front()->text().startsWith("Поляна, 1 ход, "),
             qPrintable(sittings.front()->text()));
    sittings.front()->trigger();
    QCOMPARE(next.Story(), story);
    // Ctrl+Z takes back the sitting's first command, back to the game as it began; then the
    // continuing itself.
    const auto* said = next.window.findChild<QLabel*>("briefNote");
    QVERIFY(next.window.keeping().Undo());
    QCOMPARE(said->text(), QString("Отменена команда «взять шишка»."));
    QCOMPARE(next.Story(), opening);
    QCOMPARE(next.window.session().world().Inventory[1], kFalse);
    QVERIFY(next.window.keeping().Undo());
    QCOMPARE(said->text(),
             QString("Игра снова такая, какой была до восстановления или начала заново."));
    QCOMPARE(next.Story(), opening);
    // The restore dialog opens where the autosaves lie.
    ModalAnswerer answerer(Answers().Choose(autosaves.front()));
    next.window.keeping().Restore();
    QCOMPARE(answerer.dialogs.size(), std::size_t{1});
    QCOMPARE(answerer.dialogs.front().folder, QFileInfo(autosaves.front()).absolutePath());
  }

  // A sitting never replaces an earlier sitting's autosave: one in which something was done
  // adds its own, a window opened and closed again at the opening adds none.
  void anEarlierSittingsAutosaveIsNeverReplaced() {
    const struct {
      const char* what;
      std::function<void(Kept&)> act;
      bool added;
    } cases[] = {
        {"nothing", [](Kept&) {}, false},
        {"a blank line", [](Kept& k) { k.Type(""); }, false},
        {"a command", [](Kept& k) { k.Type("осм"); }, true},
        {"an unknown word", [](Kept& k) { k.Type("прыгнуть"); }, true},
        {"a restart", [](Kept& k) { k.window.keeping().Restart(); }, true},
    };
    for (const auto& c : cases) {
      QDir(DataFolder()).removeRecursively();
      QTemporaryDir dir;
      const QString file = dir.filePath("forest.teg");
      {
        Kept first(file);
        first.Type("взять шишка");
        first.window.close();
      }
      QCOMPARE(Autosaves(file).size(), std::size_t{1});
      const QString autosave = Autosaves(file).front();
      const QByteArray before = ReadBytes(autosave);
      QVERIFY2(before.contains("Взяли шишку."), c.what);
      {
        Kept next(file);
        c.act(next);
        next.window.close();
      }
      QCOMPARE(ReadBytes(autosave), before);
      QVERIFY2(Autosaves(file).size() == (c.added ? 2u : 1u), c.what);
    }
  }

  // Each command is kept at once, as in the terminal player: a window that never closes
  // (killed at a logout, a crash) loses nothing; a game that ends keeps no autosave.
  void everyCommandIsAutosavedBeforeTheWindowCloses() {
    QTemporaryDir dir;
    const QString file = dir.filePath("forest.teg");
    Kept game(file);
    game.Type("");
    QVERIFY(Autosaves(file).empty());  // nothing done yet
    game.Type("взять шишка");
    QCOMPARE(Autosaves(file).size(), std::size_t{1});
    QVERIFY(ReadBytes(Autosaves(file).front()).contains("Взяли шишку."));
    game.Type("прыгнуть");
    QCOMPARE(Autosaves(file).size(), std::size_t{1});  // the sitting's own file, rewritten
    QVERIFY(ReadBytes(Autosaves(file).front()).contains("прыгнуть"));
    game.Type("умереть");
    QVERIFY(Autosaves(file).empty());
  }

  // Undo and restart reach the autosave at once, as a command does, so a window killed right
  // after keeps what it showed; continuing goes on in the earlier sitting's file, no copy.
  void undoRestartAndContinuingAreAutosavedAtOnce() {
    // The story's echo of a line is in a file only while the line stands.
    QTemporaryDir dir;
    const QString file = dir.filePath("forest.teg");
    {
      Kept game(file);
      game.Type("взять шишка");
      game.Type("прыгнуть");
      QVERIFY(game.window.keeping().Undo());
      QCOMPARE(Autosaves(file).size(), std::size_t{1});
      QVERIFY(!ReadBytes(Autosaves(file).front()).contains(">прыгнуть"));
      QVERIFY(ReadBytes(Autosaves(file).front()).contains(">взять шишка"));
      game.window.keeping().Restart();
      QVERIFY(!ReadBytes(Autosaves(file).front()).contains(">взять шишка"));
      QVERIFY(game.window.keeping().Undo());  // the game before the restart
      QVERIFY(ReadBytes(Autosaves(file).front()).contains(">взять шишка"));
      game.window.close();
    }
    QCOMPARE(Autosaves(file).size(), std::size_t{1});
    const QString first = Autosaves(file).front();
    for (int again = 0; again < 2; ++again) {
      Kept next(file);
      QCOMPARE(next.window.keeping().EarlierSittings().size(), std::size_t{1});
      next.window.keeping().ContinueSitting(0);
      next.Type("прыгнуть");
      QCOMPARE(Autosaves(file), std::vector<QString>{first});
      QVERIFY(ReadBytes(first).contains(">прыгнуть"));
      if (again == 1) {
        // Ctrl+Z goes on back through the sitting continued, past this one's command.
        QVERIFY(next.window.keeping().Undo());
        QVERIFY(next.Story().contains(">прыгнуть"));
        QVERIFY(next.window.keeping().Undo());
        QVERIFY(!next.Story().contains(">прыгнуть"));
        QVERIFY(next.Story().contains(">взять шишка"));
        // The first sitting's commands before its restart went out of reach with it; the
        // continuing is next, once: no game comes back twice.
        QVERIFY(next.window.keeping().Undo());
        QVERIFY(!next.Story().contains(">взять шишка"));
      }
      next.window.close();
    }
  }

  void aGameThatHasEndedIsNotAutosaved() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    game.Type("умереть");
    game.window.close();
    QVERIFY(Autosaves(dir.filePath("forest.teg")).empty());
  }

  // Two games of one file name in different folders keep autosaves of their own.
  void gamesOfOneNameInTwoFoldersKeepTheirOwnAutosaves() {
    QTemporaryDir one;
    QTemporaryDir two;
    {
      Kept first(one.filePath("forest.teg"));
      first.Type("взять шишка");
      first.window.close();
    }
    {
      Kept second(two.filePath("forest.teg"));
      second.Type("осм");
      second.window.close();
    }
    const std::vector<QString> firstSaves = Autosaves(one.filePath("forest.teg"));
    const std::vector<QString> secondSaves = Autosaves(two.filePath("forest.teg"));
    QCOMPARE(firstSaves.size(), std::size_t{1});
    QCOMPARE(secondSaves.size(), std::size_t{1});
    QVERIFY(firstSaves.front() != secondSaves.front());
    QVERIFY(QFileInfo(firstSaves.front()).fileName().startsWith("forest-"));
    QVERIFY(ReadBytes(firstSaves.front()).contains("Взяли шишку."));
  }

  // An autosave that cannot be written is told before the window closes: the player saves
  // elsewhere, closes anyway, or plays on. A folder of saves that is a file stands for an
  // unwritable or missing data folder.
  void aFailedAutosaveAsksBeforeTheWindowCloses() {
    QDir().mkpath(DataFolder());
    QFile blocker(DataFolder() + "/saves");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere.json");
    {
      Kept game(dir.filePath("forest.teg"));
      game.Type("взять шишка");
      {
        ModalAnswerer answer(Answers().Click("Не закрывать"));
        game.window.close();
        QCOMPARE(answer.boxes.size(), std::size_t{1});
        QVERIFY(
            answer.boxes.front().text.startsWith("Автосохранение не записано. Игра не сохранена: "
                                                 "на месте папки "));
      }
      QVERIFY(game.window.isVisible());
      QCOMPARE(game.end.calls, 0);
      {
        ModalAnswerer answer(Answers().Choose(elsewhere).Click("Сохранить в другое место…"));
        game.window.close();
      }
      QVERIFY(!game.window.isVisible());
      QCOMPARE(game.end.calls, 1);
    }
    {
      Kept next(dir.filePath("forest.teg"));
      {
        ModalAnswerer answerer(Answers().Choose(elsewhere));
        next.window.keeping().Restore();
      }
      QVERIFY(next.Story().contains("Взяли шишку."));
      ModalAnswerer anyway(Answers().Click("Закрыть без сохранения"));
      next.window.close();
      QCOMPARE(anyway.boxes.size(), std::size_t{1});
      QVERIFY(!next.window.isVisible());
      QCOMPARE(next.end.calls, 1);
    }
    QFile::remove(DataFolder() + "/saves");
  }

  // A transcript on a full disk stops, and says so once.
  void aTranscriptThatCannotBeWrittenSaysWhy() {
    QTemporaryDir dir;
    QVERIFY(QFile::link("/dev/full", dir.filePath("full.txt")));
    TranscriptFile transcript;
    transcript.Open(dir.filePath("full.txt"));
    transcript.Append(u"Поляна.\r\n");
    transcript.Flush();
    QCOMPARE(transcript.TakeFailure(), QString("на диске нет места"));
    QCOMPARE(transcript.FailedPath(), dir.filePath("full.txt"));
    QCOMPARE(transcript.TakeFailure(), QString());
    transcript.Append(u"Ещё.");
    transcript.Flush();
    QCOMPARE(transcript.TakeFailure(), QString());
  }

  void everyGameKeepsItsStoryAsAUtf8Transcript() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    game.Type("взять шишка");
    game.Type("осм");
    game.window.keeping().Undo();  // taken back on screen, kept in the transcript
    game.Type("cls");
    const KeepingStore store(DataFolder());
    QCOMPARE(store.Transcripts().size(), 1);
    QCOMPARE(QString::fromUtf8(ReadBytes(store.Transcripts().front())),
             QString("Поляна.\n\nВы на поляне.\n\n\n>взять шишка\nВзяли шишку.\n\n>осм\nПоляна.\n\n"
                     ">cls\n"));
    game.window.keeping().Restart();  // a new game, a new transcript
    QCOMPARE(store.Transcripts().size(), 2);
    QCOMPARE(QString::fromUtf8(ReadBytes(store.Transcripts().back())),
             QString("Поляна.\n\nВы на поляне.\n\n"));
  }

  void theNewestTranscriptsAreKept() {
    const KeepingStore store(DataFolder());
    QStringList made;
    for (int i = 0; i < kTranscriptsKept + 2; ++i) made << store.NewTranscript("forest.teg");
    QCOMPARE(store.Transcripts(), made.mid(2));
  }

  // Games started in the same millisecond are told apart by a counter, and kept in the order
  // they started whatever the counter's digits: pruning removes the oldest, never a newer one.
  void transcriptsOfOneMillisecondKeepTheirOrder() {
    const KeepingStore store(DataFolder());
    const QDateTime moment(QDate(2027, 1, 3), QTime(10, 0, 0, 7));
    QStringList made;
    made << store.NewTranscript("forest.teg", moment.addMSecs(-1));
    for (int i = 0; i < kTranscriptsKept + 11; ++i)
      made << store.NewTranscript("forest.teg", moment);
    made << store.NewTranscript("lake.teg", moment.addMSecs(1));
    QCOMPARE(store.Transcripts(), made.mid(made.size() - kTranscriptsKept));
    QVERIFY(made.back().endsWith("/2027-01-03 10-00-00-008 lake.txt"));
    QVERIFY(made[20].endsWith("/2027-01-03 10-00-00-007-19 forest.txt"));

    // A name with a counter of more digits, or of leading zeros, still sorts as a number.
    QDir(DataFolder()).removeRecursively();
    const QString folder = store.TranscriptsFolder() + "/2027-01-03 10-00-00-007";
    for (const char* name :
         {"-2 a.txt", "-010 b.txt", "-100000000000000000000 c.txt", " d.txt", "-9 e.txt"})
      WriteFile(folder + name, {});
    QCOMPARE(store.Transcripts(),
             QStringList({folder + " d.txt", folder + "-2 a.txt", folder + "-9 e.txt",
                          folder + "-010 b.txt", folder + "-100000000000000000000 c.txt"}));
  }

  void theStoryTextCanBeSavedAnywhere() {
    QTemporaryDir dir;
    Kept game(dir.filePath("forest.teg"));
    game.Type("взять шишка");
    ModalAnswerer answerer(Answers().Choose(dir.filePath("story.txt")));
    game.window.keeping().SaveStory();
    QCOMPARE(answerer.dialogs.size(), std::size_t{1});
    QCOMPARE(answerer.dialogs.front().title, QString("Сохранить текст рассказа"));
    QCOMPARE(QString::fromUtf8(ReadBytes(dir.filePath("story.txt"))), game.Story());
  }
};

QTEST_MAIN(KeepingTest)
#include "keeping_test.moc"
