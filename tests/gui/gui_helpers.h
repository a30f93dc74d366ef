#pragma once
// Shared pieces of the window tests: a program end that is only recorded, answering the
// modal windows the code under test opens (within a bound), and game files written as an
// author saves them.
#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/desktop_game_window.h"
#include "app/program.h"
#include "text/cp1251.h"

namespace talewisp::gui_test {

// A Program whose EndProgram is counted instead of leaving the event loop.
struct RecordedEnd {
  int calls = 0;
  app::Program program{[this] { ++calls; }};
};

struct SeenBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  Qt::TextFormat format = Qt::AutoText;
  QFont font;
  // As a screen reader meets it.
  QAccessible::Role role = QAccessible::NoRole;
  QString spokenName, spokenDescription;
};

// A file dialog as it opened.
struct SeenDialog {
  QString title;
  QString folder;
  QString fileName;  // what its name box held
  QStringList filters;
  QStringList buttons;
};

// How a ModalAnswerer answers the modal windows it meets.
struct Answers {
  // Chooses `path` in a file dialog, typed into its name box (by default a dialog is cancelled).
  Answers& Choose(QString path) {
    file = std::move(path);
    return *this;
  }
  // Takes the file the dialog suggests.
  Answers& ChooseSuggested() {
    suggestedFile = true;
    return *this;
  }
  // Clicks `text` in a message box that has it (by default its OK, else the box is closed).
  Answers& Click(QString text) {
    button = std::move(text);
    return *this;
  }
  // Picks the entry `row` of the restore list (by default the list's «Другой файл…» is
  // clicked when a file is to be chosen, else the list is cancelled).
  Answers& PickFromList(int row) {
    listRow = row;
    return *this;
  }
  // Tells `told` of each message box once it is recorded, while it is still open.
  Answers& OnBox(std::function<void(const SeenBox&)> told) {
    onBox = std::move(told);
    return *this;
  }

  QString file;
  bool suggestedFile = false;
  int listRow = -1;
  QString button;
  std::function<void(const SeenBox&)> onBox;
};

// How long each window has been open, by a clock started with it: a window closed and shown
// again is new again.
class FirstSeen {
 public:
  FirstSeen() { clock_.start(); }
  // How long `window` has been open, and whether it is new.
  qint64 Age(QWidget* window, bool* isNew = nullptr) {
    std::erase_if(
        seen_, [](const Seen& seen) { return seen.window.isNull() || !seen.window->isVisible(); });
    for (const Seen& seen : seen_) {
      if (seen.window != window) continue;
      if (isNew != nullptr) *isNew = false;
      return clock_.elapsed() - seen.since;
    }
    seen_.push_back({window, clock_.elapsed()});
    if (isNew != nullptr) *isNew = true;
    return 0;
  }

 private:
  struct Seen {
    QPointer<QWidget> window;
    qint64 since = 0;
  };
  std::vector<Seen> seen_;
  QElapsedTimer clock_;
};

// Closes `window`: a dialog is cancelled, a menu closed.
inline void CloseWindow(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
  } else {
    window->close();
  }
}

inline QString NameOf(QWidget* window) {
  return QStringLiteral("%1 «%2»").arg(QString::fromLatin1(window->metaObject()->className()),
                                       window->windowTitle());
}

// In every window test, a modal window or a popup menu still open kBoundMs after it
// opened fails the test, named, and is closed: no test waits on a window forever, answered
// or not. A ModalAnswerer gives up sooner, saying what it tried.
class ModalBound : public QObject {
 public:
  static constexpr int kBoundMs = 8000;

  explicit ModalBound(QObject* parent) : QObject(parent) {
    QObject::connect(&poll_, &QTimer::timeout, this, [this] { Check(); });
    poll_.start(50);
  }

 private:
  void Check() {
    QWidget* open = QApplication::activePopupWidget();
    if (open == nullptr) open = QApplication::activeModalWidget();
    if (open == nullptr || seen_.Age(open) <= kBoundMs) return;
    if (closing_ == open) return;  // told once; its closing waits for the event loop
    closing_ = open;
    QTest::qFail(qPrintable(QStringLiteral("the window %1 is still open %2 ms after it opened, "
                                           "and nothing answers it")
                                .arg(NameOf(open))
                                .arg(kBoundMs)),
                 __FILE__, __LINE__);
    QMetaObject::invokeMethod(
        open, [open] { CloseWindow(open); }, Qt::QueuedConnection);
  }

  FirstSeen seen_;
  QPointer<QWidget> closing_;
  QTimer poll_;
};

inline void BoundEveryModalWindow() { new ModalBound(QCoreApplication::instance()); }
Q_COREAPP_STARTUP_FUNCTION(BoundEveryModalWindow)

// Watches for modal windows while it lives and answers each until it closes: message boxes
// and file dialogs are recorded, then answered as `Answers` says, again on every tick while
// they stay open. Any other modal window, or one that is still open kGiveUpMs after it
// appeared, fails the test with a message naming it, and is closed so that the test ends.
class ModalAnswerer {
 public:
  static constexpr int kGiveUpMs = 5000;

  explicit ModalAnswerer(Answers answers = {}) : answers_(std::move(answers)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
    poll_.start(5);
  }

  std::vector<SeenBox> boxes;
  std::vector<SeenDialog> dialogs;
  std::vector<QStringList> lists;  // each restore list's entries, as the player reads them

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || pending_) return;
    if (gaveUp_) return Close(modal);
    bool isNew = false;
    if (seen_.Age(modal, &isNew) > kGiveUpMs)
      return GiveUp(modal, QStringLiteral("is still open %1 ms after it opened: its answer "
                                          "does not close it")
                               .arg(kGiveUpMs));
    if (isNew && !Record(modal))
      return GiveUp(modal, QStringLiteral("opened, and the test has no answer for it"));
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* button = nullptr;
      for (QAbstractButton* each : box->buttons())
        if (!answers_.button.isEmpty() && each->text() == answers_.button) button = each;
      if (button == nullptr) button = box->button(QMessageBox::Ok);
      if (button == nullptr) return Close(box);
      Later(button, [button] { button->click(); });
    } else if (QListWidget* list = RestoreEntries(modal)) {
      QPushButton* button = nullptr;
      const QString wanted = answers_.listRow >= 0 ? QStringLiteral("Восстановить")
                             : answers_.suggestedFile || !answers_.file.isEmpty()
                                 ? QStringLiteral("Другой файл…")
                                 : QString();
      for (QPushButton* each : modal->findChildren<QPushButton*>())
        if (!wanted.isEmpty() && each->text() == wanted) button = each;
      if (button == nullptr) return Close(modal);
      if (answers_.listRow >= 0) list->setCurrentRow(answers_.listRow);
      Later(button, [button] { button->click(); });
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      if (!answers_.suggestedFile && answers_.file.isEmpty()) return Close(dialog);
      // Typed into the name box: selectFile() leaves the box as it is while it has the focus.
      if (!answers_.suggestedFile) NameBox(dialog)->setText(answers_.file);
      Later(dialog, [dialog] { QMetaObject::invokeMethod(dialog, "accept"); });
    }
  }

  // Runs `act` on `target` from the event loop, not inside this timer's tick, so that a modal
  // window it opens (the file dialog's "file not found") is answered as well.
  void Later(QWidget* target, std::function<void()> act) {
    pending_ = true;
    QMetaObject::invokeMethod(
        &poll_,
        [this, alive = QPointer<QWidget>(target), act = std::move(act)] {
          pending_ = false;
          if (alive) act();
        },
        Qt::QueuedConnection);
  }

  // Records a message box or a file dialog; false for any other window.
  bool Record(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      SeenBox seen;
      seen.text = box->text();
      seen.title = box->windowTitle();
      seen.icon = box->icon();
      seen.format = box->textFormat();
      seen.font = box->font();
      for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
      if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box)) {
        seen.role = spoken->role();
        seen.spokenName = spoken->text(QAccessible::Name);
        seen.spokenDescription = spoken->text(QAccessible::Description);
      }
      boxes.push_back(seen);
      if (answers_.onBox) answers_.onBox(seen);
      return true;
    }
    if (QListWidget* list = RestoreEntries(modal)) {
      QStringList entries;
      for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
      lists.push_back(entries);
      return true;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || NameBox(dialog) == nullptr) return false;
    SeenDialog seen;
    seen.title = dialog->windowTitle();
    seen.folder = dialog->directory().absolutePath();
    seen.fileName = NameBox(dialog)->text();
    seen.filters = dialog->nameFilters();
    for (const QDialogButtonBox* row : dialog->findChildren<QDialogButtonBox*>())
      for (const QAbstractButton* button : row->buttons()) seen.buttons << button->text();
    dialogs.push_back(seen);
    return true;
  }

  // The list of saves of the restore list, when `modal` is one.
  static QListWidget* RestoreEntries(QWidget* modal) {
    if (modal->objectName() != QStringLiteral("restoreList")) return nullptr;
    return modal->findChild<QListWidget*>(QStringLiteral("savesList"));
  }

  static QLineEdit* NameBox(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }

  void GiveUp(QWidget* modal, const QString& why) {
    gaveUp_ = true;
    QString message = QStringLiteral("the modal window %1 %2").arg(NameOf(modal), why);
    if (!boxes.empty())
      message += QStringLiteral("; the last box said «%1»").arg(boxes.back().text);
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    Close(modal);
  }

  void Close(QWidget* modal) {
    Later(modal, [modal] { CloseWindow(modal); });
  }

  Answers answers_;
  FirstSeen seen_;
  bool pending_ = false;  // an answer waits for the event loop
  bool gaveUp_ = false;
  QTimer poll_;
};

// Types `text` into the widget a character at a time, Cyrillic included.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// The bytes of a script: the lines in Windows-1251, each ended by CR LF.
inline QByteArray ScriptBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    const auto encoded = EncodeCp1251(line.toStdU16String());
    if (!encoded) qFatal("test script line outside Windows-1251");
    bytes += QByteArray(encoded->data(), static_cast<qsizetype>(encoded->size())) + "\r\n";
  }
  return bytes;
}

inline QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write the test file %s", qUtf8Printable(path));
  }
  return path;
}

inline QString WriteGame(const QDir& dir, const QString& name, const QStringList& lines) {
  return WriteFile(dir.filePath(name), ScriptBytes(lines));
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A game window at a given scale, shown offscreen, with the program's end recorded.
struct Playing {
  explicit Playing(double dpi = 96.0) : window(end.program, app::TwipScale(dpi)) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qWarning("the game window was not exposed");
  }

  void Load(const QStringList& lines) { window.Load(ScriptBytes(lines).toStdString()); }

  // Types the line into `Input1` and presses Enter.
  void Type(const QString& line, Qt::Key enter = Qt::Key_Return) {
    TypeText(commandBox(), line);
    QTest::keyClick(commandBox(), enter);
  }

  // The story printed by typing the line, with line breaks as "\n".
  QString Answer(const QString& line) {
    const QString before = story()->toPlainText();
    Type(line);
    return story()->toPlainText().mid(before.size());
  }

  QPlainTextEdit* story() { return window.findChild<QPlainTextEdit*>("Output"); }
  QLineEdit* commandBox() { return window.findChild<QLineEdit*>("Input1"); }
  QLabel* picture() { return window.findChild<QLabel*>("Image1"); }
  QPushButton* defaultButton() { return window.findChild<QPushButton*>("BtnOk"); }
  QTimer* shrinkTimer() { return window.findChild<QTimer*>("Timer1"); }

  RecordedEnd end;
  app::DesktopGameWindow window;
};

}  // namespace talewisp::gui_test
