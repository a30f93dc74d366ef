#pragma once
// `DesktopGameWindow`: the game window. It shows what the game prints, takes the typed lines and
// carries out the game's window effects; the game itself lives in the GameSession.
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/text_size.h"
#include "app/twip_scale.h"
#include "console/game_session.h"
#include "game/game_window.h"

class QLabel;
class QPushButton;
class QTimer;

namespace talewisp::app {

class CommandBox;
class GameKeeping;
class PictureWindow;
class MapWindow;
class Program;
class OutputBox;

class DesktopGameWindow : public QWidget, public GameWindow {
 public:
  // Creating the window is its Load: the look word is set before any script runs.
  DesktopGameWindow(Program& program, TwipScale scale);
  ~DesktopGameWindow() override;

  // Runs the script's top part through the session, as each typed line runs: what it prints
  // appears as one piece, and the command box says so if the game is already over.
  void Load(std::string_view script);
  // The running game.
  GameSession& session() { return *session_; }
  // Saved games, undo, restart, the transcript: the story area's menu and their keys.
  GameKeeping& keeping() { return *keeping_; }

  // The player's map in its own window (Ctrl+M, or «Карта» in the story's menu), kept up to date
  // while it is open; null until first shown.
  void ShowMap();
  MapWindow* mapWindow() const { return map_; }

  // One tick of `Timer1`: the window loses 200 twips of width and 100 of height.
  void OnShrinkTick();

  // The player's text size: one step larger (+1) or smaller (-1). The window grows with the
  // text, as far as the screen allows; false when the size stays.
  bool ChangeTextSize(int steps);
  bool ResetTextSize();
  const TextSize& textSize() const { return textSize_; }

  // GameWindow
  void AppendOutput(std::u16string_view text) override;
  void ClearOutput() override;
  void AppendClearedOutput(std::u16string_view text) override;
  void PutOutputCaretAtStart() override;
  void ScrollOutputToEnd() override;
  void SetOutputLocked(bool locked) override;
  void SetInputText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  void SetCaption(std::u16string_view caption) override;
  void SetBoxWidths(double centimetres) override;
  void SetBackground(Rgb colour) override;
  void EnableShrinkTimer() override;
  void PrintOnSurface(std::u16string_view text) override;
  void EndProgram() override;
  void ResetToStart() override;

 protected:
  void closeEvent(QCloseEvent* event) override;  // Unload
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SubmitCommand();
  void ShowHelp();  // F1
  bool TakeTextSizeStep(int step);
  bool FitsTheScreen(int step) const;
  // The layout at the current text size: the tables' twips at a scale grown with the text.
  TwipScale LayoutScale() const;
  void Relayout();
  // The game's picture fitted into `Image1`.
  void ShowGamePicture();
  // The game's picture in a window of its own (a click on `Image1`).
  void ShowPictureLarge();
  // After `die` the command box says that the game is over and how to leave.
  void ShowWhetherTheGameIsOver();
  // Shows another state of the game (restored, undone, restarted) as one piece.
  void ShowChanged(const std::function<void()>& change);
  void ShowStoryMenu(const QPoint& where);

  Program& program_;
  const TwipScale scale_;
  QLabel* picture_;
  QPixmap gamePicture_;  // the game's own picture, shown in `Image1` if it has one
  PictureWindow* pictureWindow_ = nullptr;  // made at the first click, a window of this one
  OutputBox* story_;
  CommandBox* commandBox_;
  QPushButton* defaultButton_;
  QTimer* shrinkTimer_;
  QStringList surfaceLines_;  // printed on the window's own surface, top down
  TextSize textSize_;
  std::optional<double> boxWidthCentimetres_;  // set by `picture`
  int wheelTurn_ = 0;                          // Ctrl+wheel turned less than a notch
  int widthTwips_;  // the client area, kept in twips so the steps never drift
  int heightTwips_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<GameKeeping> keeping_;
  MapWindow* map_ = nullptr;  // a child window: it closes with the game window
  // Redraws the open map after anything that may have moved the player.
  void UpdateMap();
};

}  // namespace talewisp::app
