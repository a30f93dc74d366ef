#include "app/break_places.h"

namespace talewisp::app {

QString WithBreakPlaces(const QString& text, int& run) {
  // Most text has blanks often enough: it is given back as it is, unsplit.
  qsizetype firstPlace = -1;
  int counted = run;
  for (qsizetype i = 0; i < text.size() && firstPlace < 0; ++i) {
    counted = text[i].isSpace() ? 0 : counted + 1;
    if (counted == kLongWordPiece) firstPlace = i + 1;
  }
  if (firstPlace < 0) {
    run = counted;
    return text;
  }
  QString shown;
  shown.reserve(text.size() + text.size() / kLongWordPiece + 1);
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    shown += c;
    if (run == kLongWordPiece) {
      shown += QChar(kBreakPlace);
      run = 0;
    }
  }
  return shown;
}

QString WithoutBreakPlaces(QString text) { return text.remove(QChar(kBreakPlace)); }

}  // namespace talewisp::app
