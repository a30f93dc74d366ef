/*
 * Tells a Russian script by its raw bytes and keeps one Qt translator, which is taken out before
 * it loads another language.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace talewisp::app {

bool IsRussianGame(std::string_view script) {
  for (const char ch : script) {
    // Plain char may be signed, and 0xC0 would then compare as a negative number.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0xC0 || byte == 0xA8 || byte == 0xB8) return true;
  }
  return false;
}

QtTranslation::~QtTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

bool QtTranslation::Use(const QLocale& locale) {
  if (installed_) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  // The earlier translation is already out here, so a failed load leaves none installed by this
  // object.
  if (!translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

}  // namespace talewisp::app
