#pragma once
// The Russian keyboard (ЙЦУКЕН) and the Latin one share their keys: a shortcut written with a
// Cyrillic letter works from the same key while the Latin layout is on.
#include <QChar>
#include <Qt>

namespace talewisp::app {

// The key of the Latin layout that carries `letter` in the Russian one; Qt::Key_unknown for
// a character that is no Russian letter.
Qt::Key LatinKeyOf(QChar letter);

}  // namespace talewisp::app
