/*
 * Picks the games folder by trying the installed one first and using the source tree's only when
 * the program lies inside its build tree.
 */
#include "app/games_folder.h"

#include <QDir>
#include <QFileInfo>

#include "console/installed_paths.h"

namespace talewisp::app {

QString BundledGamesFolder(const QString& programFolder, const QString& buildTree,
                           const QString& sourceGames) {
  const QString installed =
      QString::fromStdU16String(InstalledGamesFolder(programFolder.toStdU16String()).u16string());
  if (!installed.isEmpty()) return installed;
  if (buildTree.isEmpty() || sourceGames.isEmpty()) return {};
  const QString program = QFileInfo(programFolder).canonicalFilePath();
  const QString tree = QFileInfo(buildTree).canonicalFilePath();
  // The added slash keeps siblings out: for the tree /w/build, /w/build/app passes and /w/build2
  // does not. A missing folder has an empty canonical path.
  const bool inTree =
      !program.isEmpty() && !tree.isEmpty() && (program == tree || program.startsWith(tree + u'/'));
  return inTree && QDir(sourceGames).exists() ? QFileInfo(sourceGames).canonicalFilePath()
                                              : QString();
}

}  // namespace talewisp::app
