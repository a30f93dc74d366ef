#pragma once
// The story of one game as a UTF-8 text file, written as it grows: each CR LF of the story
// is one line break of the file. Clearing the story clears nothing here.
#include <QFile>
#include <QString>
#include <string_view>
#include <utility>

namespace talewisp::app {

class TranscriptFile {
 public:
  // Writes to `path` (created empty by KeepingStore); an empty path writes nothing.
  void Open(const QString& path);
  void Close();
  void Append(std::u16string_view text);
  // Makes what was appended reach the disk (after each command).
  void Flush();
  QString Path() const { return file_.fileName(); }

  // A write that fails (a full disk) closes the file. Why it failed, in Russian, the first
  // time it is asked after that; otherwise empty.
  QString TakeFailure() { return std::exchange(failure_, QString()); }
  QString FailedPath() const { return failedPath_; }

 private:
  void Failed();

  QFile file_;
  QString failure_;
  QString failedPath_;
  bool pendingCr_ = false;  // the last text ended with CR: an LF after it is the same break
};

}  // namespace talewisp::app
