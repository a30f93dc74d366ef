// The story area gathers what one load or one command prints and shows it at once: before each
// message box, and when the run ends. Shown so, the player sees exactly what printing piece by
// piece would show: the same text behind each box, the same story, caret and view at the end.
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/break_places.h"
#include "gui_helpers.h"

using namespace talewisp;
using namespace talewisp::gui_test;

namespace {

// What the player sees while a box is up, and at the end.
struct Seen {
  QStringList boxes;  // each box's text, then the story behind it
  QString story;
  int caret = -1;
  int scroll = -1;
  friend bool operator==(const Seen&, const Seen&) = default;
};

const QStringList kScript = {
    "pn Начало.",
    "p До. & Foo & pn После.",
    "globalfunc смесь,p один | Bar | p два | pn три | Baz | pn четыре | cls | p пять | Qux | "
    "pn шесть",
    "globalfunc много,p a | p b | pn c | p d | pn e",
    "globalfunc картинка,pn узко | picture | pn ещё",
    "wait"};

// `typed` played line by line, through Enter (gathered) or straight into the session (each
// piece shown as it comes).
Seen Play(const QStringList& typed, bool throughEnter) {
  Playing game;
  Seen seen;
  {
    // Each box with the story behind it.
    ModalAnswerer answerer(Answers().OnBox(
        [&](const SeenBox& box) { seen.boxes << box.text << game.story()->toPlainText(); }));
    if (throughEnter) {
      game.Load(kScript);
    } else {
      game.window.session().LoadScript(ScriptBytes(kScript).toStdString());
    }
    for (const QString& line : typed) {
      if (throughEnter) {
        game.Type(line);
      } else {
        game.window.session().Submit(line.toStdU16String());
      }
    }
  }
  QCoreApplication::processEvents();
  seen.story = game.story()->toPlainText();
  seen.caret = game.story()->textCursor().position();
  seen.scroll = game.story()->verticalScrollBar()->value();
  return seen;
}

}  // namespace

class StoryAreaTest : public QObject {
  Q_OBJECT

 private slots:
  void gatheredPrintingShowsWhatPrintingPieceByPieceShows_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("only the opening, a box inside it") << QStringList{};
    QTest::newRow("boxes between the prints, a clearing") << QStringList{"смесь", "смесь"};
    QTest::newRow("many pieces in a row") << QStringList{"много", "много", "много"};
    QTest::newRow("a box and a narrowing") << QStringList{"картинка", "смесь"};
    QTest::newRow("an unknown word, a blank line") << QStringList{"прыг", "   ", "много"};
  }
  void gatheredPrintingShowsWhatPrintingPieceByPieceShows() {
    QFETCH(QStringList, typed);
    const Seen gathered = Play(typed, true);
    const Seen pieceByPiece = Play(typed, false);
    QCOMPARE(gathered.boxes, pieceByPiece.boxes);
    QCOMPARE(gathered.story, pieceByPiece.story);
    QCOMPARE(gathered.caret, pieceByPiece.caret);
    QCOMPARE(gathered.scroll, pieceByPiece.scroll);
    QVERIFY(!gathered.boxes.isEmpty());  // the opening's own box at least
  }

  // A command of many prints into one paragraph reaches the story as one insertion, so its
  // cost does not grow with the paragraph (a paragraph laid out again at every print did).
  void oneCommandIsOneInsertion() {
    Playing game;
    QStringList script = {"wait"};
    QString body;
    for (int k = 0; k < 2000; ++k) body += QStringLiteral("p слово | ");
    script.prepend("globalfunc абзац," + body + "pn конец");
    game.Load(script);
    int insertions = 0;
    QObject::connect(game.story()->document(), &QTextDocument::contentsChange,
                     [&](int, int removed, int added) {
                       if (removed == 0 && added > 0) ++insertions;
                     });
    game.Type("абзац");
    QCOMPARE(insertions, 1);
    // The paragraph is one word longer than the line: it holds places to break it.
    QVERIFY(app::WithoutBreakPlaces(game.story()->toPlainText())
                .endsWith(QString("слово").repeated(2000) + "конец\n"));
  }

  // A word longer than the line wraps anywhere, printed whole or in pieces; what the player
  // copies is the word as printed.
  void aWordLongerThanTheLineWrapsAnywhere() {
    Playing game;
    const QString piece = QString(u'ж').repeated(300);
    game.Load({"globalfunc целиком,p " + piece.repeated(10),
               "globalfunc кусками," + QString("p " + piece + " | ").repeated(10) + "pn конец",
               "wait"});
    for (const QString& command : {QStringLiteral("целиком"), QStringLiteral("кусками")}) {
      game.story()->clear();
      game.Type(command);
      QCoreApplication::processEvents();
      QTextBlock word = game.story()->document()->firstBlock();
      while (word.isValid() && word.length() < 3000) word = word.next();
      QVERIFY2(word.isValid(), qPrintable(command));
      const QTextLayout* layout = word.layout();
      QVERIFY(layout->lineCount() > 10);
      const qreal width = game.story()->viewport()->width();
      for (int i = 0; i < layout->lineCount(); ++i)
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= width);
      game.story()->selectAll();
      game.story()->copy();
      QVERIFY(QGuiApplication::clipboard()->text().contains(piece.repeated(10)));
    }
    game.story()->clear();
    game.Type("целиком");
    QVERIFY(game.story()->toPlainText().contains("целиком\n" + piece.left(10)));
  }

  // Only a place where a line may break ends a run of letters: a no-break space does not.
  void breakPlacesGoWhereNoLineCouldBreak_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    const int n = app::kLongWordPiece;
    QTest::newRow("letters") << QString(u'ж').repeated(3 * n) << 3;
    QTest::newRow("letters joined by no-break spaces")
        << QString::fromUtf16(u"жжж\u00A0").repeated(3 * n / 4) << 3;
    QTest::newRow("letters joined by narrow no-break spaces")
        << QString::fromUtf16(u"жжж\u202F").repeated(3 * n / 4) << 3;
    QTest::newRow("words") << QString::fromUtf16(u"жжж ").repeated(3 * n / 4) << 0;
    QTest::newRow("lines") << QString::fromUtf16(u"жжж\u2029").repeated(3 * n / 4) << 0;
    QTest::newRow("one letter short") << QString(u'ж').repeated(n - 1) + " " << 0;
  }
  void breakPlacesGoWhereNoLineCouldBreak() {
    QFETCH(QString, text);
    QFETCH(int, places);
    int run = 0;
    const QString shown = app::WithBreakPlaces(text, run);
    QCOMPARE(shown.count(app::kBreakPlace), places);
    QCOMPARE(app::WithoutBreakPlaces(shown), text);
  }

  // The break places in a long word are never met by the keys: each arrow step passes one
  // letter, Shift selects one more, Backspace and Delete take a letter, in the locked story and
  // in one the player unlocked with "~lock".
  void theKeysNeverMeetABreakPlace_data() {
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("locked") << false;
    QTest::newRow("unlocked") << true;
  }
  void theKeysNeverMeetABreakPlace() {
    QFETCH(bool, unlocked);
    Playing game;
    const QString word = QString(u'ж').repeated(app::kLongWordPiece + 100);
    game.Load({"pn " + word, "wait"});
    if (unlocked) game.Type("~lock");
    QPlainTextEdit* story = game.story();
    const QString shown = story->toPlainText();
    QVERIFY(shown.contains(app::kBreakPlace));  // the word does hold one
    const int start = static_cast<int>(shown.indexOf(u'ж'));
    const auto lettersBefore = [&] {
      return app::WithoutBreakPlaces(story->toPlainText().left(story->textCursor().position()))
          .size();
    };
    const auto caretAt = [&](int position) {
      QTextCursor caret(story->document());
      caret.setPosition(position);
      story->setTextCursor(caret);
    };
    story->setFocus();
    caretAt(start + app::kLongWordPiece - 3);
    for (int step = 0; step < 6; ++step) {
      const qsizetype before = lettersBefore();
      QTest::keyClick(story, Qt::Key_Right);
      QCOMPARE(lettersBefore(), before + 1);
    }
    for (int step = 0; step < 6; ++step) {
      const qsizetype before = lettersBefore();
      QTest::keyClick(story, Qt::Key_Left);
      QCOMPARE(lettersBefore(), before - 1);
    }
    for (int step = 1; step <= 6; ++step) {
      QTest::keyClick(story, Qt::Key_Right, Qt::ShiftModifier);
      QCOMPARE(app::WithoutBreakPlaces(story->textCursor().selectedText()).size(), step);
    }
    // A step by words passes the whole word, there and back.
    caretAt(start);
    QTest::keyClick(story, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(lettersBefore() >= start + word.size());
    QTest::keyClick(story, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(lettersBefore(), start);
    if (!unlocked) return;
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
      // The caret beside the break place, on the side the key takes from.
      const int place = static_cast<int>(story->toPlainText().indexOf(app::kBreakPlace));
      caretAt(key == Qt::Key_Backspace ? place + 1 : place);
      const qsizetype letters = app::WithoutBreakPlaces(story->toPlainText()).count(u'ж');
      QTest::keyClick(story, key);
      QCOMPARE(app::WithoutBreakPlaces(story->toPlainText()).count(u'ж'), letters - 1);
    }
  }
};

QTEST_MAIN(StoryAreaTest)
#include "story_area_test.moc"
