#include "app/message_box.h"

#include <QMessageBox>

namespace talewisp::app {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QMessageBox box(IconOf(icon), title.isEmpty() ? QString::fromUtf16(kDefaultTitle) : title, shown,
                  QMessageBox::Ok, parent);
  // A window's font does not pass on to its dialogs by itself: the box follows the text size
  // the player chose in the game window.
  if (parent != nullptr) box.setFont(parent->font());
  // Script texts are shown as written, never read as markup.
  box.setTextFormat(Qt::PlainText);
  // A screen reader reads the box as a dialog: its title, then its text.
  box.setAccessibleName(box.windowTitle());
  box.setAccessibleDescription(shown);
  box.exec();
}

}  // namespace talewisp::app
