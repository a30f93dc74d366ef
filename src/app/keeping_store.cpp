/*
 * Maps a script's name to the folders and files where its saves, autosaves and transcripts live.
 * Folders are made when their path is asked for, so a store that is never used leaves nothing on
 * disk. With an empty data folder the methods return empty results or a bare file name.
 */
#include "app/keeping_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace talewisp::app {
namespace {

const QString kSaves = QStringLiteral("saves");
const QString kTranscripts = QStringLiteral("transcripts");

// An existing folder is left as it is, so repeated calls do no harm. The path comes back even when
// it could not be made; NewTranscript then finds out when its open fails.
QString Made(const QString& folder) {
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

QString ScriptStem(const QString& scriptName) {
  // Only the last extension goes: "a.b.teg" gives "a.b", while ".teg" leaves nothing and becomes
  // "game".
  const QString stem = QFileInfo(scriptName).completeBaseName();
  return stem.isEmpty() ? QStringLiteral("game") : stem;
}

QString KeepingStore::SavesFolder() const {
  return Keeps() ? Made(folder_ + u'/' + kSaves) : QString();
}

QString KeepingStore::TranscriptsFolder() const {
  return Keeps() ? Made(folder_ + u'/' + kTranscripts) : QString();
}

QString KeepingStore::SuggestedSave(const QString& scriptName) const {
  const QString name = ScriptStem(scriptName) + QStringLiteral(".json");
  return Keeps() ? SavesFolder() + u'/' + name : name;
}

Sittings KeepingStore::SittingsOf(const QString& scriptName) const {
  if (!Keeps()) return Sittings({}, {});
  return Sittings(std::filesystem::path(QFile::encodeName(SavesFolder()).toStdString()),
                  std::filesystem::path(QFile::encodeName(scriptName).toStdString()));
}

// Names begin with the moment the game started, so that their order is their age.
QStringList KeepingStore::Transcripts() const {
  if (!Keeps()) return {};
  QStringList names =
      QDir(TranscriptsFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  for (QString& name : names) name = TranscriptsFolder() + u'/' + name;
  return names;
}

QString KeepingStore::NewTranscript(const QString& scriptName) const {
  if (!Keeps()) return {};
  const QString moment =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz"));
  QString path;
  // The first pass uses the bare moment. If that name is taken, "-1", "-2" and so on follow the
  // moment until a free one is found.
  for (int n = 0; path.isEmpty() || QFile::exists(path); ++n) {
    path = TranscriptsFolder() + u'/' + moment +
           (n > 0 ? QStringLiteral("-%1").arg(n) : QString()) + u' ' + ScriptStem(scriptName) +
           QStringLiteral(".txt");
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.close();
  // The new file already exists and is counted: with 51 in the list, the oldest one is removed and
  // 50 remain.
  QStringList kept = Transcripts();
  while (kept.size() > kTranscriptsKept) QFile::remove(kept.takeFirst());
  return path;
}

}  // namespace talewisp::app
