// Saved games: what a file holds, and every file that must be refused with the running
// game left exactly as it was.
#include "console/saved_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/atomic_file.h"
#include "console/script_digest.h"
#include "game/game.h"
#include "harness.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives the saved world something of several kinds to hold: an item, a room with its own function
// and text, a global function and a variable. Шишка is the one item declared, which is why the
// inventory is expected to be [1] once it is taken.
const std::u16string kForest = Script({
    u"gamename Лес",
    u"item Шишка",
    u"+func взять #,pickup Шишка | pn Взяли.",
    u"room glade",
    u"+text Поляна.",
    u"+item Шишка",
    u"done",
    u"globalfunc считать,set счёт=7",
    u"setroom glade",
    u"wait",
    u"later:",
    u"pn Потом.",
});

const std::u16string kLake = Script({u"gamename Озеро", u"pn Вода.", u"wait"});

// A forest game played a little, and the text of its saved game.
struct Played {
  // The commands move the game off its start: one takes the item, one sets счёт to 7. The last,
  // "###", is the text that the restoring test expects to find in the input line. The save is
  // taken after all three, so tests can compare it with the live `h`.
  Played() {
    h.session.SetScriptName(u"forest.teg");
    h.Load(kForest);
    h.Type(u"взять шишка");
    h.Type(u"считать");
    h.Type(u"###");
    saved = SaveGameText(h.session);
  }
  Harness h;
  std::string saved;
};

// A second forest game, at its start, into which the saved text is restored.
struct Fresh {
  // Uses the same script name and text as Played. A save is tied to both, and a difference in
  // either would have it refused before its world is looked at.
  Fresh() {
    h.session.SetScriptName(u"forest.teg");
    h.Load(kForest);
  }
  Harness h;
};

TEST(SavedGame, RestoresWorldAndWindowIntoAnotherSessionOfTheScript) {
  Played played;
  Fresh fresh;
  // An empty message means success here, as it does for the saving and file writing calls below;
  // any other text is the reason for a refusal.
  ASSERT_EQ(RestoreGameText(fresh.h.session, played.saved), u"");
  EXPECT_TRUE(fresh.h.world() == played.h.world());
  EXPECT_EQ(fresh.h.window.output, played.h.window.output);
  EXPECT_EQ(fresh.h.window.caption, u"Talewisp - Лес");
  EXPECT_EQ(fresh.h.window.input, u"###");
  // Equal state is not enough: both games are given one more command and must answer alike, so the
  // restored one can also be played on.
  EXPECT_EQ(fresh.h.Answer(u"1"), played.h.Answer(u"1"));
}

TEST(SavedGame, HoldsTheFormatVersionAndTheScriptItBelongsTo) {
  Played played;
  const json file = json::parse(played.saved);
  EXPECT_EQ(file["format"], "talewisp-saved-game");
  EXPECT_EQ(file["version"], 1);
  EXPECT_EQ(file["game"]["name"], "Talewisp - Лес");
  EXPECT_EQ(file["game"]["script"], "forest.teg");
  // The digest is taken over the script's bytes in code page 1251, not over the UTF-16 text the
  // test holds.
  EXPECT_EQ(file["game"]["digest"], ScriptDigest(Cp1251(kForest)));
  EXPECT_EQ(file["world"]["Inventory"], json::array({1}));
}

TEST(ScriptDigest, TellsScriptsApartByEveryByte) {
  // FNV-1a's published values for the empty text and for "a".
  EXPECT_EQ(ScriptDigest(""), "fnv1a64:cbf29ce484222325");
  EXPECT_EQ(ScriptDigest("a"), "fnv1a64:af63dc4c8601ec8c");
  // Both texts have the same length and differ in one letter, so a digest that leaned on length
  // alone would fail here.
  EXPECT_NE(ScriptDigest("pn a\r\n"), ScriptDigest("pn b\r\n"));
}

// A change of a valid saved text, and a piece of the message it must bring.
struct BadFile {
  std::string what;
  std::function<std::string(const std::string&)> spoil;
  std::u16string message;
};

// Wraps a change to the parsed tree as a change to the text. The result is well-formed JSON again,
// so cases built with it test the checks on content, while broken text needs a lambda of its own.
// `change` is captured by value because the returned function outlives the parameter.
std::function<std::string(const std::string&)> Edit(std::function<void(json&)> change) {
  return [change](const std::string& text) {
    json file = json::parse(text);
    change(file);
    return file.dump();
  };
}

TEST(SavedGame, RefusesEveryBadFileAndLeavesTheGameAsItWas) {
  // Each row spoils one thing, and its piece of the message shows which check caught it. The text
  // must be distinctive: a cut file is "обрезан", a garbled one "повреждён", and a wrong value is
  // named by its path, such as world.Rooms[0].slot.
  const std::vector<BadFile> cases = {
      {"empty", [](const std::string&) { return std::string(); }, u"пуст"},
      {"truncated in half", [](const std::string& t) { return t.substr(0, t.size() / 2); },
       u"обрезан"},
      {"last brace lost", [](const std::string& t) { return t.substr(0, t.rfind('}')); },
       u"обрезан"},
      {"garbage inside",
       [](const std::string& t) {
         std::string s = t;
         // The length stays the same, so this is not taken for a cut file. JSON allows no raw
         // control character, inside a string or between tokens, so the spot it lands on does not
         // matter.
         s[s.size() / 2] = '\x01';
         return s;
       },
       u"повреждён"},
      {"not json", [](const std::string&) { return std::string("PK\x03\x04 zip"); }, u"повреждён"},
      {"another format", Edit([](json& f) { f["format"] = "other"; }), u"не сохранённая игра"},
      {"a list", [](const std::string&) { return std::string("[1,2]"); }, u"не сохранённая игра"},
      {"newer version", Edit([](json& f) { f["version"] = 2; }), u"версии 2"},
      {"negative version", Edit([](json& f) { f["version"] = -1; }), u"версии -1"},
      {"edited script", Edit([](json& f) { f["game"]["digest"] = ScriptDigest("x"); }),
       u"другой версии игры «Talewisp - Лес»"},
      {"room slot 101", Edit([](json& f) { f["world"]["Rooms"][0]["slot"] = 101; }),
       u"world.Rooms[0].slot"},
      {"room slot -1", Edit([](json& f) { f["world"]["Rooms"][0]["slot"] = -1; }),
       u"вне допустимого"},
      {"room twice", Edit([](json& f) { f["world"]["Rooms"].push_back(f["world"]["Rooms"][0]); }),
       u"уже был"},
      {"102 rooms", Edit([](json& f) {
         // The copies are duplicates too, yet the expected message is about their number: the size
         // of the list is judged before its entries.
         for (int i = 0; i < 102; ++i) f["world"]["Rooms"].push_back(f["world"]["Rooms"][0]);
       }),
       u"слишком много"},
      {"12 function slots",
       Edit([](json& f) { f["world"]["Rooms"][0]["FuncTargets"].push_back(""); }), u"FuncTargets"},
      {"5 names of a function",
       Edit([](json& f) { f["world"]["Rooms"][0]["FuncNames"][1].erase(0); }), u"ровно 6"},
      {"inventory slot 500", Edit([](json& f) { f["world"]["Inventory"] = {500}; }),
       u"world.Inventory[0]"},
      {"current room 101", Edit([](json& f) { f["world"]["CurRoom"] = 101; }), u"CurRoom"},
      {"huge number", Edit([](json& f) { f["world"]["CurRoom"] = 1e300; }), u"целое"},
      {"unsigned giant", Edit([](json& f) { f["world"]["VarCount"] = 18446744073709551615ULL; }),
       u"вне допустимого"},
      {"value beyond 16 bits", Edit([](json& f) { f["world"]["Vars"][0]["Value"] = 40000; }),
       u"Vars[0].Value"},
      {"def mode 5", Edit([](json& f) { f["world"]["DefMode"] = 5; }), u"DefMode"},
      {"function kind 3", Edit([](json& f) { f["world"]["Items"][0]["FuncType"][1] = 3; }),
       u"FuncType[1]"},
      {"line count of another script", Edit([](json& f) { f["world"]["LineCount"] = 3; }),
       u"LineCount"},
      {"run position past every nested run", Edit([](json& f) {
         // Counted from the script's own LineCount, because a position a little past the last line
         // is legal: a later test saves and restores such games. Only one further than nesting can
         // lead is refused.
         f["world"]["CurLine"] = f["world"]["LineCount"].get<int>() + kMaxNesting + 1;
       }),
       u"CurLine"},
      {"number beyond a double",
       [](const std::string& t) {
         // Edited as text, since a double cannot hold -1e400 and the number would not survive a
         // trip through the parsed tree.
         std::string s = t;
         // 11 is the length of `"CurRoom": ` with its quotes, colon and blank, so `at` points to
         // the first digit. The search relies on the saved text having a blank after the colon.
         const std::size_t at = s.find("\"CurRoom\": ") + 11;
         return s.replace(at, s.find(',', at) - at, "-1e400");
       },
       u"повреждён"},
      {"a lone number beyond a double",
       [](const std::string&) { return std::string("{\"a\":-1e400}"); }, u"повреждён"},
      {"unknown member of the file", Edit([](json& f) { f["junk"] = std::string(1000, 'x'); }),
       u"junk: такого поля"},
      {"unknown member of the world", Edit([](json& f) { f["world"]["junk"] = 1; }), u"world.junk"},
      {"unknown member of a room", Edit([](json& f) { f["world"]["Rooms"][0]["junk"] = 1; }),
       u"world.Rooms[0].junk"},
      {"unknown member of the game", Edit([](json& f) { f["game"]["junk"] = 1; }), u"game.junk"},
      {"box width negative", Edit([](json& f) { f["window"]["boxWidthsCm"] = -5; }),
       u"window.boxWidthsCm"},
      {"box width huge", Edit([](json& f) { f["window"]["boxWidthsCm"] = 1e308; }),
       u"window.boxWidthsCm"},
      {"box width as text", Edit([](json& f) { f["window"]["boxWidthsCm"] = "8"; }),
       u"window.boxWidthsCm"},
      {"a million empty objects",
       [](const std::string&) {
         std::string s = "[";
         // Three bytes a turn make about 3.3 million, far below the 32 МБ limit, so the refusal
         // must come from the shape of the file and not from its size. The closing "{}]" avoids a
         // trailing comma and keeps the list valid JSON.
         for (int i = 0; i < 1100000; ++i) s += "{},";
         return s + "{}]";
       },
       u"не сохранённая игра"},
      {"dead as text", Edit([](json& f) { f["world"]["Dead"] = "yes"; }), u"true или false"},
      {"id as number", Edit([](json& f) { f["world"]["Rooms"][0]["Id"] = 5; }), u"текст"},
      {"rooms as object", Edit([](json& f) { f["world"]["Rooms"] = json::object(); }), u"список"},
      {"story missing", Edit([](json& f) { f["window"].erase("story"); }), u"window.story"},
      {"one surface line too many", Edit([](json& f) {
         f["window"]["surface"] = json::array();
         // The `<=` is meant: it adds kMaxSurfaceLines + 1 lines, the smallest number that is too
         // many.
         for (std::size_t i = 0; i <= kMaxSurfaceLines; ++i) f["window"]["surface"].push_back("");
       }),
       u"window.surface"},
      {"colour word", Edit([](json& f) { f["window"]["background"] = "yellow"; }), u"#RRGGBB"},
      {"deep nesting",
       [](const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); },
       u"не сохранённая игра"},
      {"beyond the size bound",
       [](const std::string&) { return std::string(kMaxSavedGameBytes + 1, ' '); },
       u"слишком большой"},
  };
  // One played game serves all rows, as `spoil` gets its text as const and returns a new one.
  Played played;
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each row, so that a restore which went halfway in one case cannot colour the
    // next.
    Fresh fresh;
    // Takes the running game off its start without making it equal to the saved one, where the
    // item is taken as well. Both a reset to the start and a restore that slipped through would
    // then show in the comparison.
    fresh.h.Type(u"считать");
    // World and window are copied before the restore; references would follow the game and compare
    // it with itself.
    const World world = fresh.h.world();
    const FakeWindow window = fresh.h.window;
    const std::u16string message = RestoreGameText(fresh.h.session, c.spoil(played.saved));
    // Looks for a piece of the message only, so the wording around it may change. On failure the
    // whole message is printed as UTF-8.
    EXPECT_NE(message.find(c.message), std::u16string::npos) << Utf16ToUtf8(message);
    EXPECT_TRUE(fresh.h.world() == world);
    EXPECT_EQ(fresh.h.window.output, window.output);
    EXPECT_EQ(fresh.h.window.caption, window.caption);
    EXPECT_EQ(fresh.h.window.input, window.input);
    // Checked apart from the texts: the count is still 0 after the loading and typing above, and a
    // refused restore must not raise it.
    EXPECT_EQ(fresh.h.window.resets, 0);
  }
}

// Here script name and digest both differ. In the "edited script" row above only the digest does,
// and the player is told of another version of the same game instead. The message is compared
// whole, since it must name each game by caption and file, the saved one first.
TEST(SavedGame, FromAnotherGameNamesBothGames) {
  Played played;
  Harness lake;
  lake.session.SetScriptName(u"lake.teg");
  lake.Load(kLake);
  const World world = lake.world();
  const std::u16string message = RestoreGameText(lake.session, played.saved);
  EXPECT_EQ(message,
            u"Это сохранение другой игры: «Talewisp - Лес» (файл «forest.teg»), а сейчас идёт "
            u"«Talewisp - Озеро» (файл «lake.teg»).");
  EXPECT_TRUE(lake.world() == world);
}

// Openings that run past the last line leave the run position one or more beyond it: such a
// game is saved, restored and taken back like any other.
TEST(SavedGame, KeepsAGameWhoseRunWentPastTheLastLine) {
  // The first script has no `wait` at all and simply runs out of lines. The second and third jump
  // over a `wait` with one goto, and the second shows that even a closing `wait` does not keep the
  // position within the script. The fourth chains two jumps.
  const std::vector<std::u16string> scripts = {
      Script({u"pn hi"}),
      Script({u"goto T", u"wait", u"T:", u"pn x", u"wait"}),
      Script({u"goto T", u"wait", u"T:", u"pn x"}),
      Script({u"goto A", u"wait", u"A:", u"goto B", u"wait", u"B:", u"pn x"}),
  };
  for (const std::u16string& script : scripts) {
    SCOPED_TRACE(Utf16ToUtf8(script));
    Harness played;
    played.Load(script);
    // Guards the premise: if the opening stopped within the script, the rest would pass without
    // testing anything.
    ASSERT_GT(played.world().CurLine, played.world().LineCount);
    // KeepUndo comes before the first command, so that both "look" commands can be taken back. The
    // third is typed after the two undos, and the save thus holds a game that has been rewound and
    // played on.
    played.session.KeepUndo();
    played.Type(u"look");
    played.Type(u"look");
    EXPECT_TRUE(played.session.Undo());
    EXPECT_TRUE(played.session.Undo());
    played.Type(u"look");
    Harness fresh;
    fresh.Load(script);
    // Neither game is given a script name, so they agree on it, and the same text gives the same
    // digest.
    ASSERT_EQ(RestoreGameText(fresh.session, SaveGameText(played.session)), u"");
    EXPECT_TRUE(fresh.world() == played.world());
  }
}

// --- Files ---

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBeside) {
  TempFolder folder;
  const fs::path file = folder.path / "a.json";
  ASSERT_EQ(WriteFileAtomically(file, "first"), u"");
  // The second write meets an existing file, the first a free path; both must work, and the folder
  // listing then shows that no helper file stayed behind.
  ASSERT_EQ(WriteFileAtomically(file, "second"), u"");
  EXPECT_EQ(ReadAll(file), "second");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.json"});
}

// A player who keeps a save elsewhere through a link finds the link still there and the
// file it points to written, in a folder that holds nothing else of the write.
TEST(AtomicFile, WritesThroughASymbolicLink) {
  TempFolder folder;
  fs::create_directory(folder.path / "elsewhere");
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // link is made and the write begins.
  std::ofstream(folder.path / "elsewhere" / "game.json") << "first";
  // The link's target is relative and is resolved from the folder of the link, not from the
  // working directory. A write that resolved it the other way would miss the file.
  fs::create_symlink(fs::path("elsewhere") / "game.json", folder.path / "link.json");
  ASSERT_EQ(WriteFileAtomically(folder.path / "link.json", "second"), u"");
  EXPECT_TRUE(fs::is_symlink(folder.path / "link.json"));
  EXPECT_EQ(ReadAll(folder.path / "elsewhere" / "game.json"), "second");
  std::vector<std::string> names = folder.Names();
  // Directory order is unspecified, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"elsewhere", "link.json"}));
  std::vector<std::string> inside;
  for (const auto& e : fs::directory_iterator(folder.path / "elsewhere"))
    inside.push_back(e.path().filename());
  EXPECT_EQ(inside, std::vector<std::string>{"game.json"});
}

TEST(AtomicFile, AFailedWriteKeepsWhatWasThere) {
  TempFolder folder;
  fs::create_directory(folder.path / "taken");
  std::ofstream(folder.path / "taken" / "inside") << "kept";
  // Two ways to fail: the target is a folder with something in it, and the parent folder does not
  // exist. The listing at the end shows that neither left a helper file and that the absent folder
  // was not created.
  EXPECT_NE(WriteFileAtomically(folder.path / "taken", "new"), u"");
  EXPECT_EQ(ReadAll(folder.path / "taken" / "inside"), "kept");
  EXPECT_NE(WriteFileAtomically(folder.path / "no-such-folder" / "a.json", "new"), u"");
  std::vector<std::string> names = folder.Names();
  EXPECT_EQ(names, std::vector<std::string>{"taken"});
}

// Only a regular file or a free path is replaced; everything else is refused and left as it
// was. A link to a device stands for /dev/null: the real one is never touched.
TEST(AtomicFile, RefusesWhatIsNoRegularFileAndLeavesItAsItWas) {
  TempFolder folder;
  const fs::path& f = folder.path;
  ASSERT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
  fs::create_directory(f / "folder");
  fs::create_symlink("/dev/full", f / "device");
  fs::create_symlink(f / "fifo", f / "to-fifo");
  // Nothing exists at the target. The write must refuse rather than create it, which is checked
  // after the loop.
  fs::create_symlink(f / "nowhere", f / "dangling");
  std::ofstream(f / "locked.json") << "kept";
  // The text is written first, as the owner loses the right to write here.
  fs::permissions(f / "locked.json", fs::perms::owner_read | fs::perms::group_read);
  std::ofstream(f / "game.teg") << "pn hi";
  fs::create_symlink("game.teg", f / "game-link");
  // Only the direct path is registered. The game-link row shows that a link leading to it is
  // refused for the same reason, so protection cannot depend on how the path is spelled.
  NeverReplace(f / "game.teg");
  const struct {
    const char* name;
    std::u16string reason;
  } cases[] = {
      {"fifo", u"на этом месте не обычный файл, а устройство или канал"},
      {"folder", u"на этом месте папка"},
      {"device", u"ссылка ведёт не на обычный файл"},
      {"to-fifo", u"ссылка ведёт не на обычный файл"},
      {"dangling", u"ссылка ведёт не на обычный файл"},
      {"locked.json", u"файл только для чтения"},
      {"game.teg", u"это файл самой игры"},
      {"game-link", u"это файл самой игры"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // symlink_status looks at the link itself and does not follow it. With plain status, a link
    // replaced by a regular file could go unnoticed.
    const fs::file_status before = fs::symlink_status(f / c.name);
    EXPECT_EQ(WhyNotWritable(f / c.name), c.reason);
    // The check and the write must give the same reason, so what a player is told beforehand
    // agrees with what saving then does.
    EXPECT_EQ(WriteFileAtomically(f / c.name, "new"), c.reason);
    const fs::file_status after = fs::symlink_status(f / c.name);
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
  }
  // Type and permissions would not reveal changed contents, so the two regular files are read back
  // as well.
  EXPECT_EQ(ReadAll(f / "locked.json"), "kept");
  EXPECT_EQ(ReadAll(f / "game.teg"), "pn hi");
  EXPECT_FALSE(fs::exists(f / "nowhere"));
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dangling", "device", "fifo", "folder", "game-link",
                                             "game.teg", "locked.json", "to-fifo"}));
  fs::permissions(f / "locked.json", fs::perms::owner_write, fs::perm_options::add);
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
  TempFolder folder;
  // Two modes, 0600 and 0644, since a write that gave each new file one fixed mode could pass with
  // one of them but not with both. The second round reuses the file left by the first.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read}) {
    const fs::path file = folder.path / "a.json";
    std::ofstream(file) << "first";
    fs::permissions(file, mode);
    ASSERT_EQ(WriteFileAtomically(file, "second"), u"");
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(fs::status(file).permissions(), mode);
  }
}

TEST(AtomicFile, TellsAMissingFolderBeforeAnythingIsWritten) {
  TempFolder folder;
  std::ofstream(folder.path / "plain") << "x";
  EXPECT_EQ(WhyNotWritable(folder.path / "no-such-folder" / "a.json"), u"такой папки нет");
  // A regular file standing where a folder is needed counts as no folder, while the same file as
  // the target itself, two lines down, may be replaced.
  EXPECT_EQ(WhyNotWritable(folder.path / "plain" / "a.json"), u"такой папки нет");
  EXPECT_EQ(WhyNotWritable(folder.path / "a.json"), u"");
  EXPECT_EQ(WhyNotWritable(folder.path / "plain"), u"");
  // Asking must leave no trace: neither a.json nor a trial file may have appeared.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
}

// A story longer than a saved game may be is refused when saving, with its size: never a
// file that restoring then refuses.
TEST(SavedGameFile, RefusesToWriteWhatCouldNotBeRead) {
  TempFolder folder;
  // "ж" takes two bytes in UTF-8, so one line is 2 МБ and the seventeen printings below come to 34
  // МБ, already over the limit of 32. The size in the message is higher because the file holds
  // more than the printed lines.
  const std::u16string line(1 << 20, u'ж');
  Harness h;
  h.Load({u"globalfunc длинно,p " + line, u"wait"});
  for (int i = 0; i < 17; ++i) h.Type(u"длинно");
  const std::u16string message = SaveGame(h.session, folder.path / "long.json");
  EXPECT_EQ(message,
            u"Игра не сохранена: сохранение заняло бы 37 МБ, а сохранённая игра может занимать "
            u"не больше 32 МБ.");
  // The refusal comes before anything reaches the disk, not even a partial file.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(SavedGameFile, SavesAndRestoresThroughTheDisk) {
  TempFolder folder;
  Played played;
  const fs::path file = folder.path / "game.json";
  // Goes through the file calls instead of the text ones, so writing, reading back and restoring
  // are tested as one chain.
  ASSERT_EQ(SaveGame(played.h.session, file), u"");
  Fresh fresh;
  ASSERT_EQ(RestoreGame(fresh.h.session, file), u"");
  EXPECT_TRUE(fresh.h.world() == played.h.world());
}

// Paths that hold no saved game: each is refused at once with its own reason, and the
// running game stays as it was. A FIFO that nobody writes to must not hold the window.
TEST(SavedGameFile, RefusesWhatIsNoFile) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder.path / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder.path / "folder");
  fs::create_symlink(folder.path / "nowhere", folder.path / "dangling");
  // The dangling link gives the same message as an absent file because opening follows the link.
  // The FIFO can be opened but has no writer, so it reads as empty instead of waiting for one.
  const struct {
    const char* name;
    std::u16string message;
  } cases[] = {
      {"missing.json", u"Файла сохранения нет."},
      {"dangling", u"Файла сохранения нет."},
      {"folder", u"Это папка, а не файл сохранения."},
      {"fifo", u"Файл сохранения пуст."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh other;
    // Takes the item first, so a refused restore that put the game back to its start would be
    // noticed.
    other.h.Type(u"взять шишка");
    const World world = other.h.world();
    EXPECT_EQ(RestoreGame(other.h.session, folder.path / c.name), c.message);
    EXPECT_TRUE(other.h.world() == world);
  }
}

// A saved game read through a symbolic link, and through a pipe as a shell's <(...) hands it
// over: a path that opens the read end of a pipe whose writer has written it all.
TEST(SavedGameFile, RestoresThroughALinkAndAPipe) {
  TempFolder folder;
  Played played;
  ASSERT_EQ(SaveGame(played.h.session, folder.path / "game.json"), u"");
  fs::create_symlink(folder.path / "game.json", folder.path / "link.json");
  Fresh linked;
  ASSERT_EQ(RestoreGame(linked.h.session, folder.path / "link.json"), u"");
  EXPECT_TRUE(linked.h.world() == played.h.world());

  // Element 0 is the end to read from, element 1 the end to write to.
  std::array<int, 2> pipe{};
  ASSERT_EQ(::pipe(pipe.data()), 0);
  ASSERT_LT(played.saved.size(), std::size_t{4096});  // fits in the pipe without a reader
  // Nobody reads yet, so the whole save must go in with one write; a short count would leave a cut
  // file and fail the restore for another reason.
  ASSERT_EQ(::write(pipe[1], played.saved.data(), played.saved.size()),
            static_cast<ssize_t>(played.saved.size()));
  ::close(pipe[1]);
  Fresh piped;
  // The writing end is already closed, which lets the reader meet the end of the data instead of
  // waiting for more. The reading end must stay open until the restore is done, because the
  // /proc/self/fd path exists only as long as this descriptor does.
  EXPECT_EQ(RestoreGame(piped.h.session, "/proc/self/fd/" + std::to_string(pipe[0])), u"");
  ::close(pipe[0]);
  EXPECT_TRUE(piped.h.world() == played.h.world());
}

}  // namespace
}  // namespace talewisp::testing
