#pragma once
// The windows of one run: the launcher, or a game named on the command line.
#include <QString>
#include <QStringList>
#include <memory>

#include "app/twip_scale.h"

namespace talewisp::app {

class Intro;
class MainForm;
class Module1;

class Startup {
 public:
  Startup(Module1& module, QString configPath, TwipScale scale);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // `arguments` without the program's name. A game file given there starts at once,
  // without the launcher; with none, or one that cannot be read, the launcher opens.
  void Start(const QStringList& arguments);

  Intro* intro() const { return intro_.get(); }
  // The game started from the command line or from the launcher.
  MainForm* game() const;

 private:
  void OpenLauncher();

  Module1& module_;
  const QString configPath_;
  const TwipScale scale_;
  std::unique_ptr<Intro> intro_;
  std::unique_ptr<MainForm> game_;
};

}  // namespace talewisp::app
