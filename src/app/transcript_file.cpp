#include "app/transcript_file.h"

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
  QString piece;
  piece.reserve(static_cast<qsizetype>(text.size()));
  for (const char16_t ch : text) {
    if (ch == u'\n' && pendingCr_) {
      pendingCr_ = false;
      continue;
    }
    pendingCr_ = ch == u'\r';
    piece += ch == u'\r' ? QChar(u'\n') : QChar(ch);
  }
  file_.write(piece.toUtf8());
}

void TranscriptFile::Flush() {
  if (file_.isOpen()) file_.flush();
}

}  // namespace talewisp::app
