#pragma once
// A GameWindow that passes every call on to the front end's window and remembers what the
// game has made the window show: the story text and each setting the script changed. A
// snapshot of the game reads the window's state here; restoring replays it through here.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_window.h"

namespace talewisp {

// The story text at one moment. Appending never changes text already written, so a copy
// shares the story's buffer and costs nothing however long the story has grown.
class StoryText {
 public:
  StoryText() = default;
  explicit StoryText(std::u16string text);

  // Valid until the next call that changes the story.
  std::u16string_view view() const;
  bool empty() const { return length_ == 0; }

 private:
  friend class WindowRecorder;
  StoryText(std::shared_ptr<const std::u16string> buffer, std::size_t length)
      : buffer_(std::move(buffer)), length_(length) {}

  std::shared_ptr<const std::u16string> buffer_;
  std::size_t length_ = 0;
};

// The window's state that a game can set, relative to the window as it was created. Values
// left empty were never set, so the window shows its own start values.
struct WindowState {
  StoryText story;
  bool caretAtEnd = false;  // the last caret move: to the end (after a command) or the start
  bool outputLocked = true;
  std::optional<std::u16string> caption;
  std::optional<double> boxWidthsCm;
  std::optional<Rgb> background;
  bool shrinkTimerOn = false;
  std::vector<std::u16string> surface;  // lines printed on the window's surface, top down
  std::u16string inputText;             // what the game put into the command box
};

class WindowRecorder final : public GameWindow {
 public:
  explicit WindowRecorder(GameWindow& window) : window_(window) {}

  // What the game has made the window show so far.
  WindowState State() const;
  // True while the game has not yet changed the window at all.
  bool Untouched() const { return untouched_; }
  // Counts the story's changes (appends and clears), so a caller can tell whether a
  // command printed anything.
  std::size_t StoryChanges() const { return storyChanges_; }

  // Puts the window back as it was created (ResetToStart) unless it is still untouched,
  // then replays `state` onto it.
  void Replay(const WindowState& state);

  // What the recorder holds at one moment, so that a line only tried can be taken out of it
  // again at the cost of what the line printed (the story is never copied).
  struct Mark {
    std::shared_ptr<std::u16string> story;
    std::size_t length = 0;
    WindowState state;
    bool untouched = true;
    std::size_t storyChanges = 0;
  };
  Mark MarkNow() const;
  // Back to `mark`, as if nothing had been recorded since; nothing reaches the window.
  void Rewind(Mark mark);

  void AppendOutput(std::u16string_view text) override;
  void ClearOutput() override;
  void PutOutputCaretAtStart() override;
  void ScrollOutputToEnd() override;
  void SetOutputLocked(bool locked) override;
  void SetInputText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override {
    window_.ShowMessage(text, title, icon);
  }
  void SetCaption(std::u16string_view caption) override;
  void SetBoxWidths(double centimetres) override;
  void SetBackground(Rgb colour) override;
  void EnableShrinkTimer() override;
  void PrintOnSurface(std::u16string_view text) override;
  void EndProgram() override { window_.EndProgram(); }
  void ResetToStart() override;

 private:
  void Touch() { untouched_ = false; }

  GameWindow& window_;
  std::shared_ptr<std::u16string> story_ = std::make_shared<std::u16string>();
  WindowState state_;  // everything but the story
  bool untouched_ = true;
  std::size_t storyChanges_ = 0;
};

}  // namespace talewisp
