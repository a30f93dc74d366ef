#include "app/desktop_game_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "app/command_box.h"
#include "app/form_font.h"
#include "app/game_keeping.h"
#include "app/help_text.h"
#include "app/map_window.h"
#include "app/message_box.h"
#include "app/output_box.h"
#include "app/picture_window.h"
#include "app/pictures.h"
#include "app/program.h"
#include "app/qt_text.h"
#include "app/spoken_names.h"
#include "app/window_placement.h"

namespace talewisp::app {
namespace {

// The layout, in twips of the client area.
constexpr int kClientWidth = 5205;
constexpr int kClientHeight = 4200;
constexpr QRect kStory(120, 120, 4935, 3735);
constexpr QRect kCommandBox(120, 3840, 4935, 285);
constexpr QRect kPicture(4800, 120, 255, 2775);
constexpr QRect kDefaultButton(5520, 5040, 735, 375);  // outside the client area: never seen

const QColor kFormColour(kStartBackground.red, kStartBackground.green, kStartBackground.blue);
const QColor kInputColour(0xC0, 0xC0, 0xC0);
const QColor kNoteColour(0x50, 0x50, 0x50);  // grey, and still plain on the grey box

// Short enough for the command box at the forms' own size.
constexpr char16_t kGameOverNote[] = u"Игра окончена. Закройте окно: Alt+F4";
constexpr int kWheelNotch = 120;  // one notch of a mouse wheel, in eighths of a degree

QRect Placed(const TwipScale& scale, const QRect& twips) {
  return scale.Rect(twips.x(), twips.y(), twips.width(), twips.height());
}

void SetBase(QWidget& widget, const QColor& colour) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::Base, colour);
  widget.setPalette(colours);
}

// PageUp and PageDown in the command box turn the story's pages: the step the story takes.
std::optional<QAbstractSlider::SliderAction> PageKeyStep(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return std::nullopt;
  const auto& key = static_cast<const QKeyEvent&>(event);
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  if (key.key() == Qt::Key_PageUp) return QAbstractSlider::SliderPageStepSub;
  if (key.key() == Qt::Key_PageDown) return QAbstractSlider::SliderPageStepAdd;
  return std::nullopt;
}

// A key that types into a line: printable text, Shift at most (Ctrl+C, the arrows and the
// page keys stay with the widget that has focus), or Backspace.
bool IsTypingKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier) {
    return false;
  }
  if (key.key() == Qt::Key_Backspace) return true;
  return !key.text().isEmpty() && key.text().front().isPrint();
}

// Ctrl+V, Shift+Insert: what the read-only story cannot take in either.
bool IsPasteKey(const QEvent& event) {
  return event.type() == QEvent::KeyPress &&
         static_cast<const QKeyEvent&>(event).matches(QKeySequence::Paste);
}

bool IsEnterKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

DesktopGameWindow::DesktopGameWindow(Program& program, TwipScale scale)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(program),
      scale_(scale),
      picture_(new QLabel(this)),  // first, so that `Output` lies over it
      story_(new OutputBox(this)),
      commandBox_(new CommandBox(this)),
      defaultButton_(new QPushButton(QStringLiteral("OK"), this)),
      shrinkTimer_(new QTimer(this)),
      textSize_(program.UserSettingsPath()),
      widthTwips_(kClientWidth),
      heightTwips_(kClientHeight) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(ToQString(kStartCaption));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kFormColour);
  setPalette(colours);
  setAutoFillBackground(true);

  picture_->setObjectName(QStringLiteral("Image1"));
  picture_->setFrameShape(QFrame::Box);
  picture_->installEventFilter(this);  // a click shows the game's picture large

  SetBase(*story_, kFormColour);
  story_->installEventFilter(this);
  story_->viewport()->installEventFilter(this);

  SetBase(*commandBox_, kInputColour);
  QPalette noteColours = commandBox_->palette();
  noteColours.setColor(QPalette::PlaceholderText, kNoteColour);
  commandBox_->setPalette(noteColours);
  commandBox_->installEventFilter(this);

  defaultButton_->setObjectName(QStringLiteral("BtnOk"));
  defaultButton_->setDefault(true);
  defaultButton_->setFocusPolicy(Qt::NoFocus);
  connect(defaultButton_, &QPushButton::clicked, this, &DesktopGameWindow::SubmitCommand);

  shrinkTimer_->setObjectName(QStringLiteral("Timer1"));
  shrinkTimer_->setInterval(kShrinkTickMs);
  connect(shrinkTimer_, &QTimer::timeout, this, &DesktopGameWindow::OnShrinkTick);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &DesktopGameWindow::ShowHelp);
  const auto onKeys = [this](std::initializer_list<QKeySequence> keys, auto action) {
    for (const QKeySequence& key : keys) {
      connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    }
  };
  onKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [this] { ChangeTextSize(+1); });
  onKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { ChangeTextSize(-1); });
  onKeys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { ResetTextSize(); });
  // A size remembered from a larger screen is taken down until the window fits this one.
  while (textSize_.step() > 0 && !FitsTheScreen(textSize_.step())) {
    textSize_.SetStep(textSize_.step() - 1, TextSize::Remember::No);
  }
  Relayout();
  NameGameWindowControls(*this);

  setTabOrder(commandBox_, story_);
  commandBox_->setFocus();

  session_ = std::make_unique<GameSession>(
      *this, SessionOptions{.undoDepth = kUndoDepth, .keepOpening = false, .scriptName = {}});
  keeping_ = std::make_unique<GameKeeping>(
      *this, *story_, program_, *session_, KeepingStore(program_.DataFolder()),
      [this](const std::function<void()>& change) { ShowChanged(change); });
  onKeys({QKeySequence(QString::fromUtf16(kSaveKey))}, [this] { keeping_->Save(); });
  onKeys({QKeySequence(QString::fromUtf16(kRestoreKey))}, [this] { keeping_->Restore(); });
  onKeys({QKeySequence(QString::fromUtf16(kMapKey))}, [this] { ShowMap(); });
  onKeys({QKeySequence(QString::fromUtf16(kContinueKey))}, [this] { keeping_->ContinueLast(); });
  // Typing a command answers the offer to continue as well as Esc does.
  connect(commandBox_, &QLineEdit::textEdited, this, [this] { keeping_->DismissOffer(); });
  story_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(story_, &QWidget::customContextMenuRequested, this, &DesktopGameWindow::ShowStoryMenu);
}

DesktopGameWindow::~DesktopGameWindow() = default;

void DesktopGameWindow::OnShrinkTick() {
  if (program_.Ended()) return;
  widthTwips_ = std::max(widthTwips_ - kShrinkStep.width, kShrinkFloor.width);
  heightTwips_ = std::max(heightTwips_ - kShrinkStep.height, kShrinkFloor.height);
  setFixedSize(LayoutScale().Size(widthTwips_, heightTwips_));
}

void DesktopGameWindow::Load(std::string_view script) {
  const QString scriptName = QFileInfo(program_.GetGameFile()).fileName();
  session_->SetScriptName(scriptName.toStdU16String());
  gamePicture_ = GamePicture(program_.GetGameFile());
  ShowGamePicture();
  session_->LoadScript(script);
  ShowWhetherTheGameIsOver();
  keeping_->GameStarted(program_.GetGameFile());
}

void DesktopGameWindow::ShowChanged(const std::function<void()>& change) {
  change();
  if (!program_.Ended()) ShowWhetherTheGameIsOver();
  UpdateMap();
}

void DesktopGameWindow::ShowMap() {
  if (program_.Ended()) return;
  if (map_ == nullptr) map_ = new MapWindow(this);
  map_->ShowMap(session_->Seen(), session_->world().CurRoom, font());
  map_->show();
  map_->raise();
  map_->activateWindow();
}

void DesktopGameWindow::UpdateMap() {
  if (map_ != nullptr && map_->isVisible() && !program_.Ended())
    map_->ShowMap(session_->Seen(), session_->world().CurRoom, font());
}

void DesktopGameWindow::ShowStoryMenu(const QPoint& where) {
  if (program_.Ended()) return;
  const std::unique_ptr<QMenu> menu(story_->createStandardContextMenu(where));
  keeping_->AddToMenu(*menu);
  QAction* map = menu->addAction(QStringLiteral("Карта"), this, &DesktopGameWindow::ShowMap);
  map->setShortcut(QKeySequence(QString::fromUtf16(kMapKey)));
  menu->exec(story_->viewport()->mapToGlobal(where));
}

void DesktopGameWindow::SubmitCommand() {
  if (program_.Ended()) return;
  keeping_->DismissOffer();
  commandBox_->Remember(commandBox_->text());
  session_->Submit(commandBox_->text().toStdU16String());
  keeping_->CommandDone();
  if (!program_.Ended()) ShowWhetherTheGameIsOver();
  UpdateMap();
}

void DesktopGameWindow::ShowWhetherTheGameIsOver() {
  const bool over = session_->IsOver();
  commandBox_->setPlaceholderText(over ? QString::fromUtf16(kGameOverNote) : QString());
  commandBox_->setAccessibleDescription(CommandBoxDescription(over));
}

TwipScale DesktopGameWindow::LayoutScale() const {
  return TwipScale(scale_.dotsPerInch() * textSize_.factor());
}

void DesktopGameWindow::Relayout() {
  const TwipScale scale = LayoutScale();
  setFont(FormFont(textSize_.points(), true));
  setFixedSize(scale.Size(widthTwips_, heightTwips_));
  picture_->setGeometry(Placed(scale, kPicture));
  ShowGamePicture();
  story_->setGeometry(Placed(scale, kStory));
  commandBox_->setGeometry(Placed(scale, kCommandBox));
  defaultButton_->setGeometry(Placed(scale, kDefaultButton));
  if (boxWidthCentimetres_) {
    const int width = scale.Px(TwipScale::CentimetresToTwips(*boxWidthCentimetres_));
    story_->resize(width, story_->height());
    commandBox_->resize(width, commandBox_->height());
  }
}

// The picture fills the strip at its own aspect ratio: scaled until it covers the strip, the
// middle of what is too wide or too tall shown (a click shows it whole).
void DesktopGameWindow::ShowGamePicture() {
  if (gamePicture_.isNull()) return;
  const QSize strip = picture_->contentsRect().size();
  if (strip.isEmpty()) return;
  const QPixmap covering =
      gamePicture_.scaled(strip, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setPixmap(covering.copy(QRect(
      QPoint((covering.width() - strip.width()) / 2, (covering.height() - strip.height()) / 2),
      strip)));
  picture_->setCursor(Qt::PointingHandCursor);
  picture_->setToolTip(QStringLiteral("Щелчок — картинка крупно"));
}

void DesktopGameWindow::ShowPictureLarge() {
  if (gamePicture_.isNull() || program_.Ended()) return;
  if (pictureWindow_ == nullptr) pictureWindow_ = new PictureWindow(*this);
  pictureWindow_->Show(gamePicture_);
}

bool DesktopGameWindow::ChangeTextSize(int steps) {
  return TakeTextSizeStep(textSize_.step() + steps);
}

bool DesktopGameWindow::ResetTextSize() { return TakeTextSizeStep(0); }

// A larger size must leave the whole window on the screen.
bool DesktopGameWindow::FitsTheScreen(int step) const {
  const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (shown == nullptr) return true;
  const double grown = scale_.dotsPerInch() * TextSize::PointsAt(step) / kFormFontPoints;
  const QSize window =
      TwipScale(grown).Size(widthTwips_, heightTwips_) + frameGeometry().size() - size();
  const QSize room = shown->availableGeometry().size();
  return window.width() <= room.width() && window.height() <= room.height();
}

bool DesktopGameWindow::TakeTextSizeStep(int step) {
  if (program_.Ended() || step < 0 || step >= TextSize::StepCount()) return false;
  if (step > textSize_.step() && !FitsTheScreen(step)) return false;
  const QScrollBar* scroll = story_->verticalScrollBar();
  const bool atEnd = scroll->value() == scroll->maximum();
  const QPoint centre = frameGeometry().center();
  if (!textSize_.SetStep(step)) return false;
  Relayout();
  UpdateMap();
  if (atEnd) story_->verticalScrollBar()->setValue(story_->verticalScrollBar()->maximum());
  if (isVisible()) CentreAt(*this, centre);
  return true;
}

void DesktopGameWindow::ShowHelp() {
  if (program_.Ended()) return;
  ShowMessageBox(this, GameWindowHelpText(), QString::fromUtf16(kHelpTitle), MessageIcon::None);
}

// Enter anywhere in the window clicks the default button, as it does in the story area
// too once "~lock" has made it editable.
bool DesktopGameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
    ShowPictureLarge();
    return !gamePicture_.isNull();
  }
  if ((watched == commandBox_ || watched == story_) && IsEnterKey(*event)) {
    defaultButton_->click();
    return true;
  }
  // A click or the menu leaves the focus in the story area, which takes no typing while it
  // is read-only: what is typed or pasted there goes on in the command box.
  if (watched == story_ && story_->isReadOnly() && (IsTypingKey(*event) || IsPasteKey(*event))) {
    commandBox_->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(commandBox_, event);
    return true;
  }
  if ((watched == commandBox_ || watched == story_->viewport()) && event->type() == QEvent::Wheel) {
    const auto& wheel = static_cast<const QWheelEvent&>(*event);
    if (wheel.modifiers() & Qt::ControlModifier) {
      wheelTurn_ += wheel.angleDelta().y();
      for (; wheelTurn_ >= kWheelNotch; wheelTurn_ -= kWheelNotch) ChangeTextSize(+1);
      for (; wheelTurn_ <= -kWheelNotch; wheelTurn_ += kWheelNotch) ChangeTextSize(-1);
      return true;
    }
  }
  // Ctrl+Z takes back the last command, in the command box once there is no typing in it to
  // take back; Esc sends the offer to continue away. Both wherever the focus is.
  if ((watched == commandBox_ || watched == story_) && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.matches(QKeySequence::Undo) && (watched == story_ || commandBox_->text().isEmpty())) {
      keeping_->Undo();
      return true;
    }
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && keeping_->Offering()) {
      keeping_->DismissOffer();
      return true;
    }
  }
  if (watched == commandBox_) {
    if (const auto step = PageKeyStep(*event)) {
      story_->verticalScrollBar()->triggerAction(*step);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DesktopGameWindow::closeEvent(QCloseEvent* event) {
  if (!program_.Ended() && !keeping_->Autosave()) {
    event->ignore();  // the player plays on rather than lose the game
    return;
  }
  if (!program_.Ended()) session_->OnWindowUnload();
  event->accept();
}

void DesktopGameWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (surfaceLines_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  int top = 0;
  for (const QString& line : surfaceLines_) {
    painter.drawText(0, top + metrics.ascent(), line);
    top += metrics.lineSpacing();
  }
}

void DesktopGameWindow::AppendOutput(std::u16string_view text) {
  story_->Append(text);
  keeping_->Transcribe(text);
}

void DesktopGameWindow::ClearOutput() { story_->Clear(); }

// The transcript keeps what the story area never showed; a screen reader hears nothing of it.
void DesktopGameWindow::AppendClearedOutput(std::u16string_view text) {
  keeping_->Transcribe(text);
}

void DesktopGameWindow::PutOutputCaretAtStart() { story_->CaretToStart(); }

void DesktopGameWindow::ScrollOutputToEnd() { story_->CaretToEnd(); }

void DesktopGameWindow::SetOutputLocked(bool locked) { story_->SetLocked(locked); }

void DesktopGameWindow::SetInputText(std::u16string_view text) {
  commandBox_->setText(ToQString(text));
  commandBox_->setCursorPosition(static_cast<int>(commandBox_->text().size()));
}

void DesktopGameWindow::ShowMessage(std::u16string_view text, std::u16string_view title,
                                    MessageIcon icon) {
  ShowMessageBox(this, ToQString(text), ToQString(title), icon);
}

// Qt reads "[*]" in a title as the place of its "modified" mark; "[*][*]" shows "[*]".
void DesktopGameWindow::SetCaption(std::u16string_view caption) {
  setWindowTitle(ToQString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void DesktopGameWindow::SetBoxWidths(double centimetres) {
  boxWidthCentimetres_ = centimetres;
  const int width = LayoutScale().Px(TwipScale::CentimetresToTwips(centimetres));
  story_->resize(width, story_->height());
  commandBox_->resize(width, commandBox_->height());
}

void DesktopGameWindow::SetBackground(Rgb colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
  setPalette(colours);
}

void DesktopGameWindow::EnableShrinkTimer() { shrinkTimer_->start(); }

void DesktopGameWindow::PrintOnSurface(std::u16string_view text) {
  surfaceLines_ += ToQString(text).split(u'\r');
  update();
}

void DesktopGameWindow::EndProgram() { program_.EndProgram(); }

// Every setting a game can change goes back to the window's tables.
void DesktopGameWindow::ResetToStart() {
  story_->Clear();
  story_->CaretToStart();
  story_->SetLocked(true);
  commandBox_->clear();
  setWindowTitle(ToQString(kStartCaption));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kFormColour);
  setPalette(colours);
  shrinkTimer_->stop();
  widthTwips_ = kClientWidth;
  heightTwips_ = kClientHeight;
  boxWidthCentimetres_.reset();
  surfaceLines_.clear();
  Relayout();
  update();
}

}  // namespace talewisp::app
