#include "app/startup.h"

#include <QFileInfo>
#include <utility>

#include "app/game_start.h"
#include "app/intro.h"
#include "app/main_form.h"
#include "app/window_placement.h"

namespace talewisp::app {

Startup::Startup(Module1& module, QString configPath, TwipScale scale)
    : module_(module), configPath_(std::move(configPath)), scale_(scale) {}

Startup::~Startup() = default;

void Startup::Start(const QStringList& arguments) {
  if (!arguments.isEmpty()) {
    const QString path = QFileInfo(arguments.front()).absoluteFilePath();
    if (const std::optional<std::string> script = ReadGameFile(nullptr, path)) {
      game_ = OpenGame(module_, scale_, path, *script);
      return;
    }
  }
  OpenLauncher();
}

MainForm* Startup::game() const {
  if (game_) return game_.get();
  return intro_ ? intro_->game() : nullptr;
}

void Startup::OpenLauncher() {
  intro_ = std::make_unique<Intro>(module_, configPath_, scale_);
  CentreOnScreen(*intro_);
  intro_->show();
}

}  // namespace talewisp::app
