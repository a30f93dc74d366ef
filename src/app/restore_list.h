#pragma once
// What "Восстановить игру" (Ctrl+O) offers: the running game's saves in the player's saves
// folder and its earlier sittings, each by room, moves and time, with the file dialog one
// button away for a save anywhere else.
#include <QDialog>
#include <QString>
#include <vector>

#include "console/game_session.h"
#include "console/sittings.h"

class QListWidget;

namespace talewisp::app {

struct RestoreEntry {
  QString path;
  QString label;  // "коврик.json: Берег моря…, 12 ходов, 25.12.2026 16:40"
  bool sitting = false;
};

// The saves in `savesFolder` that this game can restore (a save of another game or of
// another version of this one is left out), newest first, after `sittings` (the earlier
// sittings, as Sittings::List gives them).
std::vector<RestoreEntry> RestorableSaves(const GameSession& session, const QString& savesFolder,
                                          const std::vector<Sitting>& sittings);

class RestoreList : public QDialog {
 public:
  RestoreList(QWidget* parent, std::vector<RestoreEntry> entries);

  // Shown and waited for: the entry chosen, kOtherFile for the file dialog, or kNone.
  static constexpr int kOtherFile = -1;
  static constexpr int kNone = -2;
  int Choose();

 private:
  std::vector<RestoreEntry> entries_;
  QListWidget* list_;
  bool otherFile_ = false;
};

}  // namespace talewisp::app
