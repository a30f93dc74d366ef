// Qt's own texts: Russian for a Russian locale and once a Russian game starts, the system's
// otherwise; and the game window's help box.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/desktop_game_window.h"
#include "app/game_start.h"
#include "app/help_text.h"
#include "app/launcher.h"
#include "app/qt_translation.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::app;
using namespace talewisp::gui_test;

namespace {

// Fixed locales keep the results independent of the machine's own language settings.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kRussian(QLocale::Russian, QLocale::Russia);

// What Qt calls the Cancel button now.
QString CancelText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

// One Cyrillic character is enough, and empty text gives false. Testing the script instead of the
// exact words keeps the tests free of the translation's wording.
bool HoldsCyrillic(const QString& text) {
  for (const QChar ch : text)
    if (ch.script() == QChar::Script_Cyrillic) return true;
  return false;
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void russianGamesAreThoseWithCyrillicLetters_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("russian");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("Latin only") << QByteArray("pn Hello\r\nwait\r\n") << false;
    QTest::newRow("first capital А") << QByteArray("pn \xC0") << true;
    QTest::newRow("last small я") << QByteArray("pn \xFF") << true;
    // In Windows-1251 this letter and its small form lie outside the unbroken run from 0xC0 to
    // 0xFF, so a check of that range alone would miss both.
    QTest::newRow("Ё") << QByteArray("pn \xA8") << true;
    QTest::newRow("ё") << QByteArray("pn \xB8") << true;
    // Punctuation of the code page's upper half is not a letter.
    QTest::newRow("№ « » and 0x98") << QByteArray("pn \xB9\xAB\xBB\x98\xBF\xA9") << false;
  }
  void russianGamesAreThoseWithCyrillicLetters() {
    QFETCH(QByteArray, script);
    QFETCH(bool, russian);
    // The length is passed explicitly, so the empty row becomes a view of zero bytes.
    QCOMPARE(IsRussianGame(std::string_view(script.constData(), script.size())), russian);
  }

  void theTranslationFollowsTheLocaleAndCanBeUndone() {
    QtTranslation translation;
    QVERIFY2(translation.UseRussian(), "Debian's qtbase_ru.qm is installed");
    QVERIFY2(HoldsCyrillic(CancelText()), qPrintable(CancelText()));
    // The result tells whether a translation is now in use, so false is right for English. The
    // call also has to remove the Russian one loaded above, which the next check shows.
    QVERIFY(!translation.Use(kEnglish));  // Qt's own English needs no file
    QCOMPARE(CancelText(), QString("Cancel"));
    QVERIFY(translation.Use(kRussian));
    {
      // The inner object's Use and its destructor may remove only what that object installed: the
      // outer Russian translation has to survive both.
      QtTranslation other;  // a translation that ends takes itself away
      QVERIFY(!other.Use(kEnglish));
    }
    QVERIFY(HoldsCyrillic(CancelText()));
  }

  void aRussianGameTurnsQtRussianALatinOneDoesNot_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("russian");
    QTest::newRow("Russian") << "pn Вы в лесу." << true;
    QTest::newRow("Latin") << "pn You are in a wood." << false;
  }
  void aRussianGameTurnsQtRussianALatinOneDoesNot() {
    QFETCH(QString, line);
    QFETCH(bool, russian);
    RecordedEnd end;
    // Starting from English makes both rows meaningful: the Russian row has to cause a change, and
    // the Latin row cannot inherit Russian from the system's locale.
    end.program.qtTranslation().Use(kEnglish);
    const QByteArray script = ScriptBytes({line, "wait"});
    const auto game =
        OpenGame(end.program, TwipScale(96), "game.teg", std::string_view(script.constData()));
    QCOMPARE(HoldsCyrillic(CancelText()), russian);
  }

  void theFileDialogSpeaksRussianUnderARussianLocale() {
    QTemporaryDir dir;
    RecordedEnd end;
    end.program.qtTranslation().Use(kRussian);
    Launcher launcher(end.program, dir.filePath("config.ini"), TwipScale(96));
    launcher.show();
    ModalAnswerer answerer;  // cancels
    QTest::mouseClick(launcher.findChild<QWidget*>("Image1"), Qt::LeftButton);
    QCOMPARE(answerer.dialogs.size(), std::size_t{1});
    const QStringList buttons = answerer.dialogs.front().buttons;
    QVERIFY(!buttons.isEmpty());
    for (const QString& button : buttons) QVERIFY2(HoldsCyrillic(button), qPrintable(button));
  }

  void f1ShowsTheKeysAndThePlayersPage() {
    RecordedEnd end;
    DesktopGameWindow form(end.program, TwipScale(96));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalAnswerer answerer;
    QTest::keyClick(form.findChild<QWidget*>("Input1"), Qt::Key_F1);
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
    const SeenBox& box = answerer.boxes.front();
    QCOMPARE(box.title, QString("Справка"));
    QCOMPARE(box.format, Qt::PlainText);
    const QStringList lines = box.text.split('\n');
    // The expected rows are built from the same table the window uses for its keys, so a new key
    // is covered without a change here. A row has to match a whole line of the box, not a part of
    // one.
    for (const KeyHelp& key : GameWindowKeys()) {
      const QString row = QString::fromUtf16(key.keys) + " — " + QString::fromUtf16(key.action);
      QVERIFY2(lines.contains(row), qPrintable(row));
    }
    // Below the keys, a line ends only where a sentence does: the box wraps the rest.
    for (const QString& line : lines) {
      // Key rows are recognised by their beginning and, like blank lines, are exempt from the rule
      // on endings. A sentence broken by hand in its middle would leave a line ending in neither a
      // full stop nor a colon, and fail.
      const bool keyRow =
          std::any_of(GameWindowKeys().begin(), GameWindowKeys().end(), [&](const KeyHelp& key) {
            return line.startsWith(QString::fromUtf16(key.keys) + " — ");
          });
      if (!keyRow && !line.isEmpty())
        QVERIFY2(line.endsWith('.') || line.endsWith(':'), qPrintable(line));
    }
    // Run from the build tree, the page is the source tree's; the package test reads the
    // installed program's.
    QVERIFY(box.text.contains("docs/player.md"));
    QCOMPARE(PlayerPageOfTheProgram(), QString("docs/player.md"));
    QVERIFY(box.text.contains("~quit"));
    // The box is the window's own: nothing of the game saw the key.
    QCOMPARE(form.findChild<QPlainTextEdit*>("Output")->toPlainText(), QString());

    // Once the program has ended, F1 opens nothing: the count stays at the one box from the first
    // press.
    end.program.EndProgram();
    QTest::keyClick(form.findChild<QWidget*>("Input1"), Qt::Key_F1);
    QCOMPARE(answerer.boxes.size(), std::size_t{1});
  }
};

// Supplies main with a QApplication and runs the private slots in order. A slot whose name ends in
// _data fills the rows, and the slot of the same name without that ending runs once for each.
QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
