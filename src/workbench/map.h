#pragma once
// The map of a game: its rooms and the ways between them as a Graphviz graph (DOT).
#include <string>

#include "world/world.h"

namespace talewisp::workbench {

// Drawn from the world as loading left it (`w`, its lines included) and the rooms its bodies
// and sections make while it is played (see body_rooms.h). Rooms are boxes (Id and
// the first words of the description; dark rooms filled); each function that moves the player
// an arrow labelled with all its names (arrows alike share one with all their names). An
// arrow is dashed when it moves only under a condition, when `-func` can take every name of
// it away, when it is a room's exit by movement words alone from a room where the player may
// lie, and always for an item's action: drawn from each room where the item can lie and from
// a node for the item carried, as the kind of the function lets it be used, labelled with the
// item's name. The sections reached by `goto` are notes, items grey at the room they start in.
// Every node has a place (`pos`, in points, for `neato -n`): the rooms laid out as the compass
// reads their ways, north up, the room the game starts in at (0, 0). In UTF-8. `tooDeep`, when
// given, tells whether an `if` nested deeper than the game runs was left unwalked.
std::string MapDot(const World& w, bool* tooDeep = nullptr);

}  // namespace talewisp::workbench
