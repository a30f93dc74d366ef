#include "workbench/explorer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <span>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "console/matching.h"
#include "game/command_words.h"
#include "script/parsed_script.h"
#include "text/case_fold.h"
#include "text/numbers.h"
#include "workbench/backtracking_game.h"
#include "workbench/run_record.h"
#include "workbench/script_reading.h"
#include "workbench/state_graph.h"

namespace talewisp::workbench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kNone = StateGraph::kNone;

// Each thread plays in a game of its own: more than this only costs memory.
constexpr int kMaxThreads = 64;
// States a thread takes at a time, and at most this many of them a thread in one batch.
constexpr std::size_t kChunkStates = 16;
constexpr std::size_t kChunksPerThread = 16;

// A state's marks: a command from it ends the game; one wins it.
constexpr std::uint8_t kEnds = 1;
constexpr std::uint8_t kWins = 2;

// Every line worth typing in `w`: each movement word, looking at each item at hand, and each
// line that reaches a function.
std::vector<std::u16string> CommandsToTry(const World& w) {
  // The list must come out the same, in the same order, each time it is built for one state:
  // Player::Expand cuts it by position, and different threads may build it for different parts.
  std::vector<std::u16string> commands(kMovementWords.begin(), kMovementWords.end());
  const Room& room = w.Rooms[w.CurRoom];
  for (int i = 1; i <= kMaxSlot; ++i)
    if (!w.Items[i].Name.empty() && (room.ItemHere[i] == kTrue || w.Inventory[i] == kTrue))
      commands.push_back(w.LookWord + u" " + w.Items[i].Name);
  for (std::u16string& line : FunctionLines(w)) commands.push_back(std::move(line));
  std::unordered_set<std::u16string> seen;
  // Movement words, looks and function lines may coincide; a line stays only where it is first
  // met, so it is not played twice from one state.
  std::erase_if(commands, [&](const std::u16string& c) { return !seen.insert(c).second; });
  return commands;
}

// The 64 bits of a state's hash the graph keys it by.
std::uint64_t KeyOf(const WorldHash& h) { return h.high ^ (h.low * 0x9e3779b97f4a7c15ULL); }

// "rem проверка: победа" (among other words of a mark): the ending below it wins.
bool MarksWin(std::u16string_view line) {
  if (ToLower(StatementKeyword(line)) != u"rem") return false;
  std::u16string rest = ToLower(StatementParameter(line));
  const std::size_t at = rest.find(u"проверка:");
  if (at == std::u16string::npos || rest.find_first_not_of(u' ') != at) return false;
  rest.erase(0, at + 9);
  for (char16_t& c : rest)
    if (c == u',') c = u' ';
  std::size_t from = 0;
  while ((from = rest.find(u"победа", from)) != std::u16string::npos) {
    const bool starts = from == 0 || rest[from - 1] == u' ';
    const bool ends = from + 6 == rest.size() || rest[from + 6] == u' ';
    if (starts && ends) return true;
    from += 6;
  }
  return false;
}

// Where the game ends: what the observer saw when the command ended it.
struct EndingKey {
  bool quit = false;
  int line = -1;   // 0-based slot of the die (or of what ran last); -1 when none
  int label = -1;  // in LabelsOf
  std::u16string text;
  friend auto operator<=>(const EndingKey&, const EndingKey&) = default;
};

// Counts what runs and follows where the script is: the line or the function body that
// started last, and the section reached by a label during the command.
class Watch final : public RunObserver {
 public:
  Watch(const std::vector<FunctionInfo>& functions, const std::vector<Label>& labels,
        std::size_t lines)
      : labelAfter_(lines + 1, -1) {
    for (const FunctionInfo& f : functions) definitions_[f.key] = f.line;
    for (std::size_t k = 0; k < labels.size(); ++k)
      labelAfter_[static_cast<std::size_t>(labels[k].slot) + 1] = static_cast<int>(k);
  }
  void LineStarted(int slot) override {
    record.LineStarted(slot);
    line_ = slot;
    if (slot >= 0 && static_cast<std::size_t>(slot) < labelAfter_.size() &&
        labelAfter_[static_cast<std::size_t>(slot)] >= 0)
      label_ = labelAfter_[static_cast<std::size_t>(slot)];
  }
  void BodyStarted(const World& w, const FunctionPlace& place, std::u16string_view body) override {
    record.BodyStarted(w, place, body);
    using Level = FunctionPlace::Level;
    if (place.level == Level::None) return;
    const FunctionKey key{place.level == Level::Global ? FunctionKey::Owner::Global
                          : place.level == Level::Room ? FunctionKey::Owner::Room
                                                       : FunctionKey::Owner::Item,
                          place.level == Level::Global ? 0 : place.owner, place.function};
    const auto found = definitions_.find(key);
    if (found != definitions_.end() && found->second >= 0) line_ = found->second;
  }
  void Died(const World&) override {
    died_ = true;
    diedLine_ = line_;
    diedLabel_ = label_;
  }
  void Begin() {
    line_ = -1;
    label_ = -1;
    died_ = false;
  }
  EndingKey Ending(bool quit, std::u16string text) const {
    if (!quit && died_) return {false, diedLine_, diedLabel_, std::move(text)};
    return {quit, line_, label_, std::move(text)};
  }

  RunRecord record;

 private:
  std::map<FunctionKey, int> definitions_;
  std::vector<int> labelAfter_;  // by slot: the label whose section starts there
  int line_ = -1, label_ = -1, diedLine_ = -1, diedLabel_ = -1;
  bool died_ = false;
};

// What the commands from one state (or a part of them) did.
struct Move {
  std::uint32_t target;  // the state it led to, or kNone when the graph did not hold it yet
  std::uint64_t key;
  std::uint32_t command;  // into Part::commands, when target is kNone
};
struct EndSeen {
  std::u16string command;
  EndingKey key;
};
struct BoxSeen {
  std::u16string command;
  std::u16string text;
};
struct Part {
  std::uint32_t state = 0;
  bool played = false;
  long tried = 0;
  std::vector<Move> moves;
  std::vector<std::u16string> commands;
  std::vector<EndSeen> ends;
  std::vector<BoxSeen> boxes;

  // For another state, keeping the room the buffers have.
  void Reset(std::uint32_t to) {
    state = to;
    played = false;
    tried = 0;
    moves.clear();
    commands.clear();
    ends.clear();
    boxes.clear();
  }
};

std::u16string BoxText(const ShownBox& box) {
  return box.title.empty() ? box.text : box.title + u": " + box.text;
}

// What the threads read while they play; nothing of it changes until they are done.
struct Shared {
  const StateGraph& graph;
  const std::vector<std::u16string>& commands;
};

// One thread's game, standing in one state of the tree of first paths at a time.
class Walker {
 public:
  Walker(const std::shared_ptr<const std::string>& script, const std::vector<FunctionInfo>& f,
         const std::vector<Label>& labels, std::size_t lines)
      : watch_(f, labels, lines), game_(script, &watch_) {}

  void Expand(const Shared& shared, Part& part, std::size_t piece, std::size_t pieces) {
    MoveTo(shared, part.state);
    const WorldHash here = game_.Hash();
    const std::vector<std::u16string> all = CommandsToTry(game_.world());
    const std::span<const std::u16string> commands(
        all.begin() + static_cast<std::ptrdiff_t>(all.size() * piece / pieces),
        all.begin() + static_cast<std::ptrdiff_t>(all.size() * (piece + 1) / pieces));
    for (const std::u16string& command : commands) {
      watch_.Begin();
      game_.Play(command);
      ++part.tried;
      const World& w = game_.world();
      ProbeWindow& window = game_.window();
      rooms_[static_cast<std::size_t>(std::clamp<int>(w.CurRoom, 0, kMaxSlot))] = true;
      for (const ShownBox& box : window.boxes) {
        std::u16string text = BoxText(box);
        if (boxesSeen_.insert(text).second) part.boxes.push_back({command, std::move(text)});
      }
      if (window.ended || w.Dead == kTrue) {
        part.ends.push_back({command, watch_.Ending(window.ended, window.LastLine())});
      } else if (const WorldHash after = game_.HashAfter(); !(after == here)) {
        const std::uint64_t key = KeyOf(after);
        const std::uint32_t target = shared.graph.Find(key);
        part.moves.push_back({target, key, static_cast<std::uint32_t>(part.commands.size())});
        if (target == kNone) part.commands.push_back(command);
      }
      game_.Back();
    }
    part.played = true;
  }

  const RunRecord& record() const { return watch_.record; }
  const std::array<bool, kMaxSlot + 1>& rooms() const { return rooms_; }

 private:
  // Up to the state both paths share, then down the first path of `state`.
  void MoveTo(const Shared& shared, std::uint32_t state) {
    chain_.clear();
    for (std::uint32_t n = state; n != 0; n = shared.graph.node(n).parent) chain_.push_back(n);
    std::reverse(chain_.begin(), chain_.end());
    std::size_t common = 0;
    while (common < path_.size() && common < chain_.size() && path_[common] == chain_[common])
      ++common;
    while (path_.size() > common) {
      game_.Up();
      path_.pop_back();
    }
    for (std::size_t k = common; k < chain_.size(); ++k) {
      game_.Play(shared.commands[shared.graph.node(chain_[k]).command]);
      game_.Keep();
      path_.push_back(chain_[k]);
    }
  }

  Watch watch_;
  BacktrackingGame game_;
  std::vector<std::uint32_t> path_;  // the states the game stands below the start, in order
  std::vector<std::uint32_t> chain_;
  std::array<bool, kMaxSlot + 1> rooms_{};
  std::unordered_set<std::u16string> boxesSeen_;
};

class Exploration {
 public:
  Exploration(std::shared_ptr<const std::string> script, const ExploreOptions& options)
      : script_(std::move(script)), options_(options), start_(Clock::now()) {}

  ExploreReport Run() {
    RunRecord loadRecord;
    ToolGame first(script_, &loadRecord);
    world_ = first.world();
    functions_ = FunctionsOf(world_);
    labels_ = LabelsOf(world_);
    if (!ReadWins()) return std::move(report_);
    bound_ = options_.memoryBytes > 0 ? options_.memoryBytes : DefaultMemoryBound();
    report_.memoryBound = bound_;
    for (const ShownBox& box : first.window().boxes) AddBox(BoxText(box), kNone, u"");
    rooms_[static_cast<std::size_t>(std::clamp<int>(first.world().CurRoom, 0, kMaxSlot))] = true;
    if (first.window().ended || first.world().Dead == kTrue) {
      Ending ending;
      ending.kind = first.window().ended ? u"~quit" : u"die";
      ending.states = 1;
      report_.endings.push_back(std::move(ending));
      report_.complete = true;
      return Finish(loadRecord);
    }
    const int threads = ThreadCount();
    // Each thread's game: its world, the copy undo compares with, and the script's lines.
    fixedBytes_ = static_cast<std::size_t>(threads + 1) *
                  (2 * sizeof(World) + 2 * script_->size() + sizeof(Walker));
    if (!graph_.Reserve(1, 0, GraphRoom())) {
      report_.bound = ExploreBound::Memory;
      return Finish(loadRecord);
    }
    graph_.Add(KeyOf(HashWorld(first.world())), kNone, 0);
    commands_.push_back(u"");
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int t = 0; t < threads; ++t)
      walkers.push_back(
          std::make_unique<Walker>(script_, functions_, labels_, world_.Lines.size()));
    Search(walkers);
    RunRecord record = loadRecord;
    for (const auto& walker : walkers) {
      record.Add(walker->record());
      for (std::size_t r = 0; r <= kMaxSlot; ++r)
        if (walker->rooms()[r]) rooms_[r] = true;
    }
    report_.complete = report_.bound == ExploreBound::None;
    if (report_.complete) Judge();
    return Finish(record);
  }

 private:
  // The wins marked in the script and named by --win; false when a name is no label.
  bool ReadWins() {
    winLines_.assign(world_.Lines.size(), false);
    for (std::size_t k = 1; k < world_.Lines.size(); ++k)
      if (MarksWin(world_.Lines[k - 1])) winLines_[k] = report_.winMarked = true;
    winLabels_.assign(labels_.size(), false);
    for (std::size_t k = 0; k < labels_.size(); ++k)
      if (winLines_[static_cast<std::size_t>(labels_[k].slot)]) winLabels_[k] = true;
    for (const std::u16string& name : options_.winLabels) {
      bool found = false;
      for (std::size_t k = 0; k < labels_.size(); ++k) {
        if (ToLower(labels_[k].name) != ToLower(name)) continue;
        winLabels_[k] = found = report_.winMarked = true;
      }
      if (!found) {
        report_.error = u"в игре нет метки «" + name + u"»";
        return false;
      }
    }
    return true;
  }

  bool Wins(const EndingKey& key) const {
    if (key.label >= 0 && winLabels_[static_cast<std::size_t>(key.label)]) return true;
    return key.line >= 0 && static_cast<std::size_t>(key.line) < winLines_.size() &&
           winLines_[static_cast<std::size_t>(key.line)];
  }

  int ThreadCount() const {
    // hardware_concurrency may answer 0 when the number is unknown; one thread is used then.
    const int wanted = options_.threads > 0
                           ? options_.threads
                           : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return std::min(wanted, kMaxThreads);
  }

  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  // The bytes the graph may hold: the bound less the threads' games and the batch in hand.
  std::size_t GraphRoom(std::size_t batchBytes = 0) const {
    const std::size_t taken = fixedBytes_ + batchBytes + TablesBytes();
    return taken >= bound_ ? 0 : bound_ - taken;
  }
  std::size_t TablesBytes() const {
    std::size_t bytes = commands_.capacity() * sizeof(std::u16string);
    for (const std::u16string& c : commands_) bytes += c.capacity() * sizeof(char16_t);
    return bytes + commandIds_.size() * (sizeof(std::u16string) + 2 * sizeof(void*) + 8);
  }
  std::size_t MemoryNow() const { return fixedBytes_ + TablesBytes() + graph_.Bytes(); }

  void Progress(bool force) {
    const std::size_t memory = MemoryNow();
    report_.memoryBytes = std::max(report_.memoryBytes, memory);
    if (!options_.progress) return;
    const double now = Elapsed();
    if (!force && now - lastProgress_ < 0.2) return;
    lastProgress_ = now;
    options_.progress({static_cast<long>(graph_.size()),
                       static_cast<long>(graph_.size() - graph_.Expanded()), report_.commandsTried,
                       now, memory});
  }

  // Plays the states in order, a batch at a time: the threads play, then the batch is taken
  // into the graph in the states' order, so the result does not depend on the threads.
  void Search(std::vector<std::unique_ptr<Walker>>& walkers) {
    const std::size_t threads = walkers.size();
    std::size_t commandsPerState = 32;  // a guess until states have been played
    while (graph_.Expanded() < graph_.size()) {
      const std::size_t from = graph_.Expanded();
      std::size_t states =
          std::min(graph_.size() - from, threads * kChunksPerThread * kChunkStates);
      // The batch's own memory, at the most commands a state has had, must fit too.
      const std::size_t perState = commandsPerState * (sizeof(Move) + 16) + sizeof(Part);
      while (states > 1 &&
             fixedBytes_ + TablesBytes() + graph_.Bytes() + states * perState > bound_)
        states /= 2;
      if (fixedBytes_ + TablesBytes() + graph_.Bytes() + states * perState > bound_) {
        report_.bound = ExploreBound::Memory;
        return;
      }
      // A batch of fewer states than threads shares out the commands of each state too.
      const std::size_t pieces = states < threads ? (threads + states - 1) / states : 1;
      // The batches' buffers are kept from one to the next: after the first few nothing of
      // them is allocated again, on any thread.
      std::vector<Part>& parts = parts_;
      if (parts.size() < states * pieces) parts.resize(states * pieces);
      parts.resize(states * pieces);
      for (std::size_t k = 0; k < parts.size(); ++k)
        parts[k].Reset(static_cast<std::uint32_t>(from + k / pieces));
      Play(walkers, parts, pieces);
      std::size_t batchBytes = 0;
      std::size_t unknown = 0;
      std::size_t moves = 0;
      for (const Part& part : parts) {
        batchBytes += sizeof(Part) + part.moves.capacity() * sizeof(Move) +
                      part.commands.capacity() * sizeof(std::u16string);
        for (const auto& c : part.commands) batchBytes += sizeof(c) + c.capacity() * 2;
        moves += part.moves.size();
        for (const Move& m : part.moves) unknown += m.target == kNone ? 1 : 0;
        commandsPerState =
            std::max(commandsPerState, static_cast<std::size_t>(part.tried) * pieces);
      }
      // Room for every new state the batch may bring, before one is taken in.
      if (!graph_.Reserve(graph_.size() + unknown, graph_.EdgeBytes() + moves * 5,
                          GraphRoom(batchBytes))) {
        report_.bound = ExploreBound::Memory;
        return;
      }
      report_.memoryBytes = std::max(report_.memoryBytes, MemoryNow() + batchBytes);
      if (!Merge(parts, pieces)) return;
      Progress(false);
    }
  }

  void Play(std::vector<std::unique_ptr<Walker>>& walkers, std::vector<Part>& parts,
            std::size_t pieces) {
    const Shared shared{graph_, commands_};
    std::atomic<std::size_t> nextChunk{0};
    const std::size_t chunk = pieces > 1 ? 1 : kChunkStates;
    const auto work = [&](Walker& walker) {
      for (;;) {
        const std::size_t begin = nextChunk.fetch_add(1) * chunk;
        if (begin >= parts.size()) return;
        if (Elapsed() > options_.seconds) return;
        for (std::size_t k = begin; k < std::min(parts.size(), begin + chunk); ++k)
          walker.Expand(shared, parts[k], k % pieces, pieces);
      }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < walkers.size(); ++t) pool.emplace_back(work, std::ref(*walkers[t]));
    work(*walkers[0]);
    for (std::thread& thread : pool) thread.join();
  }

  std::uint32_t CommandId(const std::u16string& command) {
    const auto [it, added] =
        commandIds_.emplace(command, static_cast<std::uint32_t>(commands_.size()));
    if (added) commands_.push_back(command);
    return it->second;
  }

  // Takes a batch in; false when a bound stops the search.
  bool Merge(std::vector<Part>& parts, std::size_t pieces) {
    std::vector<std::uint32_t> targets;
    for (std::size_t k = 0; k < parts.size(); k += pieces) {
      const std::uint32_t state = parts[k].state;
      targets.clear();
      std::set<std::size_t> endsHere;
      for (std::size_t p = k; p < k + pieces; ++p) {
        Part& part = parts[p];
        if (!part.played) {
          report_.bound = ExploreBound::Seconds;
          return false;
        }
        report_.commandsTried += part.tried;
        for (const BoxSeen& box : part.boxes) AddBox(box.text, state, box.command);
        for (EndSeen& end : part.ends) endsHere.insert(AddEnding(state, end));
        for (const Move& move : part.moves) {
          std::uint32_t target = move.target;
          if (target == kNone) target = graph_.Find(move.key);
          if (target == kNone) {
            if (graph_.size() >= static_cast<std::size_t>(options_.maxStates)) {
              report_.bound = ExploreBound::States;
              return false;
            }
            target = graph_.Add(move.key, state, CommandId(part.commands[move.command]));
          }
          targets.push_back(target);
        }
      }
      for (const std::size_t e : endsHere) ++report_.endings[e].states;
      graph_.AddEdges(targets);
    }
    return true;
  }

  // The ending's place among the report's endings.
  std::size_t AddEnding(std::uint32_t from, EndSeen& end) {
    const bool win = Wins(end.key);
    graph_.marks(from) |= win ? kEnds | kWins : kEnds;
    const auto [it, added] = endingAt_.emplace(end.key, report_.endings.size());
    if (!added) return it->second;
    Ending e;
    e.kind = end.key.quit ? u"~quit" : u"die";
    e.line = end.key.line + 1;
    if (end.key.label >= 0) e.label = labels_[static_cast<std::size_t>(end.key.label)].name;
    e.text = std::move(end.key.text);
    e.win = win;
    e.commands = PathTo(from, end.command);
    report_.endings.push_back(std::move(e));
    return it->second;
  }

  std::vector<std::u16string> PathTo(std::uint32_t state, const std::u16string& last) const {
    std::vector<std::u16string> path;
    for (std::uint32_t n = state; n != 0 && n != kNone; n = graph_.node(n).parent)
      path.push_back(commands_[graph_.node(n).command]);
    std::reverse(path.begin(), path.end());
    if (!last.empty()) path.push_back(last);
    return path;
  }

  void AddBox(const std::u16string& text, std::uint32_t from, const std::u16string& command) {
    if (!boxesSeen_.insert(text).second) return;
    report_.boxes.push_back(
        {text, from == kNone ? std::vector<std::u16string>{} : PathTo(from, command)});
  }

  // Which states can still end the game, and win it.
  void Judge() {
    graph_.ForgetKeys();
    report_.memoryBytes = std::max(report_.memoryBytes, MemoryNow() + graph_.size() * 31);
    const std::vector<std::uint8_t> reach = graph_.Reach();
    report_.deadEndsJudged = true;
    report_.deadEnds = Losses(reach, kEnds, report_.deadEndStates);
    if (report_.winMarked) {
      report_.unwinnableJudged = true;
      report_.unwinnable = Losses(reach, kWins, report_.unwinnableStates);
    }
  }

  // The states that cannot reach `mark`, grouped by the command of the step into them from a
  // state that could; each group with the shortest path into it, the room the command was
  // typed in and what it answered.
  std::vector<LossGroup> Losses(const std::vector<std::uint8_t>& reach, std::uint8_t mark,
                                long& count) {
    std::vector<std::uint32_t> groupOf(graph_.size(), kNone);
    std::vector<LossGroup> groups;
    std::vector<std::uint32_t> firsts;
    std::unordered_map<std::uint32_t, std::uint32_t> byCommand;
    for (std::uint32_t n = 0; n < graph_.size(); ++n) {
      if ((reach[n] & mark) != 0) continue;
      ++count;
      const std::uint32_t parent = graph_.node(n).parent;
      std::uint32_t group;
      if (parent != kNone && (reach[parent] & mark) == 0) {
        group = groupOf[parent];
      } else {
        const std::uint32_t command = parent == kNone ? kNone : graph_.node(n).command;
        const auto [it, added] =
            byCommand.emplace(command, static_cast<std::uint32_t>(groups.size()));
        if (added) {
          groups.emplace_back();
          firsts.push_back(n);
        }
        group = it->second;
      }
      groupOf[n] = group;
      ++groups[group].states;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) Describe(firsts[g], groups[g]);
    return groups;
  }

  // Plays the path into `state` again for the room its last command was typed in and what it
  // answered.
  void Describe(std::uint32_t state, LossGroup& group) {
    group.commands = PathTo(state, u"");
    if (group.commands.empty()) return;
    group.command = group.commands.back();
    ToolGame game(script_);
    for (std::size_t k = 0; k + 1 < group.commands.size(); ++k) game.Type(group.commands[k]);
    const int room = std::clamp<int>(game.world().CurRoom, 0, kMaxSlot);
    group.room = game.world().Rooms[static_cast<std::size_t>(room)].Id;
    game.window().Forget();
    game.Type(group.command);
    group.text = game.window().LastLine();
  }

  ExploreReport Finish(const RunRecord& record) {
    report_.states = static_cast<long>(graph_.size());
    report_.seconds = Elapsed();
    Progress(true);
    for (int r = 1; r <= world_.RoomCount && r <= kMaxSlot; ++r)
      if (!rooms_[static_cast<std::size_t>(r)])
        report_.roomsNeverEntered.push_back(world_.Rooms[r].Id);
    for (const FunctionInfo& f : functions_)
      if (record.FunctionRuns(f.key) == 0)
        report_.functionsNeverRun.push_back(f.Title() + u" (строка " + PlainNumberText(f.line + 1) +
                                            u")");
    for (const Label& label : labels_)
      if (record.LineRuns(label.slot + 1) == 0) report_.labelsNeverReached.push_back(label.name);
    return std::move(report_);
  }

  std::shared_ptr<const std::string> script_;
  const ExploreOptions& options_;
  Clock::time_point start_;
  double lastProgress_ = -1;
  std::size_t bound_ = 0;
  std::size_t fixedBytes_ = 0;
  World world_;  // as loading left it
  std::vector<FunctionInfo> functions_;
  std::vector<Label> labels_;
  std::vector<bool> winLines_;   // by slot: a win mark stands on the line before
  std::vector<bool> winLabels_;  // by label
  StateGraph graph_;
  std::vector<std::u16string> commands_;  // the lines that first reached states, by number
  std::unordered_map<std::u16string, std::uint32_t> commandIds_;
  std::unordered_set<std::u16string> boxesSeen_;
  std::map<EndingKey, std::size_t> endingAt_;
  std::array<bool, kMaxSlot + 1> rooms_{};
  std::vector<Part> parts_;  // the batch in hand
  ExploreReport report_;
};

}  // namespace

bool ExploreReport::Findings() const {
  return !complete || !boxes.empty() || deadEndStates > 0 || unwinnableStates > 0 ||
         !roomsNeverEntered.empty() || !functionsNeverRun.empty() || !labelsNeverReached.empty();
}

std::size_t DefaultMemoryBound() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return std::size_t{1} << 30;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(size) / 4;
}

ExploreReport Explore(std::shared_ptr<const std::string> script, const ExploreOptions& options) {
  return Exploration(std::move(script), options).Run();
}

}  // namespace talewisp::workbench
