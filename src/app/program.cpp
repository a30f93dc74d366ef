/*
 * Ends the program at most once: the flag is set before the ender runs, so a call made from inside
 * the ender returns at once.
 */
#include "app/program.h"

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

Program::Program() : ender_(LeaveEventLoop) {}

Program::Program(Ender ender) : ender_(std::move(ender)) {}

void Program::EndProgram() {
  if (ended_) return;
  ended_ = true;
  ender_();
}

}  // namespace talewisp::app
