/*
 * Appends story text to a file as UTF-8. The first failed write or flush records the reason and
 * the path and closes the file; Append and Flush then do nothing until the next Open.
 */
#include "app/transcript_file.h"

#include <cerrno>

#include "app/qt_text.h"
#include "console/atomic_file.h"

namespace talewisp::app {

void TranscriptFile::Open(const QString& path) {
  Close();
  if (path.isEmpty()) return;
  file_.setFileName(path);
  if (!file_.open(QIODevice::Append)) file_.setFileName(QString());
}

void TranscriptFile::Close() {
  if (file_.isOpen()) file_.close();
  file_.setFileName(QString());
  // A CR that ended one story must not swallow an LF that begins the next.
  pendingCr_ = false;
}

void TranscriptFile::Append(std::u16string_view text) {
  if (!file_.isOpen() || text.empty()) return;
  const QByteArray bytes = WithLineBreaks(text, pendingCr_, QChar(u'\n')).toUtf8();
  if (file_.write(bytes) != bytes.size()) Failed();
}

void TranscriptFile::Flush() {
  if (file_.isOpen() && !file_.flush()) Failed();
}

void TranscriptFile::Failed() {
  const int error = errno;  // as the failed write left it
  failure_ = ToQString(WriteErrorText(error));
  // Copied before Close, which clears the name.
  failedPath_ = file_.fileName();
  Close();
}

}  // namespace talewisp::app
