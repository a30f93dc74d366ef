/*
 * Finds the key by a linear search of a table of capital letters, after upper-casing the letter
 * asked for, so that small letters match too.
 */
#include "app/russian_keyboard.h"

#include <array>
#include <utility>

namespace talewisp::app {

Qt::Key LatinKeyOf(QChar letter) {
  // The 33 entries are the whole alphabet with Ё. The size must match the list: a larger one would
  // add entries with letter 0, which a null QChar would match.
  static constexpr std::array<std::pair<char16_t, Qt::Key>, 33> kKeys = {{
      {u'Й', Qt::Key_Q},         {u'Ц', Qt::Key_W},           {u'У', Qt::Key_E},
      {u'К', Qt::Key_R},         {u'Е', Qt::Key_T},           {u'Н', Qt::Key_Y},
      {u'Г', Qt::Key_U},         {u'Ш', Qt::Key_I},           {u'Щ', Qt::Key_O},
      {u'З', Qt::Key_P},         {u'Х', Qt::Key_BracketLeft}, {u'Ъ', Qt::Key_BracketRight},
      {u'Ф', Qt::Key_A},         {u'Ы', Qt::Key_S},           {u'В', Qt::Key_D},
      {u'А', Qt::Key_F},         {u'П', Qt::Key_G},           {u'Р', Qt::Key_H},
      {u'О', Qt::Key_J},         {u'Л', Qt::Key_K},           {u'Д', Qt::Key_L},
      {u'Ж', Qt::Key_Semicolon}, {u'Э', Qt::Key_Apostrophe},  {u'Я', Qt::Key_Z},
      {u'Ч', Qt::Key_X},         {u'С', Qt::Key_C},           {u'М', Qt::Key_V},
      {u'И', Qt::Key_B},         {u'Т', Qt::Key_N},           {u'Ь', Qt::Key_M},
      {u'Б', Qt::Key_Comma},     {u'Ю', Qt::Key_Period},      {u'Ё', Qt::Key_QuoteLeft},
  }};
  // For example ц becomes Ц, which gives Key_W.
  const char16_t upper = letter.toUpper().unicode();
  for (const auto& [cyrillic, latin] : kKeys)
    if (cyrillic == upper) return latin;
  return Qt::Key_unknown;
}

}  // namespace talewisp::app
