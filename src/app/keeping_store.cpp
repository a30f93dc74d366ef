#include "app/keeping_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <algorithm>
#include <filesystem>
#include <optional>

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

// A transcript's name is "yyyy-MM-dd HH-mm-ss-zzz[-N] STEM.txt": the moment its game
// started, then, for a game started in the same millisecond as one before it, a counter.
const QString kMomentFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz");
constexpr qsizetype kMomentLength = 23;

// Where a transcript's name puts it in time: its moment, and its counter's digits without
// leading zeros (none for the first game of a millisecond). A name of another form is its
// own moment.
struct TranscriptAge {
  QStringView moment;
  QStringView counter;
};

TranscriptAge AgeOf(QStringView name) {
  if (name.size() <= kMomentLength) return {name, {}};
  TranscriptAge age{name.left(kMomentLength), {}};
  if (name[kMomentLength] != u'-') return age;
  qsizetype end = kMomentLength + 1;
  while (end < name.size() && name[end] >= u'0' && name[end] <= u'9') ++end;
  age.counter = name.mid(kMomentLength + 1, end - kMomentLength - 1);
  while (!age.counter.isEmpty() && age.counter.front() == u'0') age.counter = age.counter.mid(1);
  return age;
}

// Counters compare as numbers of any length: by name alone "-10" would come before "-2".
bool CounterBefore(QStringView a, QStringView b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool Older(const QString& a, const QString& b) {
  const TranscriptAge ageA = AgeOf(a), ageB = AgeOf(b);
  if (ageA.moment != ageB.moment) return ageA.moment < ageB.moment;
  return CounterBefore(ageA.counter, ageB.counter);
}

// The digits of `counter` + 1 ("1" for none).
QString NextCounter(QString counter) {
  qsizetype digit = counter.size();
  while (digit > 0 && counter[digit - 1] == u'9') counter[--digit] = u'0';
  if (digit == 0) return counter.prepend(u'1');
  counter[digit - 1] = QChar(counter[digit - 1].unicode() + 1);
  return counter;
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

Sittings KeepingStore::SittingsOf(const QString& scriptName, std::string scriptDigest) const {
  if (!Keeps()) return Sittings({}, {});
  return Sittings(std::filesystem::path(QFile::encodeName(SavesFolder()).toStdString()),
                  std::filesystem::path(QFile::encodeName(scriptName).toStdString()),
                  std::move(scriptDigest));
}

QStringList KeepingStore::Transcripts() const {
  if (!Keeps()) return {};
  QStringList names =
      QDir(TranscriptsFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  std::stable_sort(names.begin(), names.end(), Older);
  for (QString& name : names) name = TranscriptsFolder() + u'/' + name;
  return names;
}

QString KeepingStore::NewTranscript(const QString& scriptName) const {
  return NewTranscript(scriptName, QDateTime::currentDateTime());
}

QString KeepingStore::NewTranscript(const QString& scriptName, const QDateTime& started) const {
  if (!Keeps()) return {};
  const QString moment = started.toString(kMomentFormat);
  // One past the highest counter of the moment, not the first free one: a name freed by the
  // pruning must not come back as the newest transcript's.
  std::optional<QString> counter;
  for (const QString& name :
       QDir(TranscriptsFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
    const TranscriptAge age = AgeOf(name);
    if (age.moment == moment && (!counter || !CounterBefore(age.counter, *counter)))
      counter = NextCounter(age.counter.toString());
  }
  QString path;
  do {
    path = TranscriptsFolder() + u'/' + moment + (counter ? u'-' + *counter : QString()) + u' ' +
           ScriptStem(scriptName) + QStringLiteral(".txt");
    counter = NextCounter(counter.value_or(QString()));
  } while (QFile::exists(path));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.close();
  QStringList kept = Transcripts();
  while (kept.size() > kTranscriptsKept) QFile::remove(kept.takeFirst());
  return path;
}

}  // namespace talewisp::app
