#pragma once
// The language of Qt's own texts (file dialog, box buttons, context menus): the system's, and
// Russian once a Russian game starts, since the game's texts are then Russian as well.
#include <QLocale>
#include <QTranslator>
#include <string_view>

namespace talewisp::app {

// A game is Russian when its script holds a Cyrillic letter (in Windows-1251, 0xC0 to 0xFF,
// Ё and ё).
bool IsRussianGame(std::string_view script);

class QtTranslation {
 public:
  QtTranslation() = default;
  ~QtTranslation();
  QtTranslation(const QtTranslation&) = delete;
  QtTranslation& operator=(const QtTranslation&) = delete;

  // Installs Debian's translation of Qt for `locale`; with none for it (English, say), Qt
  // speaks its own English. True when a translation was found.
  bool Use(const QLocale& locale);
  bool UseRussian() { return Use(QLocale(QLocale::Russian, QLocale::Russia)); }

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace talewisp::app
