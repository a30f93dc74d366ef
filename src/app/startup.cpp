#include "app/startup.h"

#include <QFileInfo>
#include <utility>

#include "app/desktop_game_window.h"
#include "app/game_start.h"
#include "app/launcher.h"
#include "app/window_placement.h"

namespace talewisp::app {

Startup::Startup(Program& program, QString configPath, TwipScale scale)
    : program_(program), configPath_(std::move(configPath)), scale_(scale) {}

Startup::~Startup() = default;

void Startup::Start(const QStringList& arguments) {
  if (!arguments.isEmpty()) {
    const QString path = QFileInfo(arguments.front()).absoluteFilePath();
    if (const std::optional<std::string> script = ReadGameFile(nullptr, path)) {
      game_ = OpenGame(program_, scale_, path, *script);
      return;
    }
  }
  OpenLauncher();
}

DesktopGameWindow* Startup::game() const {
  if (game_) return game_.get();
  return intro_ ? intro_->game() : nullptr;
}

void Startup::OpenLauncher() {
  intro_ = std::make_unique<Launcher>(program_, configPath_, scale_);
  CentreOnScreen(*intro_);
  intro_->show();
}

}  // namespace talewisp::app
