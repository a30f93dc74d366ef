#pragma once
// Where the desktop program keeps games and stories in the player's data folder
// (QStandardPaths::AppDataLocation): saved games and each sitting's autosave in "saves",
// the story of every game played in "transcripts", the newest kTranscriptsKept of them.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string>

#include "console/sittings.h"

namespace talewisp::app {

inline constexpr int kTranscriptsKept = 50;

class KeepingStore {
 public:
  // An empty folder keeps nothing: no transcripts, no autosave (as in most tests).
  explicit KeepingStore(QString dataFolder) : folder_(std::move(dataFolder)) {}

  bool Keeps() const { return !folder_.isEmpty(); }
  QString SavesFolder() const;
  QString TranscriptsFolder() const;
  // The saved game a script's game starts with in the save dialog: "NAME.json".
  QString SuggestedSave(const QString& scriptName) const;
  // The autosaves of the sittings of `scriptName`'s game (console/sittings.h), shared with
  // the terminal player; one that keeps nothing when the store keeps nothing.
  // `scriptDigest` (the running script's) keeps other versions' sittings out of the list.
  Sittings SittingsOf(const QString& scriptName, std::string scriptDigest = {}) const;
  // A new, empty transcript file for a game of `scriptName` started now (or at `started`);
  // the oldest are removed so that kTranscriptsKept remain with it. Empty when it cannot be
  // made.
  QString NewTranscript(const QString& scriptName) const;
  QString NewTranscript(const QString& scriptName, const QDateTime& started) const;
  // The transcripts kept, oldest first.
  QStringList Transcripts() const;

 private:
  QString folder_;
};

// The name of a script without its folder and extension ("forest" for "/a/forest.teg").
QString ScriptStem(const QString& scriptName);

}  // namespace talewisp::app
