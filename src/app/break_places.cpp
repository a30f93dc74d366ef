#include "app/break_places.h"

namespace talewisp::app {
namespace {

// A blank where a line may break: a no-break space joins the letters on either side.
bool MayBreakAt(QChar c) {
  return c.isSpace() && c != u'\u00A0' && c != u'\u2007' && c != u'\u202F';
}

}  // namespace

QString WithBreakPlaces(const QString& text, int& run) {
  // Most text has blanks often enough: it is given back as it is, unsplit.
  qsizetype firstPlace = -1;
  int counted = run;
  for (qsizetype i = 0; i < text.size() && firstPlace < 0; ++i) {
    counted = MayBreakAt(text[i]) ? 0 : counted + 1;
    if (counted == kLongWordPiece) firstPlace = i + 1;
  }
  if (firstPlace < 0) {
    run = counted;
    return text;
  }
  QString shown;
  shown.reserve(text.size() + text.size() / kLongWordPiece + 1);
  for (const QChar c : text) {
    run = MayBreakAt(c) ? 0 : run + 1;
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
