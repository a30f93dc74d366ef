#include "app/pictures.h"

#include <QIcon>

namespace talewisp::app {

QPixmap Picture(const QString& name, QSize room) {
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/%1.png").arg(name), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/%1-64.png").arg(name), QSize(64, 64));
  return icon.pixmap(room);
}

}  // namespace talewisp::app
