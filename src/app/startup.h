#pragma once
// The windows of one run: the launcher, or a game named on the command line.
#include <QString>
#include <memory>

#include "app/twip_scale.h"

namespace talewisp::app {

class Launcher;
class DesktopGameWindow;
class Program;

class Startup {
 public:
  Startup(Program& program, QString configPath, TwipScale scale);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // A game file named on the command line starts at once, without the launcher; with none
  // (empty), or one that cannot be read, the launcher opens.
  void Start(const QString& gameFile);

  Launcher* launcher() const { return launcher_.get(); }
  // The game started from the command line or from the launcher.
  DesktopGameWindow* game() const;

 private:
  void OpenLauncher();

  Program& program_;
  const QString configPath_;
  const TwipScale scale_;
  std::unique_ptr<Launcher> launcher_;
  std::unique_ptr<DesktopGameWindow> game_;
};

}  // namespace talewisp::app
