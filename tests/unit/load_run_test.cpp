// Loading a script into its line table and running it: line ends, stop lines, labels,
// nested runs of goto, and reading files (the ones that cannot be read too).
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/game_file.h"
#include "harness.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

namespace fs = std::filesystem;

const std::u16string kUnknownTitle = u"Внимание!";

std::u16string UnknownStatementText(std::u16string_view keyword, std::u16string_view line) {
  return u"Внимание! Неизвестная комманда (#" + std::u16string(keyword) + u"#)\rСтрока файла: " +
         std::u16string(line) + u"\rПредупреждать об это в дальнейшем?";
}

std::vector<std::u16string> Lines(std::initializer_list<std::u16string_view> lines) {
  return {lines.begin(), lines.end()};
}

// The text of every slot of the line table.
std::vector<std::u16string> Texts(const ScriptLines& lines) {
  std::vector<std::u16string> texts;
  for (std::size_t k = 0; k < lines.size(); ++k) texts.push_back(lines[k]);
  return texts;
}

fs::path Fixture(const char* name) {
  return fs::path(TALEWISP_TEST_DIR) / "unit" / "fixtures" / name;
}

// Reads the file and loads it, as both programs do; false when it could not be read.
bool LoadFile(Harness& h, const fs::path& path) {
  const ScriptFile file = ReadScriptFile(path);
  if (file.ok) h.session.LoadScript(file.bytes);
  return file.ok;
}

// --- The line table -------------------------------------------------------------------------

struct LineCase {
  const char* what;
  std::string bytes;
  std::int16_t lineCount;
  std::vector<std::u16string> lines;
};

TEST(LoadRun, CarriageReturnsCutTheLinesAndTheLastSlotIsAlwaysEmpty) {
  const LineCase cases[] = {
      {"CR LF after each line", "a\r\nb\r\nc\r\n", 4, Lines({u"a", u"b", u"c", u"", u""})},
      {"no line end after the last", "a\r\nb\r\nc", 3, Lines({u"a", u"b", u"c", u""})},
      {"CR alone ends a line", "a\rb\rc", 3, Lines({u"a", u"b", u"c", u""})},
      {"LF alone ends nothing", "a\nb\nc\n", 1, Lines({u"abc", u""})},
      {"LF dropped wherever it stands", "\na\n\r\n\nb", 2, Lines({u"a", u"b", u""})},
      {"empty lines kept", "a\r\r\nb", 3, Lines({u"a", u"", u"b", u""})},
      {"LF CR is an empty line", "\n\r", 2, Lines({u"", u"", u""})},
      {"empty file", "", 1, Lines({u"", u""})},
      {"NUL is a character", std::string("a\0b", 3), 1, Lines({std::u16string(u"a\0b", 3), u""})},
      {"bytes above 127 through Windows-1251", "\xCA\xEB\xFE\xF7 \xA8\x98", 1,
       Lines({u"Ключ Ё\u0098", u""})},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.session.LoadScript(c.bytes);
    EXPECT_EQ(h.world().LineCount, c.lineCount);
    EXPECT_EQ(Texts(h.world().Lines), c.lines);
  }
}

TEST(LoadRun, LinesJoinedByLineFeedsAloneRunAsOneLine) {
  Harness h;
  h.session.LoadScript("pn a\npn b\n");
  EXPECT_EQ(h.window.output, u"apn b\r\n\r\n");
}

// A script that holds 32767 or more carriage returns would need more lines than a 16-bit
// count can number: the first 32767 lines are kept and the author is told.
TEST(LoadRun, AFileOfMoreThan32767LinesKeepsTheFirst32767) {
  Harness h;
  h.session.LoadScript(std::string(32766, '\r') + "pn kept\rpn lost");
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_EQ(h.world().LineCount, 32767);
  ASSERT_EQ(h.world().Lines.size(), 32768u);
  EXPECT_EQ(h.world().Lines[32766], u"pn kept");
  EXPECT_EQ(h.world().Lines[32767], u"");
  EXPECT_EQ(h.window.output, u"kept\r\n\r\n");
}

TEST(LoadRun, AFileOfExactly32767LinesLoadsWhole) {
  Harness h;
  h.session.LoadScript(std::string(32766, '\r') + "pn last");
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(h.world().LineCount, 32767);
  ASSERT_EQ(h.world().Lines.size(), 32768u);
  EXPECT_EQ(h.world().Lines[32766], u"pn last");
  EXPECT_EQ(h.window.output, u"last\r\n\r\n");
}

// --- The run loop ---------------------------------------------------------------------------

TEST(LoadRun, TheRunStopsOnTheFirstStopLineAndPrintsOneLineBreak) {
  Harness h;
  h.Load({u"pn Hello", u"wait", u"pn Bye", u"wait"});
  EXPECT_EQ(h.window.output, u"Hello\r\n\r\n");
  EXPECT_EQ(h.world().CurLine, 1);
}

TEST(LoadRun, WithoutAStopLineEverySlotRunsAndCurLineEndsPastTheLastSlot) {
  Harness h;
  h.Load({u"pn a", u"pn b"});
  EXPECT_EQ(h.window.output, u"a\r\nb\r\n\r\n");
  EXPECT_EQ(h.world().LineCount, 3);
  EXPECT_EQ(h.world().CurLine, 4);
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(LoadRun, OnlyALineOfExactlyWaitStops) {
  for (const std::u16string_view line :
       {u"Wait", u"WAIT", u"wait ", u" wait", u"wait & pn x", u"wait 5", u"waiting"}) {
    SCOPED_TRACE(Utf16ToUtf8(line));
    Harness h;
    h.Load({u"pn A", line, u"pn B"});
    const bool printsX = line == u"wait & pn x";
    const bool unknown = line == u"waiting";
    EXPECT_EQ(h.window.output, printsX ? u"A\r\nx\r\nB\r\n\r\n" : u"A\r\nB\r\n\r\n");
    EXPECT_EQ(h.window.boxes.size(), unknown ? 1u : 0u);
  }
}

TEST(LoadRun, RemAndWaitStatementsDoNothing) {
  Harness h;
  h.Load({u"rem old & pn x", u"rem Foo bar & wait & wait 3 & rem"});
  EXPECT_EQ(h.window.output, u"x\r\n\r\n");
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(LoadRun, ALoadDoesNotClearTheOutput) {
  Harness h;
  h.window.output = u"before ";
  h.Load({u"pn after"});
  EXPECT_EQ(h.window.output, u"before after\r\n\r\n");
}

// --- Labels and goto ------------------------------------------------------------------------

TEST(LoadRun, GotoFindsTheLabelIgnoringCaseButNothingElse) {
  struct Case {
    std::u16string_view label;
    bool found;
  };
  for (const Case& c : {Case{u"start:", true}, Case{u"START:", true}, Case{u"Start:", true},
                        Case{u"start :", false}, Case{u"start: ", false}, Case{u" start:", false},
                        Case{u"start", false}, Case{u"start::", false}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.label));
    Harness h;
    h.Load({u"goto Start", u"pn top", u"wait", c.label, u"pn S", u"wait"});
    // Found: the section prints S and its run's line break; the outer run goes on after
    // the section's stop line, runs the empty slots and prints its own line break.
    EXPECT_EQ(h.window.output, c.found ? u"S\r\n\r\n\r\n" : u"top\r\n\r\n");
  }
}

TEST(LoadRun, CyrillicLabelsAreFoundIgnoringCase) {
  Harness h;
  h.Load({u"goto ёлка", u"wait", u"ЁЛКА:", u"pn Ель", u"wait"});
  EXPECT_EQ(h.window.output, u"Ель\r\n\r\n\r\n");
}

TEST(LoadRun, TheLastOfTwoEqualLabelsWins) {
  Harness h;
  h.Load(
      {u"goto intro", u"wait", u"intro:", u"pn first", u"wait", u"intro:", u"pn second", u"wait"});
  EXPECT_EQ(h.window.output, u"second\r\n\r\n\r\n");
}

TEST(LoadRun, GotoToAnUnknownLabelDoesNothing) {
  Harness h;
  h.Load({u"goto nowhere & pn same line", u"pn next", u"wait"});
  EXPECT_EQ(h.window.output, u"same line\r\nnext\r\n\r\n");
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(LoadRun, AnInnerRunPastTheEndEndsTheOuterRunToo) {
  Harness h;
  h.Load({u"pn A", u"goto x", u"pn B", u"wait", u"x:", u"pn C"});
  EXPECT_EQ(h.window.output, u"A\r\nC\r\n\r\n\r\n");
  EXPECT_EQ(h.world().LineCount, 7);
  // The inner run left CurLine at 8; the outer loop's step takes it to 9.
  EXPECT_EQ(h.world().CurLine, 9);
}

TEST(LoadRun, AStopLineEndsOnlyTheInnermostRun) {
  Harness h;
  h.Load({u"goto x & pn after", u"pn never", u"wait", u"x:", u"p S", u"wait", u"pn outer", u"wait",
          u"pn never either"});
  // The rest of the interrupted line runs, then the outer run goes on after the section's
  // stop line up to the next stop line.
  EXPECT_EQ(h.window.output, u"S\r\nafter\r\nouter\r\n\r\n");
  EXPECT_EQ(h.world().CurLine, 7);
}

TEST(LoadRun, GotoToTheLabelJustAboveTheRunningLineDoesNothing) {
  Harness h;
  h.Load({u"goto a", u"wait", u"a:", u"goto a", u"pn next", u"wait"});
  EXPECT_EQ(h.window.output, u"next\r\n\r\n\r\n");
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(LoadRun, ALabelLineReachedInSequenceIsAnUnknownStatement) {
  Harness h;
  h.Load({u"pn a", u"pn b", u"Start: here", u"pn c"});
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_EQ(h.window.boxes[0],
            (Box{UnknownStatementText(u"start:", u" 3"), kUnknownTitle, MessageIcon::Stop}));
  EXPECT_EQ(h.window.output, u"a\r\nb\r\nc\r\n\r\n");
}

TEST(LoadRun, MessagesFromASectionNameTheSectionsLine) {
  Harness h;
  h.Load({u"goto x & Later", u"wait", u"x:", u"Inner", u"wait"});
  ASSERT_EQ(h.window.boxes.size(), 2u);
  EXPECT_EQ(h.window.boxes[0].text, UnknownStatementText(u"inner", u" 4"));
  // Back in the interrupted line, CurLine is where the inner run stopped.
  EXPECT_EQ(h.window.boxes[1].text, UnknownStatementText(u"later", u" 5"));
}

TEST(LoadRun, GotoFromAFunctionBodyRunsTheSectionDuringPlay) {
  Harness h;
  h.Load({u"globalfunc прыг,goto sec | pn back", u"globalfunc bad,Oops", u"pn top", u"wait",
          u"sec:", u"pn section", u"wait"});
  EXPECT_EQ(h.window.output, u"top\r\n\r\n");
  EXPECT_EQ(h.Answer(u"прыг"), u"\r\n>прыг\r\nsection\r\n\r\nback\r\n");
  EXPECT_EQ(h.world().CurLine, 6);  // where the section's run stopped
  // Messages from later bodies name the line where the last run stopped.
  h.Type(u"bad");
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_EQ(h.window.boxes[0].text, UnknownStatementText(u"oops", u" 7"));
}

TEST(LoadRun, AfterARunPastTheEndMessagesNameTheLineAfterTheLastSlot) {
  Harness h;
  h.Load({u"globalfunc bad,Oops"});
  EXPECT_EQ(h.world().CurLine, 3);
  h.Type(u"bad");
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_EQ(h.window.boxes[0].text, UnknownStatementText(u"oops", u" 4"));
}

// --- Files ----------------------------------------------------------------------------------

TEST(LoadRun, LoadFileReadsTheFileAsWindows1251Bytes) {
  Harness h;
  EXPECT_TRUE(LoadFile(h, Fixture("greeting.teg")));
  EXPECT_EQ(h.window.output, u"Привет, Ёлка!\r\n\r\n");
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(LoadRun, MixedLineEndsFromAFile) {
  Harness h;
  EXPECT_TRUE(LoadFile(h, Fixture("mixed_endings.teg")));
  EXPECT_EQ(h.world().LineCount, 4);
  EXPECT_EQ(Texts(h.world().Lines), Lines({u"pn one", u"pn two", u"pn three", u"pn four", u""}));
  EXPECT_EQ(h.window.output, u"one\r\ntwo\r\nthree\r\nfour\r\n\r\n");
}

TEST(LoadRun, AFileWithLineFeedsAloneIsOneLine) {
  Harness h;
  EXPECT_TRUE(LoadFile(h, Fixture("lf_only.teg")));
  EXPECT_EQ(h.world().LineCount, 1);
  EXPECT_EQ(h.window.output, u"apn b\r\n\r\n");
}

TEST(LoadRun, ABinaryFileYieldsOddLinesThatWarn) {
  Harness h;
  EXPECT_TRUE(LoadFile(h, Fixture("binary.teg")));
  ASSERT_EQ(h.window.boxes.size(), 2u);
  // The keyword is everything before the first blank, lower-cased (Я to я).
  EXPECT_EQ(h.window.boxes[0].text,
            UnknownStatementText(std::u16string(u"\0\x01я\u0098", 4), u" 1"));
  EXPECT_EQ(h.window.boxes[1].text, UnknownStatementText(u"абв", u" 2"));
}

// The file is not read, and the box the programs show names it and gives the reason.
void ExpectUnreadable(const fs::path& path, std::u16string_view reason) {
  const ScriptFile file = ReadScriptFile(path);
  EXPECT_FALSE(file.ok);
  EXPECT_TRUE(file.bytes.empty());
  EXPECT_EQ(file.reason, reason);
  const std::u16string text = UnreadableFileMessage(path, file.reason);
  EXPECT_NE(text.find(Utf8ToUtf16(path.string())), std::u16string::npos) << Utf16ToUtf8(text);
  EXPECT_NE(text.find(file.reason), std::u16string::npos) << Utf16ToUtf8(text);
  EXPECT_EQ(kUnreadableFileTitle, u"Ошибка!");
}

TEST(LoadRun, AMissingFileIsReported) {
  const TempFolder dir;
  ExpectUnreadable(dir.path / "нет такого.teg", u"файл не найден");
}

TEST(LoadRun, AFileInAMissingDirectoryIsReported) {
  const TempFolder dir;
  ExpectUnreadable(dir.path / "нет" / "game.teg", u"файл не найден");
}

TEST(LoadRun, ADirectoryIsReported) {
  const TempFolder dir;
  fs::create_directory(dir.path / "game.teg");
  ExpectUnreadable(dir.path / "game.teg", u"это папка, а не файл");
}

// While it lives, this thread is held to file permissions as any user is: root's power to read
// and search past them is set aside, and given back at the end. Without that power (any other
// user) nothing changes.
class PermissionsHeld {
 public:
  PermissionsHeld() {
    held_ = ::syscall(SYS_capget, &header_, saved_) == 0;
    if (!held_) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    held_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionsHeld() {
    if (held_) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionsHeld(const PermissionsHeld&) = delete;
  PermissionsHeld& operator=(const PermissionsHeld&) = delete;
  bool held() const { return held_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool held_ = false;
};

TEST(LoadRun, AFileWithoutReadPermissionIsReported) {
  const TempFolder dir;
  const fs::path path = dir.path / "secret.teg";
  WriteBytes(path, "pn secret\r\n");
  fs::permissions(path, fs::perms::none);
  const PermissionsHeld permissions;  // root, as the tests run in CI, reads any file otherwise
  ASSERT_TRUE(permissions.held()) << std::strerror(errno);
  ASSERT_FALSE(std::ifstream(path).is_open()) << "the file can still be read";
  ExpectUnreadable(path, u"нет прав на чтение файла");
}

TEST(LoadRun, AFileTakenForAFolderIsReported) {
  const TempFolder dir;
  WriteBytes(dir.path / "game.teg", "pn a\r\n");
  ExpectUnreadable(dir.path / "game.teg" / "other.teg", u"одна из папок пути не существует");
}

TEST(LoadRun, AnEmptyFileLoadsAsAnEmptyGame) {
  const TempFolder dir;
  const fs::path path = dir.path / "empty.teg";
  WriteBytes(path, "");
  Harness h;
  EXPECT_TRUE(LoadFile(h, path));
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(h.world().LineCount, 1);
  EXPECT_EQ(h.window.output, u"\r\n");
}

}  // namespace
}  // namespace talewisp::testing
