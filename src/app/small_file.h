#pragma once
// The program's own small files (config.ini, settings.ini) are read only when they are
// regular files of a bounded size: a link to /dev/zero, a FIFO or a huge sparse file is
// taken for no file, and never read.
#include <QByteArray>
#include <QString>
#include <optional>

namespace talewisp::app {

// Whether `path` names nothing, or a regular file (through links) of at most `maxBytes`.
bool IsMissingOrSmallRegularFile(const QString& path, qint64 maxBytes);

// The bytes of the regular file at `path` when it holds at most `maxBytes`; otherwise none.
std::optional<QByteArray> ReadSmallRegularFile(const QString& path, qint64 maxBytes);

}  // namespace talewisp::app
