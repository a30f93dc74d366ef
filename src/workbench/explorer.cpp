/*
 * Searches a game's states breadth-first, one depth at a time. Run keeps the state after loading
 * as node 0, then lets each thread's Player try the commands of the current depth's states and
 * hand back Outcomes. While the threads play, the nodes and the index of seen states are only
 * read; after they have joined, Merge alone adds to them and collects the next depth. When no
 * bound stopped the search, JudgeDeadEnds follows the recorded steps backwards from the endings,
 * and Finish lists what was never run or reached.
 */
#include "workbench/explorer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "console/matching.h"
#include "game/command_words.h"
#include "text/numbers.h"
#include "workbench/run_record.h"
#include "workbench/script_reading.h"
#include "workbench/tool_game.h"
#include "workbench/world_state.h"

namespace talewisp::workbench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kDeadEndsShown = 3;
// Each thread plays in a game of its own: more than this only costs memory.
constexpr int kMaxThreads = 64;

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

using SeenStates = std::unordered_map<StateHash, int, StateHashOf>;

// What one command did from one state.
struct Outcome {
  std::u16string command;
  StateHash key;                   // of the state after it, unless the game ended
  std::optional<KeptState> state;  // when it was not seen at an earlier depth
  enum class End { None, Died, Quit } end = End::None;
  std::vector<std::u16string> boxes;
  int room = 0;
  double line = 0;
};

struct Node {
  std::optional<KeptState> state;  // until the state has been played from
  // The node from which this one was first found, or -1 for the start. Following it back gives the
  // path that is reported.
  int parent = -1;
  std::u16string command;  // typed in the parent to get here
  // Every step to a living state, also to states found earlier, so this holds the whole graph and
  // not just the tree of parents. The dead-end search needs those extra steps.
  std::vector<int> next;
  bool ends = false;  // a command from here ends the game
};

std::u16string BoxText(const ShownBox& box) {
  return box.title.empty() ? box.text : box.title + u": " + box.text;
}

// One thread's game: it plays commands from the states it is handed.
class Player {
 public:
  explicit Player(const std::shared_ptr<const std::string>& script) : game_(script, &record_) {}

  // Plays part `part` of `parts` of the commands to try in `state`. `seen` is only read
  // while the threads play.
  std::vector<Outcome> Expand(const KeptState& state, const SeenStates& seen, std::size_t part,
                              std::size_t parts) {
    std::vector<Outcome> outcomes;
    game_.Start(state);
    const std::vector<std::u16string> all = CommandsToTry(game_.world());
    // The parts meet without gaps or overlaps: 10 commands in 3 parts give 0 to 3, 3 to 6 and 6 to
    // 10, each end excluded. With fewer commands than parts, some parts are empty.
    const std::span<const std::u16string> commands(
        all.begin() + static_cast<std::ptrdiff_t>(all.size() * part / parts),
        all.begin() + static_cast<std::ptrdiff_t>(all.size() * (part + 1) / parts));
    bool fresh = true;
    for (const std::u16string& command : commands) {
      // Start has already put the game into `state`, so only the later commands need to go back to
      // it.
      if (!fresh) game_.Return(state);
      fresh = false;
      ProbeWindow& window = game_.window();
      // Boxes and the end flag are kept by the window, not the world, and are cleared so that only
      // this command's effects are recorded.
      window.boxes.clear();
      window.ended = false;
      game_.Type(command);
      Outcome outcome;
      outcome.command = command;
      World& w = game_.game().world;
      for (const ShownBox& box : window.boxes) outcome.boxes.push_back(BoxText(box));
      outcome.room = w.CurRoom;
      outcome.line = w.CurLine;
      // Quitting is tested first, so a command that both kills the player and ends the program
      // counts as Quit. Only a state that can be played on gets a key.
      if (window.ended)
        outcome.end = Outcome::End::Quit;
      else if (w.Dead == kTrue)
        outcome.end = Outcome::End::Died;
      else
        outcome.key = game_.HashNow();
      // Keeping a state only when it is new saves memory. Two threads may still both keep the same
      // new state within one depth; Merge then uses the first it takes in.
      if (outcome.end == Outcome::End::None && !seen.contains(outcome.key))
        outcome.state = KeepState(w);
      outcomes.push_back(std::move(outcome));
    }
    return outcomes;
  }

  const RunRecord& record() const { return record_; }

 private:
  // Declared before `game_`, which is handed its address, so that it is constructed first and
  // destroyed last.
  RunRecord record_;
  ToolGame game_;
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
    for (const ShownBox& box : first.window().boxes) AddBox(BoxText(box), -1, u"");
    roomsEntered_.insert(first.world().CurRoom);
    if (first.window().ended || first.world().Dead == kTrue) {
      // A game that is over once loaded has one ending with an empty path. No node is added, so
      // the report counts 0 states.
      report_.endings.push_back({first.window().ended ? u"~quit" : u"die", {}});
      report_.complete = true;
      return Finish(loadRecord);
    }
    KeptState start = KeepState(first.world());
    first.Start(start);
    AddNode(first.StartHash(), std::move(start), -1, u"");
    const int threads = ThreadCount();
    std::vector<std::unique_ptr<Player>> players;
    // Held by pointer so that a Player never moves: its game holds the address of the record
    // inside it.
    for (int t = 0; t < threads; ++t) players.push_back(std::make_unique<Player>(script_));
    std::vector<int> frontier = {0};
    bool bounded = false;
    while (!frontier.empty() && !bounded) {
      // A depth of fewer states than threads shares out the commands of each state too.
      const std::size_t threadCount = static_cast<std::size_t>(threads);
      // Rounded up, so that there is at least one item for each thread: 3 states and 8 threads
      // give (8 + 3 - 1) / 3 = 3 parts, which makes 9 items.
      const std::size_t parts =
          frontier.size() < threadCount ? (threadCount + frontier.size() - 1) / frontier.size() : 1;
      const std::size_t items = frontier.size() * parts;
      std::vector<std::vector<Outcome>> results(items);
      // Chars rather than bools: vector<bool> packs its flags into shared words, and threads
      // marking neighbouring items would race.
      std::vector<char> played(items, 0);
      std::atomic<std::size_t> nextIndex{0};
      std::atomic<bool> outOfTime{false};
      const auto work = [&](Player& player) {
        for (;;) {
          // Each item goes to one thread only. With 3 parts, item 7 is part 1 of the state at
          // frontier[2].
          const std::size_t item = nextIndex.fetch_add(1);
          if (item >= items) return;
          // The clock is read between items only, so an item already begun is played to its end
          // and the time limit can be overrun by that much.
          if (Elapsed() > options_.seconds) {
            outOfTime = true;
            return;
          }
          // The reference stays good because `nodes_` does not grow or drop a state until the
          // threads have joined.
          const KeptState& state = *nodes_[static_cast<std::size_t>(frontier[item / parts])].state;
          results[item] = player.Expand(state, index_, item % parts, parts);
          played[item] = 1;
        }
      };
      std::vector<std::thread> pool;
      // Starts at 1 because the calling thread plays too, with player 0.
      for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, std::ref(*players[static_cast<std::size_t>(t)]));
      work(*players[0]);
      for (std::thread& thread : pool) thread.join();
      std::vector<int> next;
      // Outcomes are taken in by their place in the frontier, not by which thread finished first.
      // Node numbers and reported paths therefore do not depend on the threads' timing unless the
      // time runs out.
      for (std::size_t k = 0; k < frontier.size() && !bounded; ++k) {
        for (std::size_t item = k * parts; item < (k + 1) * parts && !bounded; ++item) {
          if (played[item] == 0) {
            bounded = true;  // the time ran out before it was played
            break;
          }
          for (Outcome& outcome : results[item]) {
            if (!Merge(frontier[k], std::move(outcome), next)) {
              bounded = true;
              break;
            }
          }
        }
        // Frees the kept world; the node itself stays for paths and dead ends.
        nodes_[static_cast<std::size_t>(frontier[k])].state.reset();  // played
        Progress(false);
      }
      if (outOfTime) bounded = true;
      frontier = std::move(next);
    }
    report_.complete = !bounded;
    // What ran while loading is counted once, from the first game, and each player's own record is
    // added to it.
    RunRecord record = loadRecord;
    for (const auto& player : players) record.Add(player->record());
    if (report_.complete) JudgeDeadEnds();
    return Finish(record);
  }

 private:
  int ThreadCount() const {
    // hardware_concurrency may answer 0 when the number is unknown; one thread is used then.
    const int wanted = options_.threads > 0
                           ? options_.threads
                           : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return std::min(wanted, kMaxThreads);
  }

  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  void Progress(bool force) {
    if (!options_.progress) return;
    const double now = Elapsed();
    if (!force && now - lastProgress_ < 0.2) return;
    lastProgress_ = now;
    options_.progress({static_cast<long>(nodes_.size()), report_.commandsTried, now});
  }

  int AddNode(StateHash key, std::optional<KeptState> state, int parent, std::u16string command) {
    const auto [it, added] = index_.emplace(key, static_cast<int>(nodes_.size()));
    // A known state keeps its first parent and command, and the new ones are dropped. As depths
    // are played in order, that first path is a shortest one.
    if (!added) return it->second;
    nodes_.push_back({std::move(state), parent, std::move(command), {}, false});
    return it->second;
  }

  std::vector<std::u16string> PathTo(int node, const std::u16string& last) const {
    std::vector<std::u16string> path;
    // Node 0 is the start and has no command, so the walk stops before it. An empty `last` adds
    // nothing.
    for (int n = node; n > 0; n = nodes_[static_cast<std::size_t>(n)].parent)
      path.push_back(nodes_[static_cast<std::size_t>(n)].command);
    std::reverse(path.begin(), path.end());
    if (!last.empty()) path.push_back(last);
    return path;
  }

  void AddBox(const std::u16string& text, int from, const std::u16string& command) {
    if (!boxesSeen_.insert(text).second) return;
    report_.boxes.push_back(
        {text, from < 0 ? std::vector<std::u16string>{} : PathTo(from, command)});
  }

  // Takes one outcome of `from` in; false when a bound stops the exploration.
  bool Merge(int from, Outcome outcome, std::vector<int>& next) {
    ++report_.commandsTried;
    for (const std::u16string& box : outcome.boxes) AddBox(box, from, outcome.command);
    roomsEntered_.insert(outcome.room);
    Node& source = nodes_[static_cast<std::size_t>(from)];
    if (outcome.end != Outcome::End::None) {
      source.ends = true;
      const auto ending =
          std::make_tuple(outcome.end == Outcome::End::Quit, outcome.room, outcome.line);
      // Kind, room and line make an ending: two deaths in the same room at the same line are
      // reported once, with the path taken in first.
      if (endingsSeen_.insert(ending).second)
        report_.endings.push_back(
            {outcome.end == Outcome::End::Quit ? u"~quit" : u"die", PathTo(from, outcome.command)});
      return true;
    }
    const std::size_t before = nodes_.size();
    // At the limit a step to a known state is still taken in, as it adds no node; only a new state
    // stops the search.
    if (before >= static_cast<std::size_t>(options_.maxStates) && !index_.contains(outcome.key))
      return false;
    const int to = AddNode(outcome.key, std::move(outcome.state), from, outcome.command);
    // Looked up again instead of using `source`, because AddNode may have grown `nodes_` and left
    // that reference dangling.
    nodes_[static_cast<std::size_t>(from)].next.push_back(to);
    // Only a node just added is queued, so a state reached twice in one depth is played once.
    if (nodes_.size() > before) next.push_back(to);
    return true;
  }

  // A state is a dead end when no path from it reaches an ending.
  void JudgeDeadEnds() {
    report_.deadEndsJudged = true;
    // The steps turned round: for each node, those that lead to it. The search runs from the
    // ending states back through these. If 0 leads to 1, 1 to 2 and 3, only 2 ends and 3 leads
    // only to itself, then 2, 1 and 0 are marked and 3 is a dead end.
    std::vector<std::vector<int>> from(nodes_.size());
    std::deque<int> reach;
    std::vector<bool> canEnd(nodes_.size(), false);
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
      for (const int to : nodes_[n].next)
        from[static_cast<std::size_t>(to)].push_back(static_cast<int>(n));
      if (nodes_[n].ends) {
        canEnd[n] = true;
        reach.push_back(static_cast<int>(n));
      }
    }
    while (!reach.empty()) {
      const int n = reach.front();
      reach.pop_front();
      for (const int p : from[static_cast<std::size_t>(n)]) {
        // A marked node is not queued again, so loops in the graph cannot keep the search going.
        if (canEnd[static_cast<std::size_t>(p)]) continue;
        canEnd[static_cast<std::size_t>(p)] = true;
        reach.push_back(p);
      }
    }
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
      if (canEnd[n]) continue;
      ++report_.deadEndStates;
      // The way in: the first step from a state that could still end into one that cannot.
      const int parent = nodes_[n].parent;
      // States further inside a dead end are counted but not listed, as their parent cannot end
      // either. A start that cannot end is its own way in, with an empty command and path.
      const bool entry = parent < 0 || canEnd[static_cast<std::size_t>(parent)];
      if (entry && report_.deadEnds.size() < kDeadEndsShown)
        report_.deadEnds.push_back({nodes_[n].command, PathTo(static_cast<int>(n), u"")});
    }
  }

  ExploreReport Finish(const RunRecord& record) {
    report_.states = static_cast<long>(nodes_.size());
    report_.seconds = Elapsed();
    Progress(true);
    for (int r = 1; r <= world_.RoomCount && r <= kMaxSlot; ++r)
      if (!roomsEntered_.contains(r)) report_.roomsNeverEntered.push_back(world_.Rooms[r].Id);
    for (const FunctionInfo& f : functions_)
      if (record.FunctionRuns(f.key) == 0)
        report_.functionsNeverRun.push_back(f.Title() + u" (строка " + PlainNumberText(f.line + 1) +
                                            u")");
    // Labels count as reached when the line after them has run, hence slot + 1.
    for (const Label& label : LabelsOf(world_))
      if (record.LineRuns(label.slot + 1) == 0) report_.labelsNeverReached.push_back(label.name);
    // The report is moved out, so an Exploration serves for one Run.
    return std::move(report_);
  }

  std::shared_ptr<const std::string> script_;
  // A reference: the caller's options must outlive the Exploration.
  const ExploreOptions& options_;
  Clock::time_point start_;
  // Below zero so that the first call to Progress is not held back by the 0.2 second gap.
  double lastProgress_ = -1;
  World world_;  // as loading left it
  std::vector<FunctionInfo> functions_;
  SeenStates index_;
  std::vector<Node> nodes_;
  std::set<std::u16string> boxesSeen_;
  std::set<std::tuple<bool, int, double>> endingsSeen_;
  std::set<int> roomsEntered_;
  ExploreReport report_;
};

}  // namespace

bool ExploreReport::Findings() const {
  // Endings alone are not a finding, since a game is expected to have them.
  return !complete || !boxes.empty() || deadEndStates > 0 || !roomsNeverEntered.empty() ||
         !functionsNeverRun.empty() || !labelsNeverReached.empty();
}

ExploreReport Explore(std::shared_ptr<const std::string> script, const ExploreOptions& options) {
  return Exploration(std::move(script), options).Run();
}

}  // namespace talewisp::workbench
