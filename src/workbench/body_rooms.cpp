/*
 * Finds the rooms that function bodies and label sections can define during play, by reading their
 * statements instead of running them. The walk hands each statement to RoomMaker together with the
 * definition state before it: a Room statement starts a room, and the text, title and function
 * statements that follow fill it while it is open. The bodies of rooms found this way are walked
 * in turn, and the result can be appended to a copy of the world.
 */
#include "workbench/body_rooms.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "game/output.h"
#include "script/definition_walk.h"
#include "script/language_rules.h"
#include "script/operands.h"
#include "workbench/script_reading.h"

namespace talewisp::workbench {
namespace {

// Follows the definition statements of what it walks, one set of tables for all of it.
class RoomMaker : public DefinitionVisitor {
 public:
  explicit RoomMaker(const World& w) : w_(w) {
    tables_.knowledge = DefinitionTables::Knowledge::Assumed;
    tables_.roomCount = std::min<int>(w.RoomCount, kMaxSlot);
    tables_.itemCount = std::min<int>(w.ItemCount, kMaxSlot);
    // Ids of the loaded rooms count as taken, so a body that names one makes no second room.
    for (int r = 1; r <= tables_.roomCount; ++r) tables_.rooms.insert(w.Rooms[r].Id);
  }

  void WalkBody(std::u16string_view body) {
    const auto parsed = ParseBody(body);
    // Each body starts with no definition open, while tables_ carries over from one walk to the
    // next.
    DefinitionState at;
    WalkDefinitions(parsed->list, -1, false, at, tables_, *this);
  }
  void WalkSection(int labelSlot) {
    DefinitionState at;
    WalkDefinitionLines(w_.Lines, labelSlot + 1, at, tables_, *this);
  }

  void Statement(int, const ParsedStatement& s, const DefinitionState& before, bool) override {
    const std::u16string parameter(s.parameter);
    if (s.code == StatementCode::Room) {
      // A new Id the table has a slot for; the walk then opens it.
      if (!parameter.empty() && !tables_.rooms.contains(parameter) &&
          TableHasRoom(tables_.roomCount, Table::Rooms)) {
        // The index is taken before the room is added: with two rooms made, the third gets 2. An
        // index stays good when the vector grows and moves its rooms.
        made_.emplace(parameter, rooms_.size());
        rooms_.emplace_back();
        rooms_.back().Id = parameter;
      }
      return;
    }
    if (before.mode != DefinitionState::Mode::Room || before.index != DefinitionState::Index::Room)
      return;
    const auto found = made_.find(before.room);
    // A room of the loaded world is not in made_, so statements that extend it are passed over.
    if (found == made_.end()) return;
    Room& room = rooms_[found->second];
    if (s.code == StatementCode::PlusText) room.Text = AtSignsAsLineBreaks(s.parameter);
    if (s.code == StatementCode::PlusTitle) room.Title = parameter;
    if (s.code == StatementCode::PlusFunc) AddFunction(room, s.parameter);
  }

  std::vector<Room>& Rooms() { return rooms_; }

 private:
  static void AddFunction(Room& room, std::u16string_view parameter) {
    const std::optional<CommaOperands> namesAndBody = SplitAtFirstComma(parameter);
    if (!namesAndBody || !TableHasRoom(room.FuncCount, Table::OwnerFunctions)) return;
    // Raised before use, so functions are numbered from 1, as the loop in RoomsMadeWhilePlaying
    // reads them.
    const int f = ++room.FuncCount;
    const FunctionNames cut = CutFunctionNames(namesAndBody->before);
    for (int k = 0; k < cut.kept; ++k) room.FuncNames[f][k] = cut.slots[k];
    room.FuncBodies[f] = namesAndBody->after;
  }

  const World& w_;
  DefinitionTables tables_;
  std::vector<Room> rooms_;
  std::unordered_map<std::u16string, std::size_t> made_;
};

}  // namespace

std::vector<Room> RoomsMadeWhilePlaying(const World& w) {
  RoomMaker maker(w);
  for (const FunctionInfo& f : FunctionsOf(w)) maker.WalkBody(f.body);
  for (const Label& label : LabelsOf(w)) maker.WalkSection(label.slot);
  // The functions of the rooms made may make more; each room's bodies are read once.
  for (std::size_t r = 0; r < maker.Rooms().size(); ++r) {
    const int count = maker.Rooms()[r].FuncCount;
    for (int f = 1; f <= count; ++f) {
      const std::u16string body = maker.Rooms()[r].FuncBodies[f];  // the walk may grow Rooms()
      maker.WalkBody(body);
    }
  }
  // Rooms() returns a reference, so without the move the whole list would be copied.
  return std::move(maker.Rooms());
}

World WithRoomsMadeWhilePlaying(const World& w) {
  World whole = w;
  whole.RoomCount = static_cast<std::int16_t>(std::min<int>(w.RoomCount, kMaxSlot));
  for (Room& room : RoomsMadeWhilePlaying(w)) {
    // Rooms that no longer fit the table are left out.
    if (whole.RoomCount >= kMaxSlot) break;
    // With a RoomCount of 12 the first made room goes to slot 13, and the count follows.
    whole.Rooms[++whole.RoomCount] = std::move(room);
  }
  return whole;
}

}  // namespace talewisp::workbench
