// Every golden game, snapshotted after each of its commands: a fresh session restored from
// the snapshot (directly, and through a saved game's text) answers the rest of the
// walkthrough byte for byte as the uninterrupted run did, on both of the terminal's streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/game_session.h"
#include "console/saved_game.h"
#include "term/batch_screen.h"
#include "term/input_lines.h"
#include "term/term_window.h"

namespace talewisp::term {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two streams of talewisp-term, kept in memory.
class Streams {
 public:
  // open_memstream keeps the addresses of these fields and fills them in at a flush or a close.
  // The pointers and sizes are therefore declared above the FILE handles: members are initialised
  // in that order, and the reverse would reset the fields after the streams had been given their
  // addresses.
  Streams()
      : out_(open_memstream(&outData_, &outSize_)), err_(open_memstream(&errData_, &errSize_)) {}
  // Closing comes first: it writes what is still buffered and may move the data, and the buffer's
  // final address is known and left to the caller to free after that.
  ~Streams() {
    std::fclose(out_);
    std::fclose(err_);
    std::free(outData_);
    std::free(errData_);
  }
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;

  std::FILE* out() { return out_; }
  std::FILE* err() { return err_; }
  // The flush brings outData_ and outSize_ up to date; before it they may describe an older,
  // smaller buffer. Pointer and size together keep any zero bytes.
  std::string Out() {
    std::fflush(out_);
    return {outData_, outSize_};
  }
  std::string Err() {
    std::fflush(err_);
    return {errData_, errSize_};
  }

 private:
  char* outData_ = nullptr;
  std::size_t outSize_ = 0;
  char* errData_ = nullptr;
  std::size_t errSize_ = 0;
  std::FILE* out_;
  std::FILE* err_;
};

// The terminal's window, except that ending the program only stops the run (as
// TermWindow::EndProgram writes it, without leaving the test).
class Player final : public GameWindow {
 public:
  Player() : screen(streams.out(), streams.err()), window(screen) {}

  void AppendOutput(std::u16string_view text) override { window.AppendOutput(text); }
  void ClearOutput() override { window.ClearOutput(); }
  void PutOutputCaretAtStart() override { window.PutOutputCaretAtStart(); }
  void ScrollOutputToEnd() override { window.ScrollOutputToEnd(); }
  void SetOutputLocked(bool locked) override { window.SetOutputLocked(locked); }
  void SetInputText(std::u16string_view text) override { window.SetInputText(text); }
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override {
    window.ShowMessage(text, title, icon);
  }
  void SetCaption(std::u16string_view caption) override { window.SetCaption(caption); }
  void SetBoxWidths(double centimetres) override { window.SetBoxWidths(centimetres); }
  void SetBackground(Rgb colour) override { window.SetBackground(colour); }
  void EnableShrinkTimer() override { window.EnableShrinkTimer(); }
  void PrintOnSurface(std::u16string_view text) override { window.PrintOnSurface(text); }
  // Called while session.Submit runs, so it raises a flag that Play reads before the next line and
  // then types no more. It finishes the screen itself, which is why Play leaves out its own Finish
  // after an ending.
  void EndProgram() override {
    screen.Finish();
    screen.Notice("end");
    ended = true;
  }
  void ResetToStart() override { ADD_FAILURE() << "a fresh window needs no reset"; }

  // Types each line from `first` on, as batch mode does, until the game ends the program.
  void Play(const std::vector<std::u16string>& lines, std::size_t first) {
    for (std::size_t i = first; i < lines.size() && !ended; ++i) {
      window.TypeLine(lines[i]);
      session.Submit(window.BoxText());
    }
    if (!ended) screen.Finish();
  }

  Streams streams;
  BatchScreen screen;
  TermWindow window;
  GameSession session{*this};
  bool ended = false;
};

struct Mark {
  std::size_t out;
  std::size_t err;
};

struct Walkthrough {
  std::string name;
  std::string script;
  std::vector<std::u16string> lines;
};

std::vector<Walkthrough> GoldenWalkthroughs() {
  std::vector<Walkthrough> found;
  const fs::path folder = fs::path(TALEWISP_TEST_DIR) / "transcripts";
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".in") continue;
    Walkthrough walk;
    // For a file forest.win.in the name is forest.win: forest.win.teg beside it is taken if it
    // exists, otherwise forest.teg from the games folder. A name without a dot serves whole as the
    // game's name, since substr up to npos keeps all of it.
    walk.name = entry.path().stem().string();
    fs::path game = entry.path();
    game.replace_extension(".teg");
    // A bundled game's walkthroughs, one an ending, are named GAME.ENDING.
    const std::string bundled = walk.name.substr(0, walk.name.find('.'));
    if (!fs::exists(game)) game = fs::path(TALEWISP_GAMES_DIR) / (bundled + ".teg");
    walk.script = ReadFile(game);
    InputLines cutter;
    const auto keep = [&](std::u16string_view line) { walk.lines.emplace_back(line); };
    cutter.Feed(ReadFile(entry.path()), keep);
    cutter.Finish(keep);
    found.push_back(std::move(walk));
  }
  return found;
}

enum class Route { Snapshot, SavedGameText };

// Element k of marks, and of snapshots or savedTexts, describes the run after k commands, so
// element 0 is the state straight after the load and lines[k] is the next command to play. A
// walkthrough of three commands gives up to four points, and from point 2 only the third command
// is replayed.
void CheckRoundTrips(const Walkthrough& walk, Route route) {
  SCOPED_TRACE(walk.name + (route == Route::Snapshot ? " (snapshot)" : " (saved game)"));
  Player uninterrupted;
  uninterrupted.session.SetScriptName(u"game.teg");
  uninterrupted.session.LoadScript(walk.script);
  std::vector<Snapshot> snapshots;
  std::vector<std::string> savedTexts;
  std::vector<Mark> marks;
  const auto keep = [&] {
    // Whatever the screen still buffers must reach the streams before they are measured, or the
    // mark would lie too early and the tail would hold output of commands already played.
    uninterrupted.screen.Flush();
    marks.push_back({uninterrupted.streams.Out().size(), uninterrupted.streams.Err().size()});
    if (route == Route::Snapshot) {
      snapshots.push_back(uninterrupted.session.TakeSnapshot());
    } else {
      savedTexts.push_back(SaveGameText(uninterrupted.session));
    }
  };
  keep();
  for (std::size_t i = 0; i < walk.lines.size() && !uninterrupted.ended; ++i) {
    uninterrupted.Play(std::vector<std::u16string>{walk.lines[i]}, 0);
    if (!uninterrupted.ended) keep();
  }
  const std::string out = uninterrupted.streams.Out();
  const std::string err = uninterrupted.streams.Err();
  ASSERT_GE(marks.size(), 2u) << "the walkthrough plays no command";

  for (std::size_t k = 0; k < marks.size(); ++k) {
    SCOPED_TRACE("restored after command " + std::to_string(k));
    Player restored;
    restored.session.SetScriptName(u"game.teg");
    if (route == Route::Snapshot) {
      restored.session.Restore(snapshots[k]);
    } else {
      // A saved text is restored into a session already prepared with the script, while a snapshot
      // is restored without that step. An empty result is the answer for success.
      restored.session.PrepareScript(walk.script);
      ASSERT_EQ(RestoreGameText(restored.session, savedTexts[k]), u"");
    }
    restored.screen.Flush();
    // Measured after the restoring, so that anything it printed is left out. The two runs may have
    // different text before this point, so each side is cut at its own offset.
    const Mark start{restored.streams.Out().size(), restored.streams.Err().size()};
    restored.Play(walk.lines, k);
    EXPECT_EQ(restored.streams.Out().substr(start.out), out.substr(marks[k].out));
    EXPECT_EQ(restored.streams.Err().substr(start.err), err.substr(marks[k].err));
    // HasFailure looks at the whole running test, so after one bad walkthrough the later ones stop
    // after their first point too.
    if (::testing::Test::HasFailure()) return;  // one failing point tells enough
  }
}

TEST(SnapshotRoundTrip, EveryGoldenWalkthroughGoesOnAsTheUninterruptedRunAfterEveryCommand) {
  const std::vector<Walkthrough> walks = GoldenWalkthroughs();
  // With no walkthrough found the loop would pass without checking anything.
  ASSERT_FALSE(walks.empty());
  for (const Walkthrough& walk : walks) CheckRoundTrips(walk, Route::Snapshot);
}

TEST(SnapshotRoundTrip, ThroughASavedGameFileToo) {
  for (const Walkthrough& walk : GoldenWalkthroughs()) CheckRoundTrips(walk, Route::SavedGameText);
}

}  // namespace
}  // namespace talewisp::term
