/*
 * Builds the text of the help box from a fixed table of keys, followed by a few paragraphs of
 * prose and the location of the player's page.
 */
#include "app/help_text.h"

#include <QCoreApplication>
#include <array>
#include <filesystem>

#include "console/installed_paths.h"

namespace talewisp::app {

// Resolved from the running executable's folder, so a QCoreApplication must exist before this or
// GameWindowHelpText is called.
QString PlayerPageOfTheProgram() {
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdU16String();
  return QString::fromStdString(PlayerPage(folder));
}

std::span<const KeyHelp> GameWindowKeys() {
  // Static storage keeps the returned span valid after the call. Rows built from the shared key
  // constants change together with whatever else shows those constants.
  static constexpr std::array kKeys = {
      KeyHelp{u"Enter", u"выполнить набранную команду"},
      KeyHelp{u"Вверх, Вниз", u"прежние команды"},
      KeyHelp{u"PageUp, PageDown", u"листать рассказ"},
      KeyHelp{u"Ctrl+плюс, Ctrl+минус", u"крупнее или мельче текст (и Ctrl+колёсико мыши)"},
      KeyHelp{u"Ctrl+0", u"обычный размер текста"},
      KeyHelp{kSaveKey, u"сохранить игру"},
      KeyHelp{kRestoreKey, u"восстановить сохранённую игру или автосохранение"},
      KeyHelp{kUndoKey, u"отменить последний ход (когда строка команды пуста)"},
      KeyHelp{kMapKey, u"карта: где вы были и куда ходили"},
      KeyHelp{kContinueKey, u"продолжить прошлую игру с автосохранения"},
      KeyHelp{u"F1", u"эта справка"},
  };
  return kKeys;
}

QString GameWindowHelpText() {
  QString text = QStringLiteral("Клавиши окна игры:\n");
  for (const KeyHelp& key : GameWindowKeys()) {
    // The one-argument fromUtf16 reads up to the terminating zero, so both fields of a row must be
    // zero-terminated literals.
    text += QString::fromUtf16(key.keys) + QStringLiteral(" — ") + QString::fromUtf16(key.action) +
            u'\n';
  }
  text += QStringLiteral(
      "\nКоманду набирают словами, как её сказали бы вслух; «~quit» закрывает программу.\n"
      // The box wraps a paragraph at its own width: a line break here ends a paragraph.
      "Меню рассказа (правая кнопка мыши) сохраняет и восстанавливает игру, отменяет ход, "
      "начинает игру заново, сохраняет текст рассказа и показывает карту. При закрытии окна "
      "неоконченная игра "
      "сохраняется сама; рассказ каждой игры хранится в папке данных программы.\n"
      "Все команды игрока описаны в ");
  return text + PlayerPageOfTheProgram() + u'.';
}

}  // namespace talewisp::app
