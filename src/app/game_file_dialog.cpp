/*
 * Opens the file dialog in the most useful existing folder and turns its outcome into one string.
 * A cancelled dialog gives the initial pattern, not an empty string, so callers must compare with
 * kInitialFileName.
 */
#include "app/game_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace talewisp::app {

namespace {

QString StartFolder(const QString& current, const QString& gamesFolder) {
  if (!current.isEmpty()) {
    // Only the folder has to exist: for "/a/forest.teg" the dialog opens in "/a" even when the
    // file itself is gone.
    const QDir lastGames = QFileInfo(current).absoluteDir();
    if (lastGames.exists()) return lastGames.absolutePath();
  }
  if (!gamesFolder.isEmpty() && QDir(gamesFolder).exists()) return gamesFolder;
  return QDir::homePath();  // never the folder the program happened to start in
}

}  // namespace

QString ChooseGameFile(QWidget* parent, const QString& current, const QString& gamesFolder) {
  const QString initial = QString::fromUtf16(kInitialFileName);
  QFileDialog dialog(parent, QStringLiteral("Сменить файл"));
  dialog.setObjectName(QStringLiteral("cmd1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QString::fromUtf16(kGameFileFilter));
  dialog.setDirectory(StartFolder(current, gamesFolder));
  dialog.selectFile(initial);
  // An accepted dialog with no selection counts as cancelled, which also keeps front() off an
  // empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return initial;
  return dialog.selectedFiles().front();
}

}  // namespace talewisp::app
