#pragma once
// The program's shared state (the `Module1` module): the name of the started game, the language
// of Qt's own texts and the end of the program.
#include <QString>
#include <functional>

#include "app/qt_translation.h"

namespace talewisp::app {

class Program {
 public:
  using Ender = std::function<void()>;

  // The default ender hides every window and leaves the event loop.
  Program();
  // Tests pass an ender that only records the call.
  explicit Program(Ender ender);

  void SetGameFile(const QString& name) { gameFileName_ = name; }
  QString GetGameFile() const { return gameFileName_; }

  // Ends the program at once. From here on no handler of either window does anything, so
  // nothing more happens even before the event loop has returned.
  void EndProgram();
  bool Ended() const { return ended_; }

  QtTranslation& qtTranslation() { return qtTranslation_; }

  // Where the player's own settings (the text size) are kept; empty keeps none, as in tests.
  void SetUserSettingsPath(const QString& path) { userSettingsPath_ = path; }
  QString UserSettingsPath() const { return userSettingsPath_; }

  // The player's data folder, where saved games, autosaves and transcripts are kept; empty
  // keeps no autosave and no transcript, as in tests.
  void SetDataFolder(const QString& path) { dataFolder_ = path; }
  QString DataFolder() const { return dataFolder_; }

  // The installed games, where the launcher's file dialog opens before any game was chosen;
  // empty where none are installed.
  void SetGamesFolder(const QString& path) { gamesFolder_ = path; }
  QString GamesFolder() const { return gamesFolder_; }

 private:
  QString gameFileName_;
  Ender ender_;
  bool ended_ = false;
  QtTranslation qtTranslation_;
  QString userSettingsPath_;
  QString dataFolder_;
  QString gamesFolder_;
};

}  // namespace talewisp::app
