#pragma once
// The launcher's pictures, drawn at 32 and 64 pixels and fitted to the room they get, and the
// picture a game may ship beside its script.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace talewisp::app {

// `name` is one of "open", "start", "exit", "wisp", "book".
QPixmap Picture(const QString& name, QSize room);

// GAME.png beside the script GAME.teg, or a null pixmap when there is none (or it is no
// picture, or one too large to be a game's picture).
QPixmap GamePicture(const QString& scriptPath);

}  // namespace talewisp::app
