#include "app/transcript_file.h"

#include "app/qt_text.h"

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
  pendingCr_ = false;
}

void TranscriptFile::Append(std::u16string_view text) {
  if (!file_.isOpen() || text.empty()) return;
  file_.write(WithLineBreaks(text, pendingCr_, QChar(u'\n')).toUtf8());
}

void TranscriptFile::Flush() {
  if (file_.isOpen()) file_.flush();
}

}  // namespace talewisp::app
