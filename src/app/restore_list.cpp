/*
 * Builds the list of saves to offer and asks the player for one in a modal dialog. RestorableSaves
 * puts the sittings first, then the files of the folder that parse as saves of the running game.
 * The dialog adds one row for each entry in the same order, so the row Choose returns is an index
 * into the vector it was built from. Negative results stand for the file dialog and for no choice.
 */
#include "app/restore_list.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/qt_text.h"
#include "console/saved_game.h"

namespace talewisp::app {
namespace {

// The folder scan skips names with this ending, though they match *.json too: an autosave enters
// the list only through `sittings`.
constexpr char16_t kAutosaveEnd[] = u".autosave.json";

QString PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<qsizetype>(utf8.size()));
}

}  // namespace

std::vector<RestoreEntry> RestorableSaves(const GameSession& session, const QString& savesFolder,
                                          const std::vector<Sitting>& sittings) {
  std::vector<RestoreEntry> entries;
  for (const Sitting& sitting : sittings) {
    entries.push_back({PathText(sitting.file),
                       QStringLiteral("Автосохранение: ") + ToQString(SittingLine(sitting)), true});
  }
  // Without a script there is no game to match saves against, and QDir would take an empty path
  // for the working directory.
  if (savesFolder.isEmpty() || !session.HasScript()) return entries;
  QFileInfoList files = QDir(savesFolder)
                            .entryInfoList({QStringLiteral("*.json")}, QDir::Files,
                                           QDir::Time);  // newest first
  const SavedGameOwner running = OwnerOf(session);
  for (const QFileInfo& file : files) {
    if (file.fileName().endsWith(QString::fromUtf16(kAutosaveEnd))) continue;
    const std::filesystem::path path(QFile::encodeName(file.absoluteFilePath()).toStdString());
    std::string text;
    // A non-empty answer means the file gave no usable text. Such a file, like one without a
    // snapshot below, is left out silently, so one bad save does not hide the others.
    if (!ReadSavedGameFile(path, text).empty()) continue;
    const SavedGameRead read = ReadSavedGame(text, running, session.Script(), session.Opening());
    if (!read.snapshot) continue;
    // Filled in only so that SittingLine words a save file like an autosave; the entry itself is
    // still marked as no sitting.
    Sitting shown;
    shown.file = path;
    shown.written = file.lastModified().toSecsSinceEpoch();
    shown.summary = read.summary;
    entries.push_back({file.absoluteFilePath(),
                       file.fileName() + QStringLiteral(": ") + ToQString(SittingLine(shown)),
                       false});
  }
  return entries;
}

// `entries` is moved from here on, so the body reads entries_.
RestoreList::RestoreList(QWidget* parent, std::vector<RestoreEntry> entries)
    : QDialog(parent), entries_(std::move(entries)), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("restoreList"));
  setWindowTitle(QStringLiteral("Восстановить игру"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Сохранённые игры и автосохранения этой игры:"), this);
  layout->addWidget(heading);
  list_->setObjectName(QStringLiteral("savesList"));
  list_->setAccessibleName(QStringLiteral("Сохранённые игры"));
  for (const RestoreEntry& entry : entries_) list_->addItem(entry.label);
  // With no entries this selects nothing: currentRow() stays -1 and Choose gives kNone.
  list_->setCurrentRow(0);
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 24);
  heading->setBuddy(list_);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* restore =
      buttons->addButton(QStringLiteral("Восстановить"), QDialogButtonBox::AcceptRole);
  restore->setDefault(true);
  QPushButton* other =
      buttons->addButton(QStringLiteral("Другой файл…"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A button of ActionRole sets off neither accepted nor rejected, so it closes the dialog itself
  // and leaves the flag to tell its accept from the others.
  connect(other, &QPushButton::clicked, this, [this] {
    otherFile_ = true;
    accept();
  });
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// The flag is tested before the row, because a row is usually selected when the other button is
// pressed. With two sittings and three saves, row 3 is the second newest save.
int RestoreList::Choose() {
  if (exec() != QDialog::Accepted) return kNone;
  if (otherFile_) return kOtherFile;
  const int row = list_->currentRow();
  return row >= 0 && row < static_cast<int>(entries_.size()) ? row : kNone;
}

}  // namespace talewisp::app
