#include "app/game_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace talewisp::app {

QString ChooseGameFile(QWidget* parent, const QString& current) {
  const QString initial = QString::fromUtf16(kInitialFileName);
  QFileDialog dialog(parent, QStringLiteral("Сменить файл"));
  dialog.setObjectName(QStringLiteral("cmd1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QString::fromUtf16(kGameFileFilter));
  if (!current.isEmpty()) dialog.setDirectory(QFileInfo(current).absolutePath());
  dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return initial;
  return dialog.selectedFiles().front();
}

}  // namespace talewisp::app
