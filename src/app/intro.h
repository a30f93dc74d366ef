#pragma once
// `Intro`: the launcher. It shows the game chosen last time, lets the player choose another
// or forget it, and starts the game in the game window.
#include <QString>
#include <QWidget>
#include <memory>

#include "app/twip_scale.h"

namespace talewisp::app {

class FileLabel;
class MainForm;
class Module1;

class Intro : public QWidget {
 public:
  // Creating the launcher is its Load: it reads the remembered file from `configPath`.
  Intro(Module1& module, QString configPath, TwipScale scale);
  ~Intro() override;

  // The game window once Start has opened it.
  MainForm* game() const { return game_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;  // Unload
  void paintEvent(QPaintEvent* event) override;

 private:
  void ChangeFile();  // Image1
  void Start();       // Image2
  void Exit();        // Image4
  void ForgetFile();  // Clear
  void Remember();

  Module1& module_;
  const QString configPath_;
  const TwipScale scale_;
  QString FileName;
  FileLabel* fs_ = nullptr;
  std::unique_ptr<MainForm> game_;
};

}  // namespace talewisp::app
