#pragma once
// The launcher's pictures, drawn at 32 and 64 pixels and fitted to the room they get.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace talewisp::app {

// `name` is one of "open", "start", "exit", "wisp", "book".
QPixmap Picture(const QString& name, QSize room);

}  // namespace talewisp::app
