#pragma once
// The launcher (the `Intro` form). It shows the game chosen last time, lets the player choose
// another or forget it, and starts the game in the game window.
#include <QString>
#include <QWidget>
#include <memory>

#include "app/twip_scale.h"

class QPushButton;

namespace talewisp::app {

class FileLabel;
class DesktopGameWindow;
class Program;

class Launcher : public QWidget {
 public:
  // Creating the launcher is its Load: it reads the remembered file from `configPath`.
  Launcher(Program& program, QString configPath, TwipScale scale);
  ~Launcher() override;

  // The game window once Start has opened it.
  DesktopGameWindow* game() const { return game_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;  // Unload
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChangeFile();  // Image1
  void Start();       // Image2
  void Exit();        // Image4
  void ForgetFile();  // Clear
  void Remember();

  Program& program_;
  const QString configPath_;
  const TwipScale scale_;
  QString fileName_;
  FileLabel* chosenFileLabel_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QWidget* startIcon_ = nullptr;
  std::unique_ptr<DesktopGameWindow> game_;
};

}  // namespace talewisp::app
