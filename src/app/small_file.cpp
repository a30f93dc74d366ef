#include "app/small_file.h"

#include <QFile>
#include <QFileInfo>

namespace talewisp::app {
namespace {

bool IsSmallRegularFile(const QFileInfo& info, qint64 maxBytes) {
  return info.isFile() && info.size() <= maxBytes;
}

}  // namespace

bool IsMissingOrSmallRegularFile(const QString& path, qint64 maxBytes) {
  const QFileInfo info(path);
  return !info.exists() || IsSmallRegularFile(info, maxBytes);
}

std::optional<QByteArray> ReadSmallRegularFile(const QString& path, qint64 maxBytes) {
  if (!IsSmallRegularFile(QFileInfo(path), maxBytes)) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // A file that grew since it was looked at is read no further than the bound.
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) return std::nullopt;
  return bytes;
}

}  // namespace talewisp::app
