/*
 * Saves, restores, undoes and restarts the running game for the desktop window, and keeps its
 * autosave and transcript up to date. GameStarted has to come first: it opens the transcript and,
 * once per window, sets up the sitting and its autosave, which stay empty until then. Restore,
 * undo and restart put their new state on screen through Replace, which holds that text back from
 * the transcript. Typed lines end in CommandDone, and closing the window goes through Autosave,
 * which can refuse the close. Errors travel as text, where empty means success.
 */
#include "app/game_keeping.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>
#include <filesystem>

#include "app/brief_note.h"
#include "app/help_text.h"
#include "app/message_box.h"
#include "app/program.h"
#include "app/qt_text.h"
#include "app/restore_list.h"
#include "app/story_note.h"
#include "app/unsaved_close_box.h"
#include "console/atomic_file.h"
#include "console/keeping_replies.h"
#include "console/saved_game.h"
#include "console/script_digest.h"

namespace talewisp::app {
namespace {

// A note of undo, restore or continue stays long enough to be read whole.
constexpr int kChangeShownMs = 4000;

const QString kSavedGameFilter = QStringLiteral("Сохранённые игры (*.json)");
const QString kStoryFilter = QStringLiteral("Текст (*.txt)");

std::filesystem::path FilePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A saved game is listed by the restore dialog's filter only with its extension.
QString WithSavedGameExtension(const QString& path) {
  // Only a name without a suffix gets one: "cave" becomes "cave.json", while "cave.json" stays as
  // it is.
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".json") : path;
}

// The real file dialog, in `folder` with `name` chosen; empty when the player cancels.
QString ChooseFile(QWidget& parent, const QString& title, QFileDialog::AcceptMode mode,
                   const QString& filter, const QString& suggested) {
  QFileDialog dialog(&parent, title);
  dialog.setObjectName(QStringLiteral("keepingDialog"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setNameFilter(filter);
  const QFileInfo start(suggested);
  // A bare file name, which SaveStory suggests when the store keeps nothing, names no folder, so
  // the dialog then opens in its own default one.
  if (start.isAbsolute()) dialog.setDirectory(start.absolutePath());
  if (mode == QFileDialog::AcceptSave) dialog.selectFile(start.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

GameKeeping::GameKeeping(QWidget& window, OutputBox& story, Program& program, GameSession& session,
                         KeepingStore store, std::function<void(const std::function<void()>&)> show)
    : window_(window),
      program_(program),
      session_(session),
      store_(std::move(store)),
      show_(std::move(show)),
      savedNote_(new BriefNote(&window)),
      offer_(new StoryNote(story)) {}

GameKeeping::~GameKeeping() = default;

// Runs for the first load and again after each successful restore or restart, so the part after
// the sittings_ check must stay apart from what every new transcript needs.
void GameKeeping::GameStarted(const QString& scriptName) {
  scriptName_ = scriptName;
  NeverReplace(FilePath(scriptName_));  // no save, autosave or story lands on the game itself
  transcript_.Open(store_.NewTranscript(scriptName_));
  // The new transcript starts with the whole story on screen, because text shown during a restore
  // or restart was not passed on by Transcribe.
  transcript_.Append(session_.WindowShown().story.view());
  transcript_.Flush();
  // The sitting lasts as long as the window. Without this return a restart would open a second
  // sitting and offer the earlier games again.
  if (sittings_) return;
  sittings_ = store_.SittingsOf(scriptName_, ScriptDigest(session_.ScriptBytes()));
  autosaves_.emplace(session_, *sittings_);
  // Below the story, never in it: a fresh game shows what it always shows. The offer stays
  // until the player types, continues or dismisses it.
  const std::vector<Sitting> earlier = sittings_->List();
  // A problem with the sittings takes the place of the offer, even when earlier ones are listed.
  if (!sittings_->Problem().empty()) {
    offer_->Show(
        QStringLiteral("Автосохранения не ведутся: %1.").arg(ToQString(sittings_->Problem())));
  } else if (!earlier.empty()) {
    offer_->Show(
        QStringLiteral("Можно продолжить прошлую игру (%1): %2 или меню рассказа, "
                       "«Продолжить с автосохранения». Esc — убрать подсказку.")
            .arg(ToQString(SittingLine(earlier.front())), QString::fromUtf16(kContinueKey)));
  }
}

void GameKeeping::DismissOffer() { offer_->Dismiss(); }

bool GameKeeping::Offering() const { return offer_->Shown(); }

void GameKeeping::Transcribe(std::u16string_view text) {
  if (!replaying_) transcript_.Append(text);
}

bool GameKeeping::Usable() const { return !program_.Ended() && session_.HasScript(); }

// `show_` has to run `change` before it returns: the callers read the error or reply that `change`
// stores in their local variables straight afterwards.
void GameKeeping::Replace(const std::function<void()>& change, bool newGame) {
  DismissOffer();
  replaying_ = true;
  show_(change);
  replaying_ = false;
  // Comes after the new state is shown, since GameStarted copies the story from the window as it
  // stands.
  if (newGame) GameStarted(scriptName_);
}

// Cancelling and saving both return an empty text, and `chosen` tells them apart. A failed save
// has already been shown to the player when its error is returned.
std::u16string GameKeeping::SaveThroughDialog(bool& chosen) {
  const QString chosenPath =
      ChooseFile(window_, QStringLiteral("Сохранить игру"), QFileDialog::AcceptSave,
                 kSavedGameFilter, store_.SuggestedSave(scriptName_));
  chosen = !chosenPath.isEmpty();
  if (!chosen) return {};
  const QString path = WithSavedGameExtension(chosenPath);
  const std::u16string error = SaveGame(session_, FilePath(path));
  if (!error.empty()) {
    ShowMessageBox(&window_, ToQString(error), QStringLiteral("Игра не сохранена"),
                   MessageIcon::Exclamation);
    return error;
  }
  savedNote_->Show(QStringLiteral("Игра сохранена: %1").arg(QFileInfo(path).fileName()));
  return {};
}

void GameKeeping::Save() {
  if (!Usable()) return;
  bool chosen = false;
  SaveThroughDialog(chosen);
}

bool GameKeeping::RestoreFrom(const QString& path, const QString& what, const Sitting* continued) {
  std::u16string error;
  // Passes false although a restore does begin a new transcript: whether it worked is known only
  // afterwards, and after a failure the current transcript must go on.
  Replace([&] { error = RestoreGame(session_, FilePath(path)); }, false);
  if (!error.empty()) {
    ShowMessageBox(&window_, ToQString(error) + QStringLiteral("\rИгра продолжается как была."),
                   QStringLiteral("Игра не восстановлена"), MessageIcon::Exclamation);
    return false;
  }
  GameStarted(scriptName_);
  // Moves the game into the continued sitting before KeepAutosave below, so that the autosave is
  // written there. `continued` points into the caller's list, which must outlive this call.
  if (continued != nullptr) (void)sittings_->ContinueIn(*continued, session_);
  KeepAutosave();
  savedNote_->Show(
      ToQString(RestoredReply(u"", what.toStdU16String(), continued != nullptr, kUndoKey).text),
      kChangeShownMs);
  return true;
}

// The list of this game's saves first, when there are any; the file dialog one button away.
void GameKeeping::Restore() {
  if (!Usable()) return;
  const std::vector<Sitting> earlier = EarlierSittings();
  const std::vector<RestoreEntry> saves =
      RestorableSaves(session_, store_.Keeps() ? store_.SavesFolder() : QString(), earlier);
  if (!saves.empty()) {
    const int chosen = RestoreList(&window_, saves).Choose();
    if (chosen == RestoreList::kNone) return;
    if (chosen != RestoreList::kOtherFile) {
      // kNone and kOtherFile are ruled out above, so the number is now an index into `saves`.
      const auto index = static_cast<std::size_t>(chosen);
      // Relies on `saves` beginning with the earlier sittings in the order of `earlier`. With 2
      // sittings and 3 files, choice 1 continues sitting 1 and choice 2 restores saves[2], the
      // first file.
      if (index < earlier.size()) {
        ContinueSitting(index);
      } else {
        RestoreFrom(saves[index].path, QFileInfo(saves[index].path).fileName(), nullptr);
      }
      return;
    }
  }
  const QString path =
      ChooseFile(window_, QStringLiteral("Восстановить игру"), QFileDialog::AcceptOpen,
                 kSavedGameFilter, store_.SuggestedSave(scriptName_));
  if (!path.isEmpty()) RestoreFrom(path, QFileInfo(path).fileName(), nullptr);
}

std::vector<Sitting> GameKeeping::EarlierSittings() const {
  return sittings_ ? sittings_->List() : std::vector<Sitting>{};
}

// The game goes on in the sitting's own file: one game, one autosave.
void GameKeeping::ContinueSitting(std::size_t index) {
  if (!Usable()) return;
  const std::vector<Sitting> earlier = EarlierSittings();
  // The list is read afresh here, so an index taken from a menu or dialog built earlier may lie
  // past its end.
  if (index >= earlier.size()) return;
  // The path goes to Qt as UTF-8, which QString::fromUtf8 expects, and RestoreFrom turns it back
  // into a file system path.
  const std::u8string path = earlier[index].file.u8string();
  RestoreFrom(QString::fromUtf8(reinterpret_cast<const char*>(path.data()),
                                static_cast<qsizetype>(path.size())),
              ToQString(SittingLine(earlier[index])), &earlier[index]);
}

void GameKeeping::ContinueLast() {
  if (!Usable() || EarlierSittings().empty()) {
    QApplication::beep();
    return;
  }
  ContinueSitting(0);
}

bool GameKeeping::Undo() {
  if (!Usable() || !session_.CanUndo()) {
    QApplication::beep();
    return false;
  }
  KeepingReply reply;
  Replace([&] { reply = UndoAndTell(session_); }, false);
  // Kept at once, so that the autosave follows the game back instead of still holding the undone
  // turn.
  KeepAutosave();
  savedNote_->Show(ToQString(reply.text), kChangeShownMs);
  return true;
}

void GameKeeping::Restart() {
  if (!Usable()) return;
  KeepingReply reply;
  // Passing true begins a new transcript, yet the sitting stays the same, so the restarted game
  // goes on in the same autosave.
  Replace([&] { reply = RestartAndTell(session_, kUndoKey); }, true);
  KeepAutosave();
  savedNote_->Show(ToQString(reply.text), kChangeShownMs);
}

// A failure is asked about when the window closes, not after every command.
void GameKeeping::KeepAutosave() {
  if (autosaves_) (void)autosaves_->Keep();
}

void GameKeeping::SaveStory() {
  // Checks less than Usable does: the story on screen can be saved even when the session has no
  // script.
  if (program_.Ended()) return;
  const QString suggested = (store_.Keeps() ? store_.TranscriptsFolder() + u'/' : QString()) +
                            ScriptStem(scriptName_) + QStringLiteral(".txt");
  const QString path = ChooseFile(window_, QStringLiteral("Сохранить текст рассказа"),
                                  QFileDialog::AcceptSave, kStoryFilter, suggested);
  if (path.isEmpty()) return;
  QString text = ToQString(session_.WindowShown().story.view());
  // The pairs must go first: "a\r\nb\rc" becomes "a\nb\nc", while replacing each CR first would
  // turn the pair into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const std::u16string error = WriteFileAtomically(FilePath(path), text.toUtf8().toStdString());
  if (!error.empty()) {
    ShowMessageBox(&window_, QStringLiteral("Текст рассказа не сохранён: ") + ToQString(error),
                   QStringLiteral("Текст не сохранён"), MessageIcon::Exclamation);
  }
}

bool GameKeeping::Autosave() {
  // With no sitting or no script there is nothing to keep, and the window may close.
  if (!autosaves_ || !session_.HasScript()) return true;
  std::u16string error = autosaves_->Keep();
  // Asks until the game is saved somewhere or the player decides. A save elsewhere that works
  // empties `error` and ends the loop; one that fails puts its own reason into the next question.
  while (!error.empty()) {
    switch (AskOnUnsavedClose(&window_, ToQString(error))) {
      case UnsavedClose::CloseAnyway: return true;
      case UnsavedClose::KeepPlaying: return false;
      case UnsavedClose::SaveElsewhere: {
        bool chosen = false;
        const std::u16string elsewhere = SaveThroughDialog(chosen);
        if (chosen) error = elsewhere;  // a cancelled dialog asks again
        break;
      }
    }
  }
  return true;
}

void GameKeeping::CommandDone() {
  // Flushed before TakeFailure is asked, so that a write that fails here is reported after this
  // command and not the next.
  transcript_.Flush();
  KeepAutosave();
  const QString failure = transcript_.TakeFailure();
  if (!failure.isEmpty()) {
    ShowMessageBox(&window_,
                   QStringLiteral("Рассказ больше не записывается в файл ") +
                       transcript_.FailedPath() + QStringLiteral(": ") + failure +
                       QStringLiteral(".\rТекст рассказа можно сохранить в другом месте: ") +
                       QStringLiteral("«Сохранить текст рассказа как…» в меню рассказа."),
                   QStringLiteral("Рассказ не записан"), MessageIcon::Exclamation);
  }
}

void GameKeeping::AddToMenu(QMenu& menu) {
  menu.addSeparator();
  // `enabled` is worked out while the menu is built, so the entries show the state of that moment;
  // the methods behind them check again when chosen.
  const auto add = [&](const char16_t* text, const char16_t* key, bool enabled,
                       std::function<void()> action) {
    QAction* item = menu.addAction(QString::fromUtf16(text), std::move(action));
    if (key != nullptr) item->setShortcut(QKeySequence(QString::fromUtf16(key)));
    item->setEnabled(enabled);
  };
  const bool usable = Usable();
  add(u"Сохранить игру…", kSaveKey, usable, [this] { Save(); });
  add(u"Восстановить игру…", kRestoreKey, usable, [this] { Restore(); });
  // Each earlier sitting by its room, its commands and its time, the newest first.
  QMenu* sittings = menu.addMenu(QStringLiteral("Продолжить с автосохранения"));
  // An unusable game gets an empty list, which also disables the submenu below.
  const std::vector<Sitting> earlier = usable ? EarlierSittings() : std::vector<Sitting>{};
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    QAction* item =
        sittings->addAction(ToQString(SittingLine(earlier[i])), [this, i] { ContinueSitting(i); });
    // The key stands on the newest sitting, the one ContinueLast takes.
    if (i == 0) item->setShortcut(QKeySequence(QString::fromUtf16(kContinueKey)));
  }
  sittings->setEnabled(!earlier.empty());
  add(u"Отменить ход", kUndoKey, usable && session_.CanUndo(), [this] { Undo(); });
  add(u"Начать заново", nullptr, usable, [this] { Restart(); });
  add(u"Сохранить текст рассказа как…", nullptr, !program_.Ended(), [this] { SaveStory(); });
}

}  // namespace talewisp::app
