#pragma once
// The rooms a game gives out while it is played: a `room` in a function body or in a section
// names a room the load never made, and the `+text` and `+func` that follow it describe it.
#include <vector>

#include "world/world.h"

namespace talewisp::workbench {

// The rooms that the bodies and sections of `w` make, in the order read: every body of the
// load's functions and of the rooms made, and every section, each read once; each definition
// read is taken to run once, in that order, as long as the room table has a slot for it.
// Each room holds its Id, its text and the functions described for it there.
std::vector<Room> RoomsMadeWhilePlaying(const World& w);

// `w` with those rooms after its own, as a reader of the whole game sees its rooms.
World WithRoomsMadeWhilePlaying(const World& w);

}  // namespace talewisp::workbench
