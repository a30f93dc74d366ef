#pragma once
// Where the launcher's file dialog finds the games that came with the program.
#include <QString>

namespace talewisp::app {

// The installed games beside a program in `programFolder` (PREFIX/share/talewisp/games); for
// a program that runs from its build tree `buildTree`, the games of its source tree
// `sourceGames`, since nothing is installed there. Empty when neither is there.
QString BundledGamesFolder(const QString& programFolder, const QString& buildTree,
                           const QString& sourceGames);

}  // namespace talewisp::app
