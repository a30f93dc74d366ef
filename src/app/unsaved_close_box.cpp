/*
 * Shows a warning box, waits for the answer and turns the pressed button into one of three
 * results; whatever is not one of the first two buttons counts as playing on.
 */
#include "app/unsaved_close_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace talewisp::app {

UnsavedClose AskOnUnsavedClose(QWidget* parent, const QString& reason) {
  const QString text = QStringLiteral("Автосохранение не записано. ") + reason +
                       QStringLiteral("\nЕсли закрыть окно, игра будет потеряна.");
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Игра не сохранена"), text,
                  QMessageBox::NoButton, parent);
  // Keeps characters such as < in `reason` from being read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(box.windowTitle());
  box.setAccessibleDescription(text);
  QPushButton* elsewhere =
      box.addButton(QStringLiteral("Сохранить в другое место…"), QMessageBox::AcceptRole);
  QPushButton* anyway =
      box.addButton(QStringLiteral("Закрыть без сохранения"), QMessageBox::DestructiveRole);
  QPushButton* stay = box.addButton(QStringLiteral("Не закрывать"), QMessageBox::RejectRole);
  box.setDefaultButton(elsewhere);
  box.setEscapeButton(stay);
  // The box owns its buttons, so the pointers compared below stay valid until it goes out of
  // scope.
  box.exec();
  if (box.clickedButton() == elsewhere) return UnsavedClose::SaveElsewhere;
  if (box.clickedButton() == anyway) return UnsavedClose::CloseAnyway;
  return UnsavedClose::KeepPlaying;
}

}  // namespace talewisp::app
