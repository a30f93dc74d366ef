/*
 * Picks where the remembered game path is stored and turns that path into file bytes and back.
 * Writing goes through ConfigLine and reading through ReadFirstValue, so the two must agree: the
 * leading mark bytes alone tell the reader which encoding and which quoting rule apply. A change
 * to one side's format needs the same change on the other. Failed reads end as an empty string and
 * failed writes as false.
 */
#include "app/config_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <string_view>

#include "app/small_file.h"
#include "text/cp1251.h"

namespace talewisp::app {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(QChar ch) { return ch == u' ' || ch == u'\t'; }

QString FirstValueOfText(const QString& text) {
  qsizetype at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at < text.size() && text[at] == u'"') {
    // The closing quote is searched for from the character after the opening one, so commas inside
    // count as text: "a,b",c has quotes at 0 and 4 and gives the three characters a,b. Without a
    // closing quote the value is empty.
    const qsizetype close = text.indexOf(u'"', at + 1);
    return close < 0 ? QString() : text.mid(at + 1, close - at - 1);
  }
  qsizetype end = at;
  while (end < text.size() && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n') ++end;
  while (end > at && IsBlank(text[end - 1])) --end;
  return text.mid(at, end - at);
}

// Inner quotes survive because the outermost pair delimits the value: "a"b" gives a"b. A lone
// quote makes both searches meet at one index, which yields an empty string.
QString MarkedValue(const QString& text) {
  const qsizetype open = text.indexOf(u'"');
  const qsizetype close = text.lastIndexOf(u'"');
  return open < 0 || close <= open ? QString() : text.mid(open + 1, close - open - 1);
}

// A quote or line break would end the value early under the unmarked reading rule, so such names
// take the marked form even when Windows-1251 can encode them.
bool NeedsMark(const QString& fileName) {
  return fileName.contains(u'"') || fileName.contains(u'\r') || fileName.contains(u'\n') ||
         !EncodeCp1251(fileName.toStdU16String()).has_value();
}

// The folders where installed programs live: a program there is never the player's own copy,
// even where it can write (as root).
bool UnderASystemPrefix(const QString& folder) {
  static const QStringList prefixes = {QStringLiteral("/usr"),  QStringLiteral("/opt"),
                                       QStringLiteral("/bin"),  QStringLiteral("/sbin"),
                                       QStringLiteral("/lib"),  QStringLiteral("/lib64"),
                                       QStringLiteral("/etc"),  QStringLiteral("/var"),
                                       QStringLiteral("/snap"), QStringLiteral("/app")};
  for (const QString& prefix : prefixes) {
    // The added slash keeps the match to whole folder names: /opt/game matches /opt, but /optional
    // does not.
    if (folder == prefix || folder.startsWith(prefix + u'/')) return true;
  }
  return false;
}

}  // namespace

bool IsPortableCopy(const QString& programDir) {
  const QFileInfo program(programDir);
  if (!program.isDir() || !program.isWritable()) return false;
  const QString real = program.canonicalFilePath();  // a link into /usr is still /usr
  // The canonical path is empty when it cannot be resolved, and that counts as not portable.
  return !real.isEmpty() && !UnderASystemPrefix(real);
}

QString ConfigPath(const QString& programDir, const QString& userConfigDir) {
  const QString dir = IsPortableCopy(programDir) ? programDir : userConfigDir;
  return QDir(dir).filePath(QStringLiteral("config.ini"));
}

QString DefaultConfigPath() {
  return ConfigPath(QCoreApplication::applicationDirPath(),
                    QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString ReadFirstValue(const QByteArray& bytes) {
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (view.starts_with(kUtf8Mark)) {
    return MarkedValue(QString::fromUtf8(bytes.mid(static_cast<qsizetype>(kUtf8Mark.size()))));
  }
  return FirstValueOfText(QString::fromStdU16String(DecodeCp1251(view)));
}

QByteArray ConfigLine(const QString& fileName) {
  if (NeedsMark(fileName)) {
    return QByteArray(kUtf8Mark.data(), static_cast<qsizetype>(kUtf8Mark.size())) + '"' +
           fileName.toUtf8() + "\"\r\n";
  }
  // NeedsMark has already established that this encoding succeeds, so the empty fallback is not
  // reached.
  const std::string bytes = EncodeCp1251(fileName.toStdU16String()).value_or(std::string{});
  return '"' + QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())) + "\"\r\n";
}

QString ReadConfig(const QString& path) {
  // One path and its quotes: anything larger is no file of ours.
  constexpr qint64 kMaxConfigBytes = 64 * 1024;
  const std::optional<QByteArray> bytes = ReadSmallRegularFile(path, kMaxConfigBytes);
  return bytes ? ReadFirstValue(*bytes) : QString();
}

bool WriteConfig(const QString& path, const QString& fileName) {
  // The result is not checked: if the folder is still absent, the open below fails and returns
  // false.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // Unbuffered, so that a short write (a full disk) is seen here: a buffered QSaveFile
  // commits whatever part of the line reached the disk.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const QByteArray line = ConfigLine(fileName);
  if (file.write(line) != line.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace talewisp::app
