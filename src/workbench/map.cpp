#include "workbench/map.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/compass_layout.h"
#include "game/command_words.h"
#include "script/language_rules.h"
#include "script/operands.h"
#include "text/case_fold.h"
#include "text/utf8.h"
#include "workbench/body_rooms.h"
#include "workbench/script_reading.h"

namespace talewisp::workbench {
namespace {

constexpr std::size_t kDescriptionWords = 6;
// An edge shows every name up to this many; past it the first few and how many more.
constexpr std::size_t kNamesShown = 8;
constexpr std::size_t kNamesBeforeCount = 6;
// One step of the compass layout, in points: at least this wide, wider where a room's label
// needs it (a character of the label's font takes some 8 points), and high enough for a room
// with a few items below it.
constexpr int kMinCellWidth = 260;
constexpr int kPointsPerCharacter = 8;
constexpr int kCellGap = 90;
constexpr int kCellHeight = 180;
// An item's box below its room, one under the other.
constexpr int kItemStep = 36;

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

// One arrow of the map; arrows alike in ends, look and group share one, with all their names.
struct Edge {
  std::string from, to;
  bool dashed = false;
  std::u16string group;  // an item's name before its actions' names; empty for a room's ways
  std::vector<std::u16string> names;
};

std::u16string EdgeLabel(const Edge& edge) {
  std::u16string label = edge.group.empty() ? u"" : edge.group + u": ";
  const std::size_t shown = edge.names.size() > kNamesShown ? kNamesBeforeCount : edge.names.size();
  for (std::size_t k = 0; k < shown; ++k) {
    if (k > 0) label += u", ";
    label += edge.names[k];
  }
  if (shown < edge.names.size())
    label += u" и ещё " + Utf8ToUtf16(std::to_string(edge.names.size() - shown));
  return label;
}

class MapWriter {
 public:
  explicit MapWriter(const World& w) : w_(w), labelSlots_(LabelTableOf(w.Lines)) {
    for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) {
      roomSlots_[w_.Rooms[r].Id] = r;  // the last room of an Id, as `setroom` finds it
      if (w_.Rooms[r].Lie == kTrue) lying_.insert(r);
    }
    for (const FunctionInfo& f : FunctionsOf(w)) {
      Walk walk;
      WalkBody(w, f.body, walk);
      Learn(walk);
      walks_.push_back({f, std::move(walk)});
    }
    for (const Label& label : LabelsOf(w)) {
      Walk walk;
      WalkSection(w, label.slot, walk);
      Learn(walk);
      sections_[label.slot + 1] = {label, std::move(walk)};
    }
    PlaceItems();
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
    for (std::size_t k = 0; k < sectionOrder_.size(); ++k)
      WriteSection(sectionOrder_[k]);  // grows as it goes
    for (const Edge& edge : edges_)
      out_ << "  " << edge.from << " -> " << edge.to << " [label=" << Quoted(EdgeLabel(edge))
           << (edge.dashed ? ", style=dashed" : "") << "];\n";
    WritePositions();
    out_ << "}\n";
    return out_.str();
  }

  bool TooDeep() const { return tooDeep_; }

 private:
  // The room of a room node ("r12"), or 0 for another node.
  static int RoomOfNode(const std::string& node) {
    if (node.size() < 2 || node[0] != 'r') return 0;
    int room = 0;
    for (std::size_t k = 1; k < node.size(); ++k) {
      if (node[k] < '0' || node[k] > '9') return 0;
      room = room * 10 + (node[k] - '0');
    }
    return room;
  }

  // Every node's place, for Graphviz's `neato -n`: the rooms as the compass layout puts them
  // from the room the game starts in (north up), each item below its room, and the other nodes
  // (sections, missing rooms, items carried) in a column east of the rooms.
  void WritePositions() {
    const int rooms = std::min<int>(w_.RoomCount, kMaxSlot);
    std::vector<CompassWay> ways;
    for (const Edge& edge : edges_) {
      const int from = RoomOfNode(edge.from), to = RoomOfNode(edge.to);
      if (from > 0 && to > 0 && edge.group.empty() && !edge.names.empty())
        ways.push_back({from - 1, to - 1, edge.names.front()});
    }
    const int first = w_.CurRoom >= 1 && w_.CurRoom <= rooms ? w_.CurRoom - 1 : 0;
    const std::vector<CompassPlace> places = LayOutCompass(rooms, first, ways);
    int east = 0, north = 0;
    for (const CompassPlace& place : places) {
      east = std::max(east, place.x);
      north = std::max(north, place.y);
    }
    std::size_t widest = 0;
    for (int r = 1; r <= rooms; ++r) {
      widest = std::max(widest, w_.Rooms[r].Id.size());
      widest = std::max(widest, FirstWords(w_.Rooms[r].Text, kDescriptionWords).size());
    }
    const int cellWidth = std::max(
        kMinCellWidth,
        static_cast<int>(std::min<std::size_t>(widest, 200)) * kPointsPerCharacter + kCellGap);
    const auto pos = [this](const std::string& node, int x, int y) {
      out_ << "  " << node << " [pos=\"" << x << "," << y << "!\"];\n";
    };
    for (int r = 1; r <= rooms; ++r) {
      const CompassPlace& place = places[static_cast<std::size_t>(r - 1)];
      pos("r" + std::to_string(r), place.x * cellWidth, place.y * kCellHeight);
      int below = 0;
      for (int i = 1; i <= w_.ItemCount && i <= kMaxSlot; ++i)
        if (w_.Rooms[r].ItemHere[i] == kTrue)
          pos("i" + std::to_string(i) + "_" + std::to_string(r), place.x * cellWidth,
              place.y * kCellHeight - kCellHeight / 4 - kItemStep * below++);
    }
    if (w_.CurRoom >= 1 && w_.CurRoom <= rooms) {
      const CompassPlace& start = places[static_cast<std::size_t>(w_.CurRoom - 1)];
      pos("start", start.x * cellWidth, start.y * kCellHeight + kCellHeight / 3);
    }
    int row = 0;
    const auto aside = [&](const std::string& node) {
      pos(node, (east + 1) * cellWidth, north * kCellHeight - row++ * (kCellHeight / 2));
    };
    if (everywhere_) aside("everywhere");
    for (const int item : carriedNodes_) aside("carried" + std::to_string(item));
    for (const auto& [id, node] : missing_) aside(node);
    for (const int target : sectionOrder_)
      if (sections_.contains(target)) aside("s" + std::to_string(target));
  }

  // What a walk tells of the whole game: names `-func` takes, rooms that lay the player down,
  // where items go.
  void Learn(const Walk& walk) {
    removed_.insert(walk.removedRoomFunctions.begin(), walk.removedRoomFunctions.end());
    for (const std::u16string& room : walk.lyingRooms) {
      if (room.empty()) {
        for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) lying_.insert(r);
      } else if (const auto found = roomSlots_.find(room); found != roomSlots_.end()) {
        lying_.insert(found->second);
      }
    }
    placed_.insert(placed_.end(), walk.placedItems.begin(), walk.placedItems.end());
    carried_.insert(walk.carriedItems.begin(), walk.carriedItems.end());
    picked_.insert(walk.pickedItems.begin(), walk.pickedItems.end());
    tooDeep_ = tooDeep_ || walk.tooDeep;
  }

  // The rooms each item can lie in and whether it can be carried: where loading left it, and
  // wherever a statement of a body or a section can put it.
  void PlaceItems() {
    for (int i = 1; i <= w_.ItemCount && i <= kMaxSlot; ++i) {
      ItemPlaces& places = items_[i];
      for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r)
        if (w_.Rooms[r].ItemHere[i] == kTrue) places.rooms.insert(r);
      places.carried = w_.Inventory[i] == kTrue || carried_.contains(w_.Items[i].Id);
    }
    for (const Walk::Placed& p : placed_) {
      int slot = 0;  // `+item` puts the last item of the Id
      for (int i = 1; i <= w_.ItemCount && i <= kMaxSlot; ++i)
        if (w_.Items[i].Id == p.item) slot = i;
      if (slot == 0) continue;
      if (p.room.empty()) {
        for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) items_[slot].rooms.insert(r);
      } else if (const auto found = roomSlots_.find(p.room); found != roomSlots_.end()) {
        items_[slot].rooms.insert(found->second);
      }
    }
    // `pickup` takes an item only from the room the player is in.
    for (auto& [i, places] : items_)
      if (!places.rooms.empty() && picked_.contains(ToLower(w_.Items[i].Id))) places.carried = true;
  }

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
    if (const auto found = roomSlots_.find(id); found != roomSlots_.end())
      return "r" + std::to_string(found->second);
    const std::string node = "missing" + std::to_string(missing_.size() + 1);
    if (missing_.emplace(id, node).second)
      out_ << "  " << node << " [label=" << Quoted(id + u"\n(нет такой комнаты)")
           << ", color=red, fontcolor=red];\n";
    return missing_.at(id);
  }

  std::string SectionNode(const std::u16string& label) {
    const auto slot = LabelSlot(labelSlots_, label);
    if (!slot) return {};
    const int target = *slot + 1;  // sections are kept by the slot after their label line
    if (sectionsReached_.insert(target).second) sectionOrder_.push_back(target);
    return "s" + std::to_string(target);
  }

  void AddEdge(const std::string& from, const Move& move, const std::vector<std::u16string>& names,
               const std::u16string& group, bool dashed) {
    const std::string to =
        move.kind == Move::Kind::Room ? RoomNode(move.target) : SectionNode(move.target);
    if (to.empty() || to == from) return;  // a function that leaves the player where he is
    Edge key{from, to, dashed || move.conditional, group, {}};
    const auto [found, added] = edgeIndex_.try_emplace(
        Utf8ToUtf16(key.from + "\n" + key.to + "\n" + (key.dashed ? "-" : "+")) + u"\n" + group,
        edges_.size());
    if (added) edges_.push_back(std::move(key));
    Edge& edge = edges_[found->second];
    for (const std::u16string& name : names)
      if (std::find(edge.names.begin(), edge.names.end(), name) == edge.names.end())
        edge.names.push_back(name);
  }

  // The moves of the bodies that `run` reaches from room `r`: the room's function by one of its
  // first three names, the last such slot winning, as the engine finds it; and what those run
  // in turn, each body once.
  void AddRunMoves(int r, const std::vector<RunCall>& runs, bool conditional, std::set<int>& seen,
                   std::vector<Move>& moves) const {
    const Room& room = w_.Rooms[r];
    for (const RunCall& call : runs) {
      const int slot = RunTargetSlot(room, call.name);
      if (slot < 0 || !seen.insert(slot).second) continue;
      Walk walk;
      WalkBody(w_, room.FuncBodies[slot], walk);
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

  // The node for an item carried: its actions can be used wherever the player takes it.
  std::string CarriedNode(int item) {
    const std::string node = "carried" + std::to_string(item);
    if (carriedNodes_.insert(item).second)
      out_ << "  " << node << " [label=" << Quoted(u"с собой: " + w_.Items[item].Name)
           << ", shape=plaintext];\n";
    return node;
  }

  // The ways a function opens, from where it can be used: a room's from the room, an item's
  // as the item's action from the rooms where it can lie (unless it must be carried) and from
  // the item carried (unless it must lie here), a global one from everywhere. A way that `run`
  // opens is drawn from each room whose function it runs.
  // Of a room's or an item's functions that share a name, the one described last answers it
  // (an item's, where it answers at least wherever the earlier one would). A name some -func
  // takes away is left on the map: what answers it then depends on the play.
  bool AnsweredLater(const FunctionInfo& f, const std::u16string& name) const {
    if (removed_.contains(name)) return false;
    const bool item = f.owner == FunctionInfo::Owner::Item;
    const FuncNameTable& table =
        item ? w_.Items[f.key.ownerSlot].FuncNames : w_.Rooms[f.key.ownerSlot].FuncNames;
    for (int j = f.key.slot + 1; j <= kMaxFuncSlot; ++j) {
      if (item) {
        const FuncKind later = w_.Items[f.key.ownerSlot].FuncType[j];
        if (later != FuncKind::Plain && later != w_.Items[f.key.ownerSlot].FuncType[f.key.slot])
          continue;
      }
      for (const std::u16string& other : table[j])
        if (other == name) return true;
    }
    return false;
  }

  void WriteFunctionWays(const FunctionInfo& f, const Walk& walk) {
    if (walk.moves.empty() && walk.runs.empty()) return;
    std::vector<std::u16string> names;
    bool movementOnly = true;  // reached by movement words alone, which lying down refuses
    bool removable = f.owner == FunctionInfo::Owner::Room;
    for (const auto& name : f.names) {
      if (!IsMovementWord(name)) movementOnly = false;
      if (!removed_.contains(name)) removable = false;
    }
    if (f.owner == FunctionInfo::Owner::Room) {
      for (const auto& name : f.names)
        if (!AnsweredLater(f, name)) names.push_back(name);
      if (names.empty()) return;
      for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r) {
        if (w_.Rooms[r].Id != f.ownerId) continue;
        const bool dashed = removable || (movementOnly && lying_.contains(r));
        for (const Move& move : MovesFrom(r, walk, true))
          AddEdge("r" + std::to_string(r), move, names, u"", dashed);
      }
    } else if (f.owner == FunctionInfo::Owner::Item) {
      const int i = f.key.ownerSlot;
      const FuncKind kind = w_.Items[i].FuncType[f.key.slot];
      for (const auto& name : f.names)
        if (!AnsweredLater(f, name)) names.push_back(ExpandItemName(name, w_.Items[i].Name));
      if (names.empty()) return;
      const ItemPlaces& places = items_[i];
      if (kind != FuncKind::Carried)
        for (const int r : places.rooms)
          for (const Move& move : MovesFrom(r, walk, true))
            AddEdge("r" + std::to_string(r), move, names, w_.Items[i].Name, true);
      if (kind != FuncKind::Here && places.carried) {
        const std::string from = CarriedNode(i);
        for (const Move& move : walk.moves) AddEdge(from, move, names, w_.Items[i].Name, true);
        // Carried, it can `run` the function of whatever room the player is in.
        for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r)
          for (const Move& move : MovesFrom(r, walk, false))
            AddEdge("r" + std::to_string(r), move, names, w_.Items[i].Name, true);
      }
    } else {
      names = f.names;
      if (!walk.moves.empty() && !everywhere_) {
        out_ << "  everywhere [label=\"откуда угодно\", shape=plaintext];\n";
        everywhere_ = true;
      }
      for (const Move& move : walk.moves) AddEdge("everywhere", move, names, u"", false);
      for (int r = 1; r <= w_.RoomCount && r <= kMaxSlot; ++r)
        for (const Move& move : MovesFrom(r, walk, false))
          AddEdge("r" + std::to_string(r), move, names, u"", false);
    }
  }

  void WriteSection(int target) {
    const auto found = sections_.find(target);
    if (found == sections_.end()) return;
    const auto& [label, walk] = found->second;
    const std::string node = "s" + std::to_string(target);
    out_ << "  " << node << " [label=" << Quoted(label.name + u":") << ", shape=note";
    if (walk.dies) out_ << ", peripheries=2";
    out_ << "];\n";
    for (const Move& move : walk.moves) AddEdge(node, move, {}, u"", false);
  }

  struct ItemPlaces {
    std::set<int> rooms;
    bool carried = false;
  };

  const World& w_;
  std::ostringstream out_;
  std::vector<std::pair<FunctionInfo, Walk>> walks_;
  std::map<int, std::pair<Label, Walk>> sections_;  // by the slot after the label line
  LabelTable labelSlots_;
  std::unordered_map<std::u16string, int> roomSlots_;
  std::set<std::u16string> removed_;
  std::set<int> lying_;  // rooms where the player may lie, so that no movement word works
  std::vector<Walk::Placed> placed_;
  std::set<std::u16string> carried_, picked_;
  std::map<int, ItemPlaces> items_;
  std::set<int> carriedNodes_;
  std::map<std::u16string, std::string> missing_;
  std::set<int> sectionsReached_;
  std::vector<int> sectionOrder_;  // in the order first reached
  std::vector<Edge> edges_;        // in the order first drawn
  std::unordered_map<std::u16string, std::size_t> edgeIndex_;
  bool everywhere_ = false;
  bool tooDeep_ = false;
};

}  // namespace

std::string MapDot(const World& w, bool* tooDeep) {
  const World whole = WithRoomsMadeWhilePlaying(w);
  MapWriter writer(whole);
  std::string dot = writer.Write();
  if (tooDeep != nullptr) *tooDeep = writer.TooDeep();
  return dot;
}

}  // namespace talewisp::workbench
