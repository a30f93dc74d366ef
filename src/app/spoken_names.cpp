/*
 * Gives controls their spoken texts by walking constant tables and looking up each entry's control
 * by its object name. The lookup finds only controls that already exist and carry their names, so
 * naming has to follow the building of a window. The game window takes more steps: its table
 * first, then the inner parts of the story, then the command box's description, which depends on
 * whether the game is over. The first naming also installs the factory that presents plain
 * top-level widgets as windows.
 */
#include "app/spoken_names.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QWidget>
#include <span>

namespace talewisp::app {
namespace {

// No pointer may be null: Name reads the first character of `control` and `name` to test for an
// empty text.
struct Spoken {
  const char* control;   // the objectName; empty for the window itself
  const char16_t* name;  // empty: the toolkit's own (a window's caption)
  const char16_t* description;
};

// A picture and its caption are separate controls, so a pair such as Image1 and FileCh shares one
// spoken name, and the descriptions tell them apart.
constexpr Spoken kLauncher[] = {
    {"", u"Talewisp — выбор игры", u"Окно выбора и запуска игры"},
    {"client", u"Окно выбора игры", u"Действия слева, название программы справа"},
    {"Frame1", u"Действия", u"Выбор файла игры, запуск и выход"},
    {"Image1", u"Сменить файл", u"Выбрать файл игры (.teg); клавиши Enter, пробел или Alt+С"},
    {"FileCh", u"Сменить файл", u"Подпись к кнопке выбора файла"},
    {"Image2", u"Запуск", u"Начать выбранную игру; клавиши Enter, пробел или Alt+З"},
    {"Options", u"Запуск", u"Подпись к кнопке запуска"},
    {"Image4", u"Выход", u"Закрыть программу; клавиши Enter, пробел или Alt+В"},
    {"Label5", u"Выход", u"Подпись к кнопке выхода"},
    {"fs", u"Имя файла", u"Выбранный файл игры"},
    {"Clear", u"Очистить", u"Забыть выбранный файл; клавиша Alt+О"},
    {"Line1", u"Разделитель", u"Черта между действиями и названием"},
    {"Image3", u"Огонёк", u"Рисунок слева от названия"},
    {"TN", u"Название: Talewisp", u"Первая половина названия программы"},
    {"Label4", u"Название: Talewisp", u"Вторая половина названия программы"},
    {"Image5", u"Книга", u"Рисунок справа от названия"},
    {"Label1", u"Версия", u"Версия программы: Talewisp - console v. 1.0"},
    {"Label2", u"Авторство", u"Авторы: © Talewisp, 2026"},
    {"Label3", u"Лицензия", u"Программа распространяется по лицензии MIT"},
};

constexpr Spoken kGameWindow[] = {
    // The window's name is its caption, which the game may set.
    {"", u"", u"Рассказ игры сверху, строка команды снизу; F1 — справка"},
    {"Output", u"Рассказ", u"Текст игры; новый текст добавляется в конец"},
    {"Input1", u"Команда", u""},  // CommandBoxDescription
    {"BtnOk", u"Выполнить", u"Выполнить набранную команду"},
    {"Image1", u"Картинка", u"Место для картинки игры"},
};

// The two windows are plain widgets, which Qt would present as a mere area: a screen reader
// is to meet them as windows.
QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
  // Qt asks its factories for the object's own class and then for each base class until one
  // answers, so a subclass of QWidget can arrive here under the name QWidget as well. Null passes
  // the question on.
  if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // Qt takes ownership of the new interface. A child widget gets null and so keeps Qt's usual one.
  return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

void Name(QWidget& window, std::span<const Spoken> table) {
  // The comma expression calls installFactory for its effect and yields true; as the initialiser
  // of a static local it runs on the first call only.
  static const bool windowsKnown = (QAccessible::installFactory(WindowInterface), true);
  Q_UNUSED(windowsKnown);
  for (const Spoken& entry : table) {
    // findChild searches all descendants and returns one match, so an object name in the table
    // should be unique within its window.
    QWidget* control = *entry.control == '\0'
                           ? &window
                           : window.findChild<QWidget*>(QString::fromLatin1(entry.control));
    // An entry without a matching control is skipped without a word, so a control renamed
    // elsewhere loses its spoken texts until the table follows.
    if (control == nullptr) continue;
    // An empty name keeps the one the control has, but the description is set even when it is
    // empty.
    if (*entry.name != u'\0') control->setAccessibleName(QString::fromUtf16(entry.name));
    control->setAccessibleDescription(QString::fromUtf16(entry.description));
  }
}

void Say(QWidget& widget, const char16_t* name, const char16_t* description) {
  widget.setAccessibleName(QString::fromUtf16(name));
  widget.setAccessibleDescription(QString::fromUtf16(description));
}

// Qt's own parts of the story: its viewport, and the scroll bars, which never show but are
// still in the tree that a screen reader walks.
void NameStoryParts(QAbstractScrollArea& story) {
  Say(*story.viewport(), u"Текст рассказа", u"Здесь виден рассказ; PageUp и PageDown листают его");
  const auto sayBar = [](QScrollBar* bar, const char16_t* name, const char16_t* description) {
    Say(*bar, name, description);
    // In Qt's scroll area the bar sits in a small container widget, a node of its own in that
    // tree, so it gets the same texts.
    if (QWidget* holder = bar->parentWidget()) Say(*holder, name, description);
  };
  sayBar(story.verticalScrollBar(), u"Прокрутка рассказа",
         u"Не показывается: рассказ листают клавиши PageUp и PageDown");
  sayBar(story.horizontalScrollBar(), u"Прокрутка рассказа по ширине",
         u"Не показывается: строки рассказа переносятся по ширине окна");
}

}  // namespace

void NameLauncherControls(QWidget& launcher) { Name(launcher, kLauncher); }

void NameGameWindowControls(QWidget& gameWindow) {
  Name(gameWindow, kGameWindow);
  if (auto* story = gameWindow.findChild<QAbstractScrollArea*>(QStringLiteral("Output"))) {
    NameStoryParts(*story);
  }
  if (QWidget* box = gameWindow.findChild<QWidget*>(QStringLiteral("Input1"))) {
    // This has to come after the table, whose entry for the box sets an empty description. The
    // text is the one for a running game; nothing here changes it when the game ends.
    box->setAccessibleDescription(CommandBoxDescription(false));
  }
}

QString CommandBoxDescription(bool gameOver) {
  return gameOver ? QStringLiteral(
                        "Игра окончена, команды больше не принимаются. Чтобы выйти, "
                        "закройте окно (Alt+F4).")
                  : QStringLiteral(
                        "Наберите команду и нажмите Enter; Вверх и Вниз — прежние "
                        "команды, F1 — справка");
}

}  // namespace talewisp::app
