/*
 * Loads icons from the built-in resources and a game's own picture from the PNG beside its script.
 */
#include "app/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

namespace talewisp::app {

QPixmap Picture(const QString& name, QSize room) {
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/%1.png").arg(name), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/%1-64.png").arg(name), QSize(64, 64));
  return icon.pixmap(room);
}

QPixmap GamePicture(const QString& scriptPath) {
  constexpr int kLargestSide = 4096;
  const QFileInfo script(scriptPath);
  // Only the last suffix is replaced: "a.b.teg" looks for "a.b.png".
  const QFileInfo file(script.dir(), script.completeBaseName() + QStringLiteral(".png"));
  if (scriptPath.isEmpty() || !file.isFile()) return QPixmap();
  QImageReader reader(file.filePath(), "png");
  // The size is read before the pixels are decoded, so an oversized picture is refused without
  // allocating its image.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kLargestSide || size.height() > kLargestSide)
    return QPixmap();
  return QPixmap::fromImageReader(&reader);
}

}  // namespace talewisp::app
