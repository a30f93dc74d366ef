#pragma once
// Shared pieces of the window tests: a program end that is only recorded, answering the
// modal windows the code under test opens, and game files written as an author saves them.
#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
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

// Watches for modal windows while it lives. Message boxes are recorded and closed with
// their OK button; any other modal window goes to `onOther`, which must close it.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<void(QWidget*)> onOther = {})
      : onOther_(std::move(onOther)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
    poll_.start(5);
  }

  std::vector<SeenBox> boxes;
  int others = 0;

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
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
      box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click()
                                              : box->reject();
      return;
    }
    ++others;
    if (onOther_) onOther_(modal);
  }

  std::function<void(QWidget*)> onOther_;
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
