/*
 * Ends the program through an ender the caller may supply; the default one hides the windows and
 * leaves the event loop.
 */
#include "app/module1.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace talewisp::app {
namespace {

void LeaveEventLoop() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}

}  // namespace

Module1::Module1() : ender_(LeaveEventLoop) {}

Module1::Module1(Ender ender) : ender_(std::move(ender)) {}

void Module1::EndProgram() {
  if (ended_) return;
  // Set before the ender runs, so a nested call returns at once.
  ended_ = true;
  ender_();
}

}  // namespace talewisp::app
