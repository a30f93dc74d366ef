/*
 * Shows a running game in a Qt window and carries the player's commands to its session. The
 * session holds a reference to the form and works on the widgets through methods such as
 * AppendOutput and SetInputText. Enter in either text box clicks an out-of-view button, whose
 * handler records the command and calls the session. Positions are kept in twips and scaled to
 * pixels only when applied. Once the module reports the program ended, button clicks, timer ticks
 * and the unload call do nothing more.
 */
#include "app/main_form.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "app/command_box.h"
#include "app/form_font.h"
#include "app/message_box.h"
#include "app/module1.h"
#include "app/output_box.h"
#include "app/qt_text.h"

namespace talewisp::app {
namespace {

// The layout, in twips of the client area.
constexpr int kClientWidth = 5205;
constexpr int kClientHeight = 4200;
constexpr QRect kOutput(120, 120, 4935, 3735);
constexpr QRect kInput1(120, 3840, 4935, 285);
constexpr QRect kImage1(4800, 120, 255, 2775);
constexpr QRect kBtnOk(5520, 5040, 735, 375);  // outside the client area: never seen

// What each tick of the shrinking timer takes off, and where it stops (the toolkit sets no
// floor of its own, so the window keeps a sliver of its top-left corner).
constexpr int kShrinkWidth = 200;
constexpr int kShrinkHeight = 100;
// From 5205 by 4200 twips the width reaches its floor on the 18th tick (5205 - 17 * 200 = 1805,
// then 1800) and the height on the 39th (4200 - 39 * 100 = 300), so the window goes on getting
// lower after it has stopped getting narrower.
constexpr int kMinWidth = 1800;
constexpr int kMinHeight = 300;

const QColor kFormColour(0xE0, 0xE0, 0xE0);
const QColor kInputColour(0xC0, 0xC0, 0xC0);

QRect Placed(const TwipScale& scale, const QRect& twips) {
  return scale.Rect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Changes a copy of the widget's palette and sets it back, so the other colour roles stay as they
// were.
void SetBase(QWidget& widget, const QColor& colour) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::Base, colour);
  widget.setPalette(colours);
}

// Qt reports the main key as Key_Return and the keypad one as Key_Enter. The type is tested first
// because the cast is valid only for key events.
bool IsEnterKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

MainForm::MainForm(Module1& module, TwipScale scale)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      module_(module),
      scale_(scale),
      image1_(new QLabel(this)),  // first, so that `Output` lies over it
      output_(new OutputBox(this)),
      input1_(new CommandBox(this)),
      btnOk_(new QPushButton(QStringLiteral("OK"), this)),
      timer1_(new QTimer(this)),
      widthTwips_(kClientWidth),
      heightTwips_(kClientHeight) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Игра"));
  setFont(FormFont(kFormFontPoints, true));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kFormColour);
  setPalette(colours);
  setAutoFillBackground(true);
  // A fixed size keeps the player from resizing the window; the shrink timer still can, by fixing
  // a new size at each tick.
  setFixedSize(scale_.Size(widthTwips_, heightTwips_));

  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setFrameShape(QFrame::Box);
  image1_->setGeometry(Placed(scale_, kImage1));

  output_->setGeometry(Placed(scale_, kOutput));
  SetBase(*output_, kFormColour);
  output_->installEventFilter(this);

  input1_->setGeometry(Placed(scale_, kInput1));
  SetBase(*input1_, kInputColour);
  input1_->installEventFilter(this);

  btnOk_->setObjectName(QStringLiteral("BtnOk"));
  btnOk_->setGeometry(Placed(scale_, kBtnOk));
  btnOk_->setDefault(true);
  // Without a focus policy the button stays out of the Tab order, so the focus cannot land on
  // something the player does not see.
  btnOk_->setFocusPolicy(Qt::NoFocus);
  connect(btnOk_, &QPushButton::clicked, this, &MainForm::ClickBtnOk);

  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &MainForm::OnTimer1Tick);

  setTabOrder(input1_, output_);
  input1_->setFocus();

  // The session comes last: it is given this form, and its load step may call back into it, so the
  // widgets, the colours and the timer must be ready by then.
  session_ = std::make_unique<GameSession>(*this);
  session_->OnWindowLoad();
}

MainForm::~MainForm() = default;

void MainForm::LoadFile(const QString& path) {
  // encodeName gives the bytes Qt itself uses for file names on this system, so names outside
  // ASCII reach the session intact.
  session_->LoadFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

void MainForm::LoadScript(std::string_view bytes) { session_->LoadScript(bytes); }

void MainForm::OnTimer1Tick() {
  if (module_.Ended()) return;
  // The size is counted down in twips, not read back from the window, so rounding to pixels does
  // not add up over the ticks. After both floors are reached, ticks go on but change nothing.
  widthTwips_ = std::max(widthTwips_ - kShrinkWidth, kMinWidth);
  heightTwips_ = std::max(heightTwips_ - kShrinkHeight, kMinHeight);
  setFixedSize(scale_.Size(widthTwips_, heightTwips_));
}

void MainForm::ClickBtnOk() {
  if (module_.Ended()) return;
  // The command is remembered before the session runs, because the session can replace the input
  // text through SetInputText.
  input1_->Remember(input1_->text());
  session_->ClickOk();
}

// Enter anywhere in the window clicks the default button, as it does in the story area
// too once "~lock" has made it editable.
bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == input1_ || watched == output_) && IsEnterKey(*event)) {
    btnOk_->click();
    // True consumes the key, so the box does not act on it as well, for example by breaking the
    // line in an unlocked story area.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainForm::closeEvent(QCloseEvent* event) {
  // The session hears of the closing only while the program is still running; the window closes in
  // either case.
  if (!module_.Ended()) session_->OnWindowUnload();
  event->accept();
}

void MainForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The printed lines are drawn afresh from the stored list at each repaint, since Qt keeps
  // nothing painted earlier. The child widgets cover whatever lies beneath them.
  if (surfaceLines_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  int top = 0;
  for (const QString& line : surfaceLines_) {
    // drawText takes the baseline, so the ascent is added to the top of the line. With an ascent
    // of 12 and a line spacing of 15, the baselines fall at 12, 27 and 42.
    painter.drawText(0, top + metrics.ascent(), line);
    top += metrics.lineSpacing();
  }
}

void MainForm::AppendOutput(std::u16string_view text) { output_->Append(text); }

void MainForm::ClearOutput() { output_->Clear(); }

void MainForm::PutOutputCaretAtStart() { output_->CaretToStart(); }

void MainForm::ScrollOutputToEnd() { output_->CaretToEnd(); }

void MainForm::SetOutputLocked(bool locked) { output_->SetLocked(locked); }

std::u16string MainForm::InputText() const { return input1_->text().toStdU16String(); }

void MainForm::SetInputText(std::u16string_view text) {
  input1_->setText(ToQString(text));
  input1_->setCursorPosition(static_cast<int>(input1_->text().size()));
}

void MainForm::ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  ShowMessageBox(this, ToQString(text), ToQString(title), icon);
}

// Qt reads "[*]" in a title as the place of its "modified" mark; "[*][*]" shows "[*]".
void MainForm::SetCaption(std::u16string_view caption) {
  setWindowTitle(ToQString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

// Only the widths change: both boxes keep their left edges and heights, and the window keeps its
// size.
void MainForm::SetBoxWidths(double centimetres) {
  const int width = scale_.Px(TwipScale::CentimetresToTwips(centimetres));
  output_->resize(width, output_->height());
  input1_->resize(width, input1_->height());
}

// Only the Window role changes. The two boxes keep the Base colours that SetBase gave them.
void MainForm::SetBackground(Rgb colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
  setPalette(colours);
}

void MainForm::EnableShrinkTimer() { timer1_->start(); }

void MainForm::PrintOnSurface(std::u16string_view text) {
  // Each call starts a new line, and CR splits the text further: "a\rb" adds two lines, while an
  // empty text adds one blank line.
  surfaceLines_ += ToQString(text).split(u'\r');
  update();
}

void MainForm::EndProgram() { module_.EndProgram(); }

}  // namespace talewisp::app
