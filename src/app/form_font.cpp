/*
 * Finds one installed family that can draw Cyrillic and builds the forms' fonts from it. The
 * search runs on the first FormFont call, which needs the Qt application object to exist; its
 * result is then kept for the whole run.
 */
#include "app/form_font.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>
#include <array>

namespace talewisp::app {
namespace {

bool HasCyrillic(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
}

}  // namespace

QString FormFontFamily() {
  // The first that is installed and holds Cyrillic letters; the games are Russian.
  static constexpr std::array kCandidates = {"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans",
                                             "Noto Sans",     "Liberation Sans",      "FreeSans"};
  const QStringList installed = QFontDatabase::families();
  for (const char* candidate : kCandidates) {
    const QString family = QString::fromLatin1(candidate);
    // The comparison ignores case, and the candidate's own spelling is returned.
    if (installed.contains(family, Qt::CaseInsensitive) && HasCyrillic(family)) return family;
  }
  // With no candidate usable, the first proportional Cyrillic family in Qt's order serves.
  for (const QString& family : installed) {
    if (HasCyrillic(family) && !QFontDatabase::isFixedPitch(family)) return family;
  }
  // Last resort, taken without checking for Cyrillic.
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont FormFont(double points, bool bold) {
  static const QString family = FormFontFamily();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace talewisp::app
