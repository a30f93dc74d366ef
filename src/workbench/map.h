#pragma once
// The map of a game: its rooms and the ways between them as a Graphviz graph (DOT).
#include <string>

#include "world/world.h"

namespace talewisp::workbench {

// Drawn from the world as loading left it (`w`, its lines included). Rooms are boxes (Id and
// the first words of the description; dark rooms filled), each room function that moves the
// player an arrow labelled with its name (dashed when it moves only under a condition or
// `-func` can take it away), the sections reached by `goto` notes, items grey at the room
// they start in. In UTF-8.
std::string MapDot(const World& w);

}  // namespace talewisp::workbench
