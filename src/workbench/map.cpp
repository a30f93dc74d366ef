#include "workbench/map.h"

#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "game/command_words.h"
#include "text/utf8.h"
#include "workbench/script_reading.h"

namespace talewisp::workbench {
namespace {

constexpr std::size_t kDescriptionWords = 6;

// A DOT string: quoted, with its quotes and backslashes escaped and line breaks as \n.
std::string Quoted(std::u16string_view text) {
  std::string out = "\"";
  for (const char c : Utf16ToUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\r') continue;
    if (c == '\n')
      out += "\\n";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      out += '?';  // a control character of the script's text: Graphviz takes none
    else
      out += c;
  }
  return out + "\"";
}

std::u16string FirstWords(std::u16string_view text, std::size_t count) {
  std::u16string out;
  std::size_t words = 0;
  for (const char16_t c : text) {
    const bool blank = c == u' ' || c == u'\r' || c == u'\n';
    if (blank) {
      if (!out.empty() && out.back() != u' ' && ++words == count) return out + u"…";
      if (!out.empty() && out.back() != u' ') out += u' ';
    } else {
      out += c;
    }
  }
  return out;
}

bool IsMovementName(std::u16string_view name) { return IsMovementWord(name); }

class MapWriter {
 public:
  explicit MapWriter(const World& w) : w_(w) {
    for (const FunctionInfo& f : FunctionsOf(w)) {
      Walk walk;
      WalkBody(f.body, walk);
      removed_.insert(walk.removedRoomFunctions.begin(), walk.removedRoomFunctions.end());
      walks_.push_back({f, std::move(walk)});
    }
    for (const Label& label : LabelsOf(w)) {
      Walk walk;
      WalkSection(w, label.slot, walk);
      removed_.insert(walk.removedRoomFunctions.begin(), walk.removedRoomFunctions.end());
      sections_[label.slot + 1] = {label, std::move(walk)};
    }
  }

  std::string Write() {
    out_ << "digraph map {\n"
         << "  node [shape=box, style=rounded, fontname=\"DejaVu Sans\"];\n"
         << "  edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
    for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) WriteRoom(r);
    WriteItems();
    if (w_.CurRoom >= 1 && w_.CurRoom <= w_.RoomCount)
      out_ << "  start [shape=point, label=\"\"];\n  start -> r" << w_.CurRoom << ";\n";
    for (const auto& [f, walk] : walks_) WriteFunctionWays(f, walk);
    for (std::size_t k = 0; k < scenes_.size(); ++k) WriteScene(scenes_[k]);  // grows as it goes
    out_ << "}\n";
    return out_.str();
  }

 private:
  void WriteRoom(int r) {
    const Room& room = w_.Rooms[r];
    std::u16string label = room.Id;
    const std::u16string words = FirstWords(room.Text, kDescriptionWords);
    if (!words.empty()) label += u"\n" + words;
    out_ << "  r" << r << " [label=" << Quoted(label);
    if (room.Dark == kTrue) out_ << ", style=\"rounded,filled\", fillcolor=gray30, fontcolor=white";
    out_ << "];\n";
  }

  void WriteItems() {
    for (int i = 1; i <= w_.ItemCount && i <= kMaxSlot; ++i) {
      for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) {
        if (w_.Rooms[r].ItemHere[i] != kTrue) continue;
        out_ << "  i" << i << "_" << r << " [label=" << Quoted(w_.Items[i].Id)
             << ", shape=box, style=\"rounded,dotted\", fontcolor=gray40, fontsize=10];\n"
             << "  r" << r << " -> i" << i << "_" << r
             << " [arrowhead=none, style=dotted, color=gray60];\n";
      }
    }
  }

  // The room node a move leads to, or a node of its own for a room no definition gives.
  std::string RoomNode(const std::u16string& id) {
    int found = 0;
    for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r)
      if (w_.Rooms[r].Id == id) found = r;
    if (found != 0) return "r" + std::to_string(found);
    const std::string node = "missing" + std::to_string(missing_.size() + 1);
    if (missing_.emplace(id, node).second)
      out_ << "  " << node << " [label=" << Quoted(id + u"\n(нет такой комнаты)")
           << ", color=red, fontcolor=red];\n";
    return missing_.at(id);
  }

  std::string SceneNode(const std::u16string& label) {
    const int target = LabelTarget(w_, label);
    if (target < 0) return {};
    if (scenesReached_.insert(target).second) scenes_.push_back(target);
    return "s" + std::to_string(target);
  }

  void WriteEdge(const std::string& from, const Move& move, const std::u16string& label,
                 bool removable) {
    const std::string to =
        move.kind == Move::Kind::Room ? RoomNode(move.target) : SceneNode(move.target);
    if (to.empty() || to == from) return;  // a function that leaves the player where he is
    out_ << "  " << from << " -> " << to << " [label=" << Quoted(label);
    if (move.conditional || removable) out_ << ", style=dashed";
    out_ << "];\n";
  }

  // The moves of the bodies that `run` reaches from room `r`: the room's function by one of its
  // first three names, the last such slot winning, as the engine finds it; and what those run
  // in turn, each body once.
  void AddRunMoves(int r, const std::vector<RunCall>& runs, bool conditional, std::set<int>& seen,
                   std::vector<Move>& moves) const {
    const Room& room = w_.Rooms[r];
    for (const RunCall& call : runs) {
      int slot = -1;
      for (int f = 0; f <= kMaxFuncSlot; ++f)
        for (int n = 0; n <= 2; ++n)
          if (room.FuncNames[f][n] == call.name) slot = f;
      if (slot < 0 || !seen.insert(slot).second) continue;
      Walk walk;
      WalkBody(room.FuncTargets[slot], walk);
      const bool inner = conditional || call.conditional;
      for (Move move : walk.moves) {
        move.conditional = move.conditional || inner;
        moves.push_back(std::move(move));
      }
      AddRunMoves(r, walk.runs, inner, seen, moves);
    }
  }

  std::vector<Move> MovesFrom(int r, const Walk& walk, bool withOwn) const {
    std::vector<Move> moves;
    if (withOwn) moves = walk.moves;
    std::set<int> seen;
    AddRunMoves(r, walk.runs, false, seen, moves);
    return moves;
  }

  // The ways a function opens, from where it can be used: a room's from the room, an item's
  // from the rooms it starts in, a global one from everywhere. A way that `run` opens is
  // drawn from each room whose function it runs.
  void WriteFunctionWays(const FunctionInfo& f, const Walk& walk) {
    if (walk.moves.empty() && walk.runs.empty()) return;
    std::vector<int> from;
    if (f.owner == FunctionInfo::Owner::Room) {
      for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r)
        if (w_.Rooms[r].Id == f.ownerId) from.push_back(r);
    } else if (f.owner == FunctionInfo::Owner::Item) {
      for (int i = 1; i <= w_.ItemCount && i <= kMaxSlot; ++i) {
        if (w_.Items[i].Id != f.ownerId) continue;
        for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r)
          if (w_.Rooms[r].ItemHere[i] == kTrue) from.push_back(r);
      }
    } else {
      for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) from.push_back(r);
      if (!walk.moves.empty() && !everywhere_) {
        out_ << "  everywhere [label=\"откуда угодно\", shape=plaintext];\n";
        everywhere_ = true;
      }
    }
    const bool global = f.owner == FunctionInfo::Owner::Global;
    // A movement word labels the way by itself; any other function by its first name.
    std::u16string label;
    bool removable = false;
    for (const auto& name : f.names) {
      if (removed_.contains(name) && f.owner == FunctionInfo::Owner::Room) removable = true;
      if (!IsMovementName(name)) continue;
      if (!label.empty()) label += u", ";
      label += name;
    }
    if (label.empty()) label = f.names.front();
    if (global)
      for (const Move& move : walk.moves) WriteEdge("everywhere", move, label, removable);
    for (const int r : from)
      for (const Move& move : MovesFrom(r, walk, !global))
        WriteEdge("r" + std::to_string(r), move, label, removable);
  }

  void WriteScene(int target) {
    const auto found = sections_.find(target);
    if (found == sections_.end()) return;
    const auto& [label, walk] = found->second;
    const std::string node = "s" + std::to_string(target);
    out_ << "  " << node << " [label=" << Quoted(label.name + u":") << ", shape=note";
    if (walk.dies) out_ << ", peripheries=2";
    out_ << "];\n";
    for (const Move& move : walk.moves) WriteEdge(node, move, u"", false);
  }

  const World& w_;
  std::ostringstream out_;
  std::vector<std::pair<FunctionInfo, Walk>> walks_;
  std::map<int, std::pair<Label, Walk>> sections_;  // by the slot after the label line
  std::set<std::u16string> removed_;
  std::map<std::u16string, std::string> missing_;
  std::set<int> scenesReached_;
  std::vector<int> scenes_;  // in the order first reached
  bool everywhere_ = false;
};

}  // namespace

std::string MapDot(const World& w) { return MapWriter(w).Write(); }

}  // namespace talewisp::workbench
