/*
 * Builds the start window and leads from a remembered or newly chosen file to a running game. The
 * constructor lays the controls out in twips, wires clicks, Alt shortcuts and tab order, and reads
 * the config into fileName_ last. ChangeFile and ForgetFile alter fileName_, show it and store it
 * through Remember; Start reads that file, hides the launcher and keeps the game window in game_.
 * These handlers do nothing once the program has ended. The launcher has to outlive the game,
 * because it owns the game's window.
 */
#include "app/launcher.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "app/clickable_image.h"
#include "app/config_file.h"
#include "app/desktop_game_window.h"
#include "app/file_label.h"
#include "app/form_font.h"
#include "app/game_file_dialog.h"
#include "app/game_start.h"
#include "app/message_box.h"
#include "app/pictures.h"
#include "app/program.h"
#include "app/russian_keyboard.h"
#include "app/spoken_names.h"

namespace talewisp::app {
namespace {

// The client area in twips; a one-pixel border is drawn round it.
constexpr int kClientWidth = 7440;
constexpr int kClientHeight = 2730;
// In pixels, not twips: the border stays one pixel wide at every scale.
constexpr int kBorder = 1;

constexpr double kTitlePoints = 18.0;

const QColor kTitlePaneColour(0x20, 0x30, 0x4A);
const QColor kLeftPaneColour(0xE0, 0xE0, 0xE0);
const QColor kBorderColour(0x10, 0x18, 0x28);
const QColor kRuleColour(0x80, 0x90, 0xA8);
// The value in the note holds blue, green, red from high to low: C0, FF, FF there is FF, FF, C0
// here.
const QColor kTitleColour(0xFF, 0xFF, 0xC0);  // &H00C0FFFF&
const QColor kNoteColour(0xC8, 0xD0, 0xDC);

const QString kFileHeading = QStringLiteral("Имя файла:");
// The actions' labels; "&" marks the letter that Alt takes.
const QString kChangeFileText = QStringLiteral("&Сменить файл");
const QString kStartText = QStringLiteral("&Запуск");
const QString kExitText = QStringLiteral("&Выход");

// Changes one role in a copy of the widget's palette and leaves the others. The Window role shows
// on these plain widgets only with autoFillBackground on.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette colours = widget.palette();
  colours.setColor(role, colour);
  widget.setPalette(colours);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                 const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setFont(font);
  return label;
}

// A picture that does not react to the mouse.
void AddPicture(QWidget* parent, const QString& name, const QString& picture, const QRect& place) {
  auto* image = new QLabel(parent);
  image->setObjectName(name);
  image->setPixmap(Picture(picture, place.size()));
  image->setAlignment(Qt::AlignCenter);
  image->setGeometry(place);
}

}  // namespace

Launcher::Launcher(Program& program, QString configPath, TwipScale scale)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      configPath_(std::move(configPath)),
      scale_(scale) {
  setObjectName(QStringLiteral("Intro"));
  setWindowTitle(QStringLiteral("Talewisp"));
  setFont(FormFont());
  const QSize client = scale_.Size(kClientWidth, kClientHeight);
  // The border is added outside the client area, one pixel on each side, so the twip layout inside
  // is not shifted or cut by it.
  setFixedSize(client + QSize(2 * kBorder, 2 * kBorder));

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("client"));
  area->setGeometry(QRect(QPoint(kBorder, kBorder), client));
  area->setAutoFillBackground(true);
  SetColour(*area, QPalette::Window, kTitlePaneColour);

  // The left pane: the three actions, the chosen file and Clear.
  auto* leftPane = new QWidget(area);
  leftPane->setObjectName(QStringLiteral("Frame1"));
  // The pane is 45 twips taller than the client area (2775 against 2730); its parent clips the
  // rest.
  leftPane->setGeometry(scale_.Rect(0, 0, 3015, 2775));
  leftPane->setAutoFillBackground(true);
  SetColour(*leftPane, QPalette::Window, kLeftPaneColour);

  const QFont actionFont = FormFont(kFormFontPoints, true);
  // Each action's label names its icon; "&" marks the letter that Alt takes.
  const auto addAction = [&](const QString& icon, const QString& picture, int top,
                             const QString& label, const QString& text) {
    // The icon is 510 twips high and its label, 255 high, starts 120 lower, which puts their
    // middles nearly level: 255 and 247.5 below `top`.
    const QRect place = scale_.Rect(120, top, 510, 510);
    auto* image = new ClickableImage(icon, Picture(picture, place.size() - QSize(2, 2)), leftPane);
    image->setGeometry(place);
    image->NameBy(
        AddLabel(leftPane, label, text, scale_.Rect(840, top + 120, 1695, 255), actionFont));
    return image;
  };
  ClickableImage* changeFileIcon = addAction(QStringLiteral("Image1"), QStringLiteral("open"), 240,
                                             QStringLiteral("FileCh"), kChangeFileText);
  ClickableImage* startIcon = addAction(QStringLiteral("Image2"), QStringLiteral("start"), 840,
                                        QStringLiteral("Options"), kStartText);
  // Kept in a member because ChangeFile moves the focus here later.
  startIcon_ = startIcon;
  ClickableImage* exitIcon = addAction(QStringLiteral("Image4"), QStringLiteral("exit"), 1440,
                                       QStringLiteral("Label5"), kExitText);

  chosenFileLabel_ = new FileLabel(leftPane);
  chosenFileLabel_->setGeometry(scale_.Rect(120, 2040, 2775, 615));
  auto* clear = new QPushButton(QStringLiteral("&Очистить"), leftPane);
  clear->setObjectName(QStringLiteral("Clear"));
  // Lies on the label's top right corner: both have their top at 2040 and their right edge at 2895
  // (1920 + 975 and 120 + 2775). Moving either one needs the other checked.
  clear->setGeometry(scale_.Rect(1920, 2040, 975, 255));
  clear->setCursor(Qt::ArrowCursor);
  clear->installEventFilter(this);  // Enter presses it, as Space does
  clearButton_ = clear;
  // Both are children of leftPane, so subtracting the label's position gives the label's own
  // coordinates: in twips the button starts at 1800 across and 0 down. This must follow both
  // setGeometry calls.
  chosenFileLabel_->SetCoveredCorner(clear->geometry().translated(-chosenFileLabel_->pos()));

  auto* paneRule = new QWidget(area);  // from (3120, 2760) up to (3120, 0)
  paneRule->setObjectName(QStringLiteral("Line1"));
  // A line drawn as a widget one pixel wide; the extra pixel of height takes in both end points.
  paneRule->setGeometry(scale_.Px(3120), 0, 1, scale_.Px(2760) + 1);
  paneRule->setAutoFillBackground(true);
  SetColour(*paneRule, QPalette::Window, kRuleColour);

  // The title pane. "TALEWISP" is wider than one label at 18 points, so it is split in two.
  AddPicture(area, QStringLiteral("Image3"), QStringLiteral("wisp"),
             scale_.Rect(3480, 1080, 480, 480));
  const QFont titleFont = FormFont(kTitlePoints);
  // The first half ends at 5295 twips and the second starts at 5280, so the two boxes overlap by
  // 15 twips, one pixel at 96 dots per inch.
  QLabel* titleStart = AddLabel(area, QStringLiteral("TN"), QStringLiteral("TALE"),
                                scale_.Rect(4080, 1080, 1215, 375), titleFont);
  QLabel* titleEnd = AddLabel(area, QStringLiteral("Label4"), QStringLiteral("WISP"),
                              scale_.Rect(5280, 1080, 1215, 375), titleFont);
  titleStart->setAlignment(Qt::AlignRight |
                           Qt::AlignVCenter);  // the halves meet and read as one word
  SetColour(*titleStart, QPalette::WindowText, kTitleColour);
  SetColour(*titleEnd, QPalette::WindowText, kTitleColour);
  AddPicture(area, QStringLiteral("Image5"), QStringLiteral("book"),
             scale_.Rect(6600, 1080, 480, 480));
  QLabel* versionNote =
      AddLabel(area, QStringLiteral("Label1"), QStringLiteral("Talewisp - console v. 1.0"),
               scale_.Rect(3240, 2400, 3975, 255), font());
  versionNote->setAlignment(Qt::AlignCenter);
  for (QLabel* note : {versionNote,
                       AddLabel(area, QStringLiteral("Label2"), QStringLiteral("© Talewisp, 2026"),
                                scale_.Rect(3240, 120, 1455, 255), font()),
                       AddLabel(area, QStringLiteral("Label3"), QStringLiteral("Лицензия MIT"),
                                scale_.Rect(5880, 120, 1455, 255), font())}) {
    SetColour(*note, QPalette::WindowText, kNoteColour);
  }

  connect(changeFileIcon, &ClickableImage::clicked, this, &Launcher::ChangeFile);
  connect(startIcon, &ClickableImage::clicked, this, &Launcher::Start);
  connect(exitIcon, &ClickableImage::clicked, this, &Launcher::Exit);
  connect(clear, &QPushButton::clicked, this, &Launcher::ForgetFile);

  // The keyboard goes round the three actions and Clear.
  setTabOrder(changeFileIcon, startIcon);
  setTabOrder(startIcon, exitIcon);
  setTabOrder(exitIcon, clear);

  // Alt and the underlined letter work from the same key while the Latin layout is on.
  const auto onLatinKey = [this](const QString& text, auto action) {
    // Takes the letter after "&". The text must have one: without it indexOf gives -1 and the
    // first letter of the text would be used.
    const Qt::Key key = LatinKeyOf(text.at(text.indexOf(u'&') + 1));
    // The shortcut is a child of the launcher and is deleted with it.
    connect(new QShortcut(QKeySequence(Qt::ALT | key), this), &QShortcut::activated, this, action);
  };
  // Shortcuts press the control and do not call the handler, so keyboard and mouse reach it by the
  // same signal.
  onLatinKey(kChangeFileText, [changeFileIcon] { changeFileIcon->Press(); });
  onLatinKey(kStartText, [startIcon] { startIcon->Press(); });
  onLatinKey(kExitText, [exitIcon] { exitIcon->Press(); });
  onLatinKey(clear->text(), [clear] { clear->animateClick(); });

  // Runs after all the controls have been created and given their object names.
  NameLauncherControls(*this);

  // Load.
  fileName_ = ReadConfig(configPath_);
  chosenFileLabel_->setText(kFileHeading + u'\r' + fileName_);
  // With a game remembered, Enter starts it.
  (fileName_.isEmpty() ? changeFileIcon : startIcon)->setFocus();
}

// Deletes the game window held by game_, here where DesktopGameWindow is a complete type.
Launcher::~Launcher() = default;

void Launcher::ChangeFile() {
  if (program_.Ended()) return;
  const QString chosen = ChooseGameFile(this, fileName_, program_.GamesFolder());
  // The pattern comes back when the dialog was cancelled; the earlier choice, its label and the
  // config then stay as they were.
  if (chosen == QString::fromUtf16(kInitialFileName)) return;
  fileName_ = chosen;
  chosenFileLabel_->setText(kFileHeading + u'\r' + u' ' + fileName_);
  Remember();
  startIcon_->setFocus(Qt::OtherFocusReason);  // Enter now starts the game just chosen
}

void Launcher::ForgetFile() {
  if (program_.Ended()) return;
  fileName_.clear();
  chosenFileLabel_->setText(kFileHeading);
  // Stores the empty name, so the next launcher starts with nothing chosen and its focus on the
  // change-file icon.
  Remember();
}

void Launcher::Start() {
  if (program_.Ended()) return;
  if (fileName_.isEmpty()) {
    ShowMessageBox(this, QStringLiteral("Сначала нужно выбрать файл!"), QStringLiteral("Запуск..."),
                   MessageIcon::Exclamation);
    return;
  }
  // A path that cannot be read would start an empty game with no word: say why instead.
  const std::optional<std::string> script = ReadGameFile(this, fileName_);
  if (!script) return;
  // Hidden and not closed, because closeEvent would end the program.
  hide();
  // game_ is set only when OpenGame returns, after the window has been shown and Load has run;
  // code called from Load still finds it empty. The script's bytes belong to this function and are
  // gone when it returns.
  game_ = OpenGame(program_, scale_, fileName_, *script);
}

void Launcher::Exit() {
  if (program_.Ended()) return;
  program_.EndProgram();
}

// A failed write only leaves a warning in the log: the choice still holds for this run but will
// not be there at the next start.
void Launcher::Remember() {
  if (!WriteConfig(configPath_, fileName_)) {
    qWarning("talewisp: не удалось записать %s; прежний выбор сохранён",
             qUtf8Printable(configPath_));
  }
}

// Closing the launcher ends the whole program, unless that has already happened, and the close is
// never refused.
void Launcher::closeEvent(QCloseEvent* event) {
  if (!program_.Ended()) program_.EndProgram();
  event->accept();
}

bool Launcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clearButton_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the number pad arrives with KeypadModifier set, so that bit is ignored; Ctrl, Alt
    // or Shift with Enter is left to the default handling.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      // Shows the button going down and then emits clicked, which runs ForgetFile. Returning true
      // keeps the key from being handled a second time.
      clearButton_->animateClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Launcher::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setPen(kBorderColour);
  // With a one-pixel pen drawRect covers one pixel more than its width and height: for a window
  // 100 wide, a width of 99 paints columns 0 to 99. Unadjusted, the right and bottom sides would
  // fall outside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace talewisp::app
