// The definition mode read by the walk of the load's lines, by the engine and by the tools, on
// the same lines: wherever the walk says it knows what `room`, `item` and `done` left before a
// statement, the engine's DefMode and DefIndex at that statement are the same; the checker's
// and the map's readings agree with it.
#include "script/definition_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/script_check.h"
#include "harness.h"
#include "lsp/script_index.h"
#include "text/utf8.h"
#include "workbench/map.h"
#include "world/slots.h"

namespace talewisp::testing {
namespace {

using Mode = DefinitionState::Mode;
using Index = DefinitionState::Index;

std::u16string Ascii(const std::string& text) { return {text.begin(), text.end()}; }

std::u16string Joined(const std::vector<std::u16string>& lines) {
  std::u16string script;
  for (const std::u16string& line : lines) script += line + u"\r\n";
  return script;
}

// "room а", "item 2", "nothing"; "?" for what the walk cannot tell.
std::u16string Described(const DefinitionState& s) {
  std::u16string mode = s.mode == Mode::Unknown   ? u"?"
                        : s.mode == Mode::Nothing ? u"nothing"
                        : s.mode == Mode::Room    ? u"room"
                                                  : u"item";
  switch (s.index) {
    case Index::Unknown: return mode + u" ?";
    case Index::Nothing: return mode + u" 0";
    case Index::Room: return mode + u" " + s.room;
    case Index::Item: return mode + u" " + (s.item > 0 ? Ascii(std::to_string(s.item)) : u"#?");
  }
  return mode;
}

// A statement of a line the load runs (not one in a branch), with the walk's reading of it.
struct Reading {
  int slot = 0;
  std::uint32_t at = 0;  // where the statement begins in its line
  std::u16string text;
  DefinitionState before;
};

class Recorder : public DefinitionVisitor {
 public:
  void Statement(int slot, const ParsedStatement& s, const DefinitionState& before,
                 bool conditional) override {
    if (!conditional) readings.push_back({slot, s.at, std::u16string(s.text), before});
  }
  std::vector<Reading> readings;
};

std::vector<Reading> ReadLoad(const std::vector<std::u16string>& lines) {
  Recorder recorder;
  WalkLoadDefinitions(lines, recorder);
  return recorder.readings;
}

// The script as the load has run it up to the statement: its lines before the statement's,
// the statements of its line before it, and a stop line.
std::vector<std::u16string> UpTo(const std::vector<std::u16string>& lines, const Reading& r) {
  std::vector<std::u16string> cut(lines.begin(), lines.begin() + r.slot);
  // " & " before the statement: the one character on each side of "&" is dropped.
  if (r.at >= 3) cut.push_back(lines[static_cast<std::size_t>(r.slot)].substr(0, r.at - 3));
  cut.emplace_back(u"wait");
  return cut;
}

// Whether the engine's DefMode and DefIndex are what the walk says, where it says anything.
void ExpectEngineAgrees(const World& w, const DefinitionState& s) {
  if (const auto mode = s.DefMode()) {
    EXPECT_EQ(w.DefMode, *mode);
  }
  switch (s.index) {
    case Index::Unknown: break;
    case Index::Nothing: EXPECT_EQ(w.DefIndex, 0); break;
    case Index::Room: {
      const int slot =
          s.room.empty() ? 0 : LastSlotWithId(w.Rooms, s.room, w.RoomCount).value_or(-1);
      EXPECT_EQ(w.DefIndex, slot) << "room " << Utf16ToUtf8(s.room);
      break;
    }
    case Index::Item:
      if (s.item > 0) {
        EXPECT_EQ(w.DefIndex, s.item);
      }
      break;
  }
}

std::vector<std::u16string> Numbered(std::u16string_view prefix, int count,
                                     std::u16string_view after) {
  std::vector<std::u16string> lines;
  for (int n = 1; n <= count; ++n)
    lines.push_back(std::u16string(prefix) + Ascii(std::to_string(n)) + std::u16string(after));
  return lines;
}

std::vector<std::u16string> Concat(std::vector<std::u16string> first,
                                   const std::vector<std::u16string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::vector<std::u16string> Then(std::vector<std::u16string> lines,
                                 std::initializer_list<std::u16string_view> more) {
  for (const auto line : more) lines.emplace_back(line);
  return lines;
}

struct Case {
  std::string name;
  std::vector<std::u16string> lines;  // the last statement the load runs is the probe
  std::u16string_view probe;          // the walk's reading before it
};

std::vector<Case> Cases() {
  return {
      {"separate lines",
       {u"room а", u"+text т", u"done", u"item б", u"+title т", u"done", u"+text т"},
       u"nothing 0"},
      {"one line", {u"room а & +text т & done & item б & +title т & +text т"}, u"item 1"},
      {"items count on",
       {u"item а & done", u"item б", u"room в", u"item г", u"+text т"},
       u"item 3"},
      {"a room reopened",
       {u"room а", u"done", u"room б", u"done", u"room а", u"+text т"},
       u"room а"},
      {"done cut after a blank-less &", {u"room а &done", u"+text т"}, u"room а"},
      {"the 101st room refused",
       Then(Numbered(u"room к", 100, u" & done"), {u"room лишняя", u"+text т"}), u"nothing 0"},
      {"a room reopened at the full table",
       Then(Numbered(u"room к", 100, u" & done"), {u"room к7", u"+text т"}), u"room к7"},
      {"the 101st item refused",
       Then(Numbered(u"item п", 100, u" & done"), {u"item лишний", u"+text т"}), u"nothing 0"},
      {"a room defined in a body leaves the load's table its room",
       Then(Concat({u"globalfunc ф,room тайная|done"}, Numbered(u"room к", 99, u" & done")),
            {u"room к100", u"+text т"}),
       u"room к100"},
      {"the 100th item taken", Then(Numbered(u"item п", 99, u" & done"), {u"item ещё", u"+text т"}),
       u"item 100"},
      {"a room defined in one branch",
       {u"set x=1", u"if x=1 then room а", u"+text т", u"room б", u"+text т"},
       u"? ?"},
      {"defined in one branch, closed after",
       {u"set x=1", u"if x=1 then item а", u"done", u"+text т"},
       u"nothing 0"},
      {"an if of two branches alike",
       {u"room а & done", u"set x=2", u"if x=1 then room а else room а", u"+text т"},
       u"room а"},
      {"an if that closes either way",
       {u"room а", u"if x=1 then done else done", u"+text т"},
       u"nothing 0"},
      {"an if without an operator runs no branch",
       {u"room а", u"if x then done", u"+text т"},
       u"room а"},
      {"a body defines when called, not when defined",
       {u"room а", u"+func ф,item з|done", u"+text т"},
       u"room а"},
      {"a body run at load",
       {u"room а", u"+func ф,item з|done", u"done", u"setroom а", u"run ф", u"+text т", u"done",
        u"+text т"},
       u"nothing 0"},
      {"a section run at load",
       {u"room а", u"goto дальше", u"+text т", u"wait", u"дальше:", u"item б", u"wait"},
       u"? ?"},
      {"statements after done",
       {u"room а & done", u"+item б", u"lie 1", u"-func с", u"+text т"},
       u"nothing 0"},
      {"setroom of a room not given out", {u"room а", u"setroom б", u"+text т"}, u"room а"},
      {"setroom while an item is defined",
       {u"room а & done", u"item б", u"changeroom а", u"+text т"},
       u"item а"},
      {"a label line runs in sequence",
       {u"room а", u"метка:", u"+text т", u"wait", u"done"},
       u"room а"},
      {"the stop line ends the load",
       {u"item а", u"+text т", u"wait", u"done", u"+text т"},
       u"item 1"},
  };
}

TEST(DefinitionWalk, TheEngineAgreesWhereverTheWalkKnows) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Reading> readings = ReadLoad(c.lines);
    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(Utf16ToUtf8(Described(readings.back().before)), Utf16ToUtf8(c.probe));
    for (const Reading& r : readings) {
      SCOPED_TRACE(std::to_string(r.slot + 1) + ": " + Utf16ToUtf8(r.text) + " after " +
                   Utf16ToUtf8(Described(r.before)));
      Harness h;
      h.Load(Joined(UpTo(c.lines, r)));
      ExpectEngineAgrees(h.world(), r.before);
    }
  }
}

// `+text` outside a definition does nothing, and the checker says so: on each line of its own,
// where the walk knows the mode, the checker tells it exactly where nothing is defined.
TEST(DefinitionWalk, TheCheckerReadsTheSameMode) {
  int told = 0, quiet = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::u16string script = Joined(c.lines);
    const std::vector<ScriptWarning> warnings = CheckScriptBytes(Cp1251(script), u"игра.teg");
    for (const Reading& r : ReadLoad(c.lines)) {
      if (r.text != u"+text т" || c.lines[static_cast<std::size_t>(r.slot)] != r.text ||
          !r.before.DefMode())
        continue;
      SCOPED_TRACE(r.slot + 1);
      const bool placement = std::any_of(
          warnings.begin(), warnings.end(),
          [&](const ScriptWarning& w) { return w.line == r.slot + 1 && w.kind == u"описание"; });
      EXPECT_EQ(placement, r.before.mode == Mode::Nothing);
      ++(placement ? told : quiet);
    }
  }
  EXPECT_GT(told, 0);
  EXPECT_GT(quiet, 0);
}

// Where the checker's finding on a line depends on what is being defined there, the engine
// shows the definitions the same way.
TEST(DefinitionWalk, TheCheckerFollowsTheEngineAcrossMovesAndJumps) {
  struct Told {
    std::string name;
    std::vector<std::u16string> lines;
    int line;                  // 1-based
    std::u16string_view kind;  // the finding's word
    bool told;
    bool (*engine)(const World&);
  };
  for (const Told& c : std::vector<Told>{
           // setroom of a room not given out yet leaves DefIndex on the room being defined, so
           // its second «ф» is that room's too.
           {"setroom before the room exists",
            {u"room а", u"+func ф,pn 1", u"setroom б", u"+func ф,pn 2", u"done", u"room б", u"done",
             u"wait"},
            4,
            u"повтор",
            true,
            [](const World& w) { return w.Rooms[1].FuncCount == 2 && w.Rooms[2].FuncCount == 0; }},
           // The rest of a line after goto runs once the section has run, with what it left.
           {"after a goto on the same line",
            {u"room а & done", u"goto л & +text т", u"wait", u"л:", u"room б", u"wait"},
            2,
            u"описание",
            false,
            [](const World& w) { return w.Rooms[2].Text == u"т"; }},
       }) {
    SCOPED_TRACE(c.name);
    const std::u16string script = Joined(c.lines);
    const std::vector<ScriptWarning> warnings = CheckScriptBytes(Cp1251(script), u"игра.teg");
    EXPECT_EQ(
        std::any_of(warnings.begin(), warnings.end(),
                    [&](const ScriptWarning& w) { return w.line == c.line && w.kind == c.kind; }),
        c.told);
    Harness h;
    h.Load(script);
    EXPECT_TRUE(c.engine(h.world()));
  }
}

// The language server shows each room's title as the load leaves it: a `+title` belongs to
// the room the definition statements address where it stands, and to none where the load does
// not run it then (a body, a section) or where the game refuses the room.
TEST(DefinitionWalk, TheLanguageServerTitlesTheRoomsTheLoadTitles) {
  struct Titles {
    std::string name;
    std::vector<std::u16string> lines;
  };
  for (const Titles& c : std::vector<Titles>{
           {"setroom inside a definition",
            {u"room зал", u"done", u"room кухня", u"setroom зал", u"+title Большой зал", u"done"}},
           {"a body's title", {u"room зал", u"+title Зал", u"+func ф,+title Другой", u"done"}},
           {"a section's title",
            {u"room зал", u"+title Зал", u"done", u"room зал", u"wait", u"дальше:",
             u"+title Другой", u"wait"}},
           {"a room refused at the full table", Then(Numbered(u"room к", 100, u" & done"),
                                                     {u"room лишняя", u"+title Лишняя", u"done"})},
           {"an item between", {u"room зал", u"item ключ", u"+title ключик", u"done", u"+title Т"}},
       }) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Load(Joined(c.lines));
    const World& w = h.world();
    std::u16string text;
    for (const std::u16string& line : c.lines) text += line + u"\n";
    int compared = 0;
    for (const lsp::Block& block : lsp::IndexScript(lsp::Text(text)).blocks) {
      if (block.kind != lsp::NameKind::Room) continue;
      SCOPED_TRACE(Utf16ToUtf8(block.id));
      const auto slot = LastSlotWithId(w.Rooms, block.id, w.RoomCount);
      EXPECT_EQ(block.hasTitle ? block.title : u"", slot ? w.Rooms[*slot].Title : u"");
      ++compared;
    }
    EXPECT_GT(compared, 0);
  }
}

// The load's item numbers are the item slots the game gives out, so a function of an item is
// found by its slot whatever a body defines before it: the checker tells the item's function
// that the room's hides, and the game answers with the room's.
TEST(DefinitionWalk, AnItemOfABodyLeavesTheLoadsItemsTheirSlots) {
  for (const std::u16string_view before : {u"", u"globalfunc спрятать,item тайник | done"}) {
    SCOPED_TRACE(Utf16ToUtf8(before));
    std::vector<std::u16string> lines;
    if (!before.empty()) lines.emplace_back(before);
    const int first = static_cast<int>(lines.size()) + 1;  // the item's line
    for (const std::u16string_view line :
         {u"item ключ", u"+func взять #,pn Взято.", u"done", u"room зал",
          u"+func взять,pn Что взять?", u"+item ключ", u"done", u"setroom зал", u"wait"})
      lines.emplace_back(line);
    const std::u16string script = Joined(lines);
    const std::vector<ScriptWarning> warnings = CheckScriptBytes(Cp1251(script), u"игра.teg");
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const ScriptWarning& w) {
      return w.line == first + 1 && w.kind == u"заслонена";
    }));
    Harness h;
    h.Load(script);
    EXPECT_NE(h.Answer(u"взять ключ").find(u"Что взять?"), std::u16string::npos);
  }
}

// A section that a goto runs later, walked by the map across its lines: the way «ю» is dashed
// exactly when running the section takes the name from the room or lays the player down in
// it.
TEST(DefinitionWalk, TheMapReadsTheSameModeAcrossLines) {
  struct Section {
    std::string name;
    std::vector<std::u16string_view> lines;
    bool removes;  // or lays the player down
  };
  for (const Section& c : std::vector<Section>{
           {"separate lines", {u"room берег", u"-func ю", u"done"}, true},
           {"one line", {u"room берег & -func ю & done"}, true},
           {"another room", {u"room пещера", u"-func ю", u"done"}, true},
           {"after done", {u"room берег", u"done", u"-func ю"}, false},
           {"while an item is defined", {u"item камень", u"-func ю", u"done"}, false},
           {"a room reopened after an item", {u"item камень", u"room берег", u"-func ю"}, true},
           {"lying in the room", {u"room берег", u"lie 1", u"done"}, true},
           {"lying in slot 0, which no room has", {u"room ", u"lie 1", u"done"}, false},
           {"lying after setroom to slot 0", {u"setroom ", u"lie 1"}, false},
           {"lying after done", {u"room берег & done", u"lie 1"}, false},
           {"lying in the room of the item's number", {u"item камень", u"lie 1", u"done"}, true},
       }) {
    SCOPED_TRACE(c.name);
    std::vector<std::u16string> lines = {u"room берег",
                                         u"+func ю,setroom пещера",
                                         u"+func рычаг,goto отлив",
                                         u"done",
                                         u"room пещера",
                                         u"+func с,setroom берег",
                                         u"done",
                                         u"setroom берег",
                                         u"wait",
                                         u"отлив:"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.emplace_back(u"wait");
    Harness h;
    h.Load(Joined(lines));
    const std::string dot = workbench::MapDot(h.world());
    const bool dashed = dot.find("r1 -> r2 [label=\"ю\", style=dashed];") != std::string::npos;
    EXPECT_NE(dashed, dot.find("r1 -> r2 [label=\"ю\"];") != std::string::npos) << dot;
    h.Type(u"рычаг");
    const auto& names = h.world().Rooms[1].FuncNames[1];
    const bool removed = std::find(names.begin(), names.end(), u"ю") == names.end();
    const bool lying = h.world().Rooms[1].Lie == kTrue;
    EXPECT_EQ(removed || lying, c.removes);
    EXPECT_EQ(dashed, removed || lying);
  }
}

}  // namespace
}  // namespace talewisp::testing
