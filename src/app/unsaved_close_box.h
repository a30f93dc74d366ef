#pragma once
// The box shown when the window closes and the game could not be kept: the player saves it
// elsewhere, closes anyway, or plays on.
#include <QString>

class QWidget;

namespace talewisp::app {

enum class UnsavedClose { SaveElsewhere, CloseAnyway, KeepPlaying };

// `reason`: why the game was not saved, as the player is told it. Escape plays on.
UnsavedClose AskOnUnsavedClose(QWidget* parent, const QString& reason);

}  // namespace talewisp::app
