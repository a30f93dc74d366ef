/*
 * Chooses the first window of a run: a game file that can be read opens as a game, and an empty
 * name or a failed read falls through to the launcher.
 */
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

// Defined here, where both window types are complete, because unique_ptr needs that to delete
// them.
Startup::~Startup() = default;

void Startup::Start(const QString& gameFile) {
  if (!gameFile.isEmpty()) {
    const QString path = QFileInfo(gameFile).absoluteFilePath();
    if (const std::optional<std::string> script = ReadGameFile(nullptr, path)) {
      game_ = OpenGame(program_, scale_, path, *script);
      return;
    }
  }
  OpenLauncher();
}

// A game from the command line comes first, then the launcher's; null before Start.
DesktopGameWindow* Startup::game() const {
  if (game_) return game_.get();
  return launcher_ ? launcher_->game() : nullptr;
}

void Startup::OpenLauncher() {
  launcher_ = std::make_unique<Launcher>(program_, configPath_, scale_);
  CentreOnScreen(*launcher_);
  launcher_->show();
}

}  // namespace talewisp::app
