#pragma once
// `Input1`: the one-line command box. Up and Down bring back the lines typed before.
#include <QLineEdit>
#include <QStringList>

namespace talewisp::app {

class CommandBox : public QLineEdit {
 public:
  explicit CommandBox(QWidget* parent);

  // Adds a submitted line to the history (blank lines and repeats of the last are skipped)
  // and goes back to the end of the history.
  void Remember(const QString& line);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Recall(qsizetype entry);

  QStringList history_;
  qsizetype shown_ = 0;  // the history entry in the box; history_.size() is the draft
  QString draft_;        // what was typed before going back in the history
};

}  // namespace talewisp::app
