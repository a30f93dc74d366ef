#pragma once
// Keeping a game in the desktop window: saved games (Ctrl+S, Ctrl+O) through the file
// dialog, the autosave when the window closes mid-game, undo (Ctrl+Z in the empty command
// box), restart, the story saved as a text file, and the transcript of every game. All of
// it works on snapshots between two commands; the game itself never sees it.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/keeping_store.h"
#include "app/transcript_file.h"
#include "console/autosave_policy.h"
#include "console/game_session.h"

class QMenu;
class QWidget;

namespace talewisp::app {

class BriefNote;
class OutputBox;
class Program;
class StoryNote;

class GameKeeping {
 public:
  // `show(change)` runs `change` (which puts another state of the game into the window) so
  // that the window shows it as one piece; `window` is the parent of the dialogs.
  // The offer to continue an earlier sitting is shown at the bottom of `story`.
  GameKeeping(QWidget& window, OutputBox& story, Program& program, GameSession& session,
              KeepingStore store, std::function<void(const std::function<void()>&)> show);
  ~GameKeeping();

  // A game of the script `scriptPath` (the game file as the player chose it; its folder
  // tells its autosave from another game's of the same name) was loaded: its transcript begins.
  void GameStarted(const QString& scriptPath);
  // Text the story area got from the game (not from a restore, undo or restart).
  void Transcribe(std::u16string_view text);
  // After each line typed: the transcript reaches the disk. A line that was answered is an
  // undo step (blank lines are none).
  // A transcript that stops reaching the disk is told to the player, once.
  void CommandDone();

  void Save();
  void Restore();
  bool Undo();
  void Restart();
  // Continues the game of an earlier sitting (Sittings::List's order, newest first).
  void ContinueSitting(std::size_t index);
  // Continues the newest earlier sitting (the key the offer names); a beep when there is none.
  void ContinueLast();
  // The offer to continue goes (the player typed, or pressed Esc); whether it was shown.
  void DismissOffer();
  bool Offering() const;
  // The earlier sittings that can be continued.
  std::vector<Sitting> EarlierSittings() const;
  void SaveStory();
  // When the window closes: the autosave is kept as console/autosave_policy.h says, which
  // it mostly is already (every change of the game is kept at once). An autosave that fails
  // asks the player (another place, close anyway, or play on); false when the window is to
  // stay open.
  bool Autosave();

  // The story area's menu: `standard` (copy, select all) with the keeping entries after it.
  void AddToMenu(QMenu& standard);

  const KeepingStore& store() const { return store_; }
  QString TranscriptPath() const { return transcript_.Path(); }

 private:
  bool Usable() const;
  // Shows another state of the game; a new one (restored, restarted) gets its own
  // transcript, which begins with the story it shows.
  void Replace(const std::function<void()>& change, bool newGame);
  // `what` names what was restored in the note shown after it (a file, or the earlier
  // sitting `continued`, whose file the game goes on in).
  bool RestoreFrom(const QString& path, const QString& what, const Sitting* continued);
  // Asks where and saves there; empty when saved, otherwise why not (nothing chosen: cancelled).
  std::u16string SaveThroughDialog(bool& chosen);
  void KeepAutosave();

  QWidget& window_;
  Program& program_;
  GameSession& session_;
  KeepingStore store_;
  std::function<void(const std::function<void()>&)> show_;
  BriefNote* savedNote_;  // owned by the window, as its child
  StoryNote* offer_;      // owned by the story area, as its child
  QString scriptName_;
  std::optional<Sittings> sittings_;         // this window's sitting, from its first game on
  std::optional<AutosaveKeeper> autosaves_;  // of sittings_
  TranscriptFile transcript_;
  bool replaying_ = false;
};

}  // namespace talewisp::app
