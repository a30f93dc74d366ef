// What a screen reader meets: a Russian name and description on every control of both
// windows, the icons as buttons, boxes as dialogs, and after each command exactly the text it
// added, announced as one insertion into the story.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/launcher.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

namespace {

// The story's insertions that reached the screen reader, in order.
QStringList& Inserted() {
  static QStringList inserted;
  return inserted;
}

void Record(QAccessibleEvent* event) {
  if (event->type() != QAccessible::TextInserted || event->object() == nullptr) return;
  if (event->object()->objectName() != QLatin1String("Output")) return;
  // Qt gives a paragraph break as U+2029, the story's text as "\n".
  Inserted() << static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().replace(
      QChar::ParagraphSeparator, u'\n');
}

bool HoldsCyrillic(const QString& text) {
  for (const QChar ch : text)
    if (ch.script() == QChar::Script_Cyrillic) return true;
  return false;
}

// The window and every control of ours in it (Qt's own inner parts are named "qt_...").
QList<QWidget*> Controls(QWidget& window) {
  QList<QWidget*> controls{&window};
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_")) controls << child;
  }
  return controls;
}

// Every node below `node` as a screen reader walks the tree, Qt's own inner parts included:
// those that lack a Russian name or description go to `nameless`.
void Walk(QAccessibleInterface* node, const QString& path, QStringList& met,
          QStringList& nameless) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    const QString where = path + "/" + QString::number(child->role(), 16) + ":" +
                          (child->object() ? child->object()->objectName() : QString());
    met << where;
    if (!HoldsCyrillic(child->text(QAccessible::Name)) ||
        !HoldsCyrillic(child->text(QAccessible::Description))) {
      nameless << where;
    }
    Walk(child, where, met, nameless);
  }
}

QString Spoken(QWidget* widget, QAccessible::Text what) {
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
  return spoken != nullptr ? spoken->text(what) : QString();
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform != nullptr, "the platform has no accessibility");
    platform->setActive(true);  // as when a screen reader runs
    QAccessible::installUpdateHandler(Record);
    QVERIFY(QAccessible::isActive());
  }

  void everyControlHasARussianNameAndDescription() {
    QTemporaryDir dir;
    RecordedEnd end;
    Launcher launcher(end.program, dir.filePath("config.ini"), TwipScale(96));
    Playing game;
    for (QWidget* window :
         {static_cast<QWidget*>(&launcher), static_cast<QWidget*>(&game.window)}) {
      const QList<QWidget*> controls = Controls(*window);
      QVERIFY(controls.size() > 4);
      for (QWidget* control : controls) {
        const QString what = window->objectName() + "/" + control->objectName();
        QVERIFY2(HoldsCyrillic(Spoken(control, QAccessible::Name)), qPrintable(what));
        QVERIFY2(HoldsCyrillic(Spoken(control, QAccessible::Description)), qPrintable(what));
      }
    }
  }

  // A screen reader walking either window meets no piece without a Russian name and
  // description, not even
  // the story's viewport and its hidden scroll bars.
  void noNamelessNodeInEitherTree() {
    QTemporaryDir dir;
    RecordedEnd end;
    Launcher launcher(end.program, dir.filePath("config.ini"), TwipScale(96));
    Playing game;
    QStringList met;
    for (QWidget* window :
         {static_cast<QWidget*>(&launcher), static_cast<QWidget*>(&game.window)}) {
      QStringList nameless;
      Walk(QAccessible::queryAccessibleInterface(window), window->objectName(), met, nameless);
      QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
    }
    // The walk reached Qt's inner parts as well.
    QVERIFY(std::any_of(met.begin(), met.end(), [](const QString& node) {
      return node.endsWith("qt_scrollarea_viewport");
    }));
  }

  void bothWindowsAreWindows() {
    QTemporaryDir dir;
    RecordedEnd end;
    Launcher launcher(end.program, dir.filePath("config.ini"), TwipScale(96));
    Playing game;
    QCOMPARE(QAccessible::queryAccessibleInterface(&launcher)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(&game.window)->role(), QAccessible::Window);
    // The game window goes by its caption, which the game may set.
    QCOMPARE(Spoken(&game.window, QAccessible::Name), QString("Игра"));
    game.Load({"gamename Лес"});
    QCOMPARE(Spoken(&game.window, QAccessible::Name), QString("Talewisp - Лес"));
    // Areas inside a window stay areas.
    QCOMPARE(QAccessible::queryAccessibleInterface(launcher.findChild<QWidget*>("Frame1"))->role(),
             QAccessible::Client);
  }

  void theLaunchersIconsAreButtonsThatPress_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("name");
    QTest::newRow("Image1") << "Image1"
                            << "Сменить файл";
    QTest::newRow("Image2") << "Image2"
                            << "Запуск";
    QTest::newRow("Image4") << "Image4"
                            << "Выход";
  }
  void theLaunchersIconsAreButtonsThatPress() {
    QFETCH(QString, icon);
    QFETCH(QString, name);
    QTemporaryDir dir;
    RecordedEnd end;
    Launcher launcher(end.program, dir.filePath("config.ini"), TwipScale(96));
    launcher.show();
    QAccessibleInterface* spoken =
        QAccessible::queryAccessibleInterface(launcher.findChild<QWidget*>(icon));
    QVERIFY(spoken != nullptr);
    QCOMPARE(spoken->role(), QAccessible::Button);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    QAccessibleActionInterface* actions = spoken->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    ModalAnswerer answerer;  // cancels the file dialog
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Each icon does what its click does: a dialog, the box asking for a file, the end.
    QCOMPARE(int(answerer.dialogs.size() + answerer.boxes.size()) + end.calls, 1);
    QCOMPARE(end.calls, icon == "Image4" ? 1 : 0);
  }

  void theFileLabelSaysTheChosenFile() {
    QTemporaryDir dir;
    WriteFile(dir.filePath("config.ini"),
              '"' + ScriptBytes({"/games/лес.teg"}).chopped(2) + "\"\r\n");
    RecordedEnd end;
    Launcher launcher(end.program, dir.filePath("config.ini"), TwipScale(96));
    QCOMPARE(Spoken(launcher.findChild<QWidget*>("fs"), QAccessible::Description),
             QString("Имя файла: /games/лес.teg"));
    // It is read as a label's text, not met as a frame (which a screen reader takes for a window).
    QCOMPARE(QAccessible::queryAccessibleInterface(launcher.findChild<QWidget*>("fs"))->role(),
             QAccessible::StaticText);
  }

  void boxesAreReadAsDialogs() {
    Playing game;
    ModalAnswerer answerer;
    game.Load({"pn Начало", "Foo bar"});
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    const SeenBox& box = answerer.boxes.front();
    QVERIFY2(box.role == QAccessible::Dialog || box.role == QAccessible::AlertMessage,
             qPrintable(QString::number(box.role)));
    QCOMPARE(box.spokenName, box.title);
    QCOMPARE(box.spokenDescription, box.text);
  }

  // Each piece the screen reader hears, for the lines typed after the script's top part.
  void eachCommandIsAnnouncedAsTheTextItAdded_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("one command") << QStringList{"ждать"}
                                 << QStringList{"\n>ждать\nПроходит некоторое время...\n"};
    QTest::newRow("two commands, each alone")
        << QStringList{"ждать", "прыг"}
        << QStringList{"\n>ждать\nПроходит некоторое время...\n",
                       "\n>прыг\nВы прыгнули.\nВысоко.\n"};
    // The text before a box is shown before it, so it is heard before the box.
    QTest::newRow("a box in the middle")
        << QStringList{"ошибка"} << QStringList{"\n>ошибка\nДо.", "После.\n"};
    QTest::newRow("a blank line says nothing") << QStringList{"   "} << QStringList{};
    // What is cleared away is never heard.
    QTest::newRow("clearing") << QStringList{"cls"} << QStringList{};
    QTest::newRow("clearing, then printing")
        << QStringList{"заново"} << QStringList{"Чистый лист.\n"};
  }
  void eachCommandIsAnnouncedAsTheTextItAdded() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, heard);
    Playing game;
    ModalAnswerer answerer;
    game.Load({"pn Начало.", "globalfunc прыг,pn Вы прыгнули. | pn Высоко.",
               "globalfunc ошибка,p До. | Foo | pn После.",
               "globalfunc заново,pn Старое. | cls | pn Чистый лист.", "wait"});
    const QString opening = game.story()->toPlainText();
    Inserted().clear();
    for (const QString& line : typed) game.Type(line);
    QCOMPARE(Inserted(), heard);
    // Together the pieces are all that was added, or after a clearing all the story holds.
    const QString joined = Inserted().join(QString());
    const QString story = game.story()->toPlainText();
    QCOMPARE(joined, story.startsWith(opening) ? story.mid(opening.size()) : story);
  }

  // A word longer than any line is heard as printed: the places that break it on the screen
  // are not part of it.
  void aLongWordIsAnnouncedAsPrinted() {
    Playing game;
    const QString word = QString(u'ж').repeated(1200);
    game.Load({"pn Начало.", "globalfunc длинное,pn " + word, "wait"});
    Inserted().clear();
    game.Type("длинное");
    QCOMPARE(Inserted(), QStringList{"\n>длинное\n" + word + "\n"});
  }

  void theOpeningTextIsAnnouncedAsOnePiece() {
    Playing game;
    Inserted().clear();
    game.Load({"p Лес", "pn . Тихо.", "intro", "pn Вы у реки."});
    QCOMPARE(Inserted(), QStringList{game.story()->toPlainText()});
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
