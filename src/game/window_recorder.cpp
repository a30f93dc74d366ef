/*
 * Notes what a game does to its window while passing the calls on. A setter marks the recorder as
 * touched, keeps the new value, then calls the real window. The story lives in one growing buffer
 * that states and marks share by pointer and length; this needs the characters within a shared
 * length to stay as they are, so clearing a shared buffer starts a new one. Replay goes through
 * the same setters, so the recorder ends up holding the state it shows.
 */
#include "game/window_recorder.h"

#include <utility>

namespace talewisp {

StoryText::StoryText(std::u16string text)
    : buffer_(std::make_shared<const std::u16string>(std::move(text))), length_(buffer_->size()) {}

std::u16string_view StoryText::view() const {
  // A default-made text has no buffer. The cut to `length_` hides what was appended after this
  // text was taken.
  if (!buffer_) return {};
  return std::u16string_view(*buffer_).substr(0, length_);
}

WindowState WindowRecorder::State() const {
  // `state_.story` stays empty in the recorder; the story is joined to the settings only in the
  // copy handed out.
  WindowState state = state_;
  state.story = StoryText(story_, story_->size());
  return state;
}

WindowRecorder::Mark WindowRecorder::MarkNow() const {
  // Holding `story_` here raises its use count, so a clear before Rewind leaves the marked buffer
  // whole.
  return Mark{story_, story_->size(), state_, untouched_, storyChanges_};
}

// The buffer marked holds the marked story and what was appended since (a clear since then
// started a new buffer, since the mark shares this one): cut back to the marked length. No
// snapshot reads past it, for every snapshot was taken before the mark.
void WindowRecorder::Rewind(Mark mark) {
  story_ = std::move(mark.story);
  story_->resize(mark.length);
  state_ = std::move(mark.state);
  untouched_ = mark.untouched;
  storyChanges_ = mark.storyChanges;
}

void WindowRecorder::Replay(const WindowState& state) {
  if (!untouched_) ResetToStart();
  if (!state.story.empty()) AppendOutput(state.story.view());
  if (state.caretAtEnd) {
    ScrollOutputToEnd();
  } else {
    PutOutputCaretAtStart();
  }
  // The recorded start value is locked, so only an unlocked state needs a call; settings that were
  // never set likewise keep the window's own values.
  if (!state.outputLocked) SetOutputLocked(false);
  if (state.caption) SetCaption(*state.caption);
  if (state.boxWidthsCm) SetBoxWidths(*state.boxWidthsCm);
  if (state.background) SetBackground(*state.background);
  if (state.shrinkTimerOn) EnableShrinkTimer();
  for (const std::u16string& line : state.surface) PrintOnSurface(line);
  if (!state.inputText.empty()) SetInputText(state.inputText);
}

void WindowRecorder::AppendOutput(std::u16string_view text) {
  Touch();
  ++storyChanges_;
  story_->append(text);
  window_.AppendOutput(text);
}

// Snapshots may still share the old buffer: the cleared story starts a new one.
void WindowRecorder::ClearOutput() {
  Touch();
  ++storyChanges_;
  if (story_.use_count() > 1) {
    story_ = std::make_shared<std::u16string>();
  } else {
    story_->clear();
  }
  window_.ClearOutput();
}

void WindowRecorder::PutOutputCaretAtStart() {
  Touch();
  state_.caretAtEnd = false;
  window_.PutOutputCaretAtStart();
}

void WindowRecorder::ScrollOutputToEnd() {
  Touch();
  state_.caretAtEnd = true;
  window_.ScrollOutputToEnd();
}

void WindowRecorder::SetOutputLocked(bool locked) {
  Touch();
  state_.outputLocked = locked;
  window_.SetOutputLocked(locked);
}

void WindowRecorder::SetInputText(std::u16string_view text) {
  Touch();
  state_.inputText = text;
  window_.SetInputText(text);
}

void WindowRecorder::SetCaption(std::u16string_view caption) {
  Touch();
  state_.caption = std::u16string(caption);
  window_.SetCaption(caption);
}

void WindowRecorder::SetBoxWidths(double centimetres) {
  Touch();
  state_.boxWidthsCm = centimetres;
  window_.SetBoxWidths(centimetres);
}

void WindowRecorder::SetBackground(Rgb colour) {
  Touch();
  state_.background = colour;
  window_.SetBackground(colour);
}

void WindowRecorder::EnableShrinkTimer() {
  Touch();
  state_.shrinkTimerOn = true;
  window_.EnableShrinkTimer();
}

void WindowRecorder::PrintOnSurface(std::u16string_view text) {
  Touch();
  state_.surface.emplace_back(text);
  window_.PrintOnSurface(text);
}

void WindowRecorder::ResetToStart() {
  state_ = WindowState{};
  ++storyChanges_;
  // A new buffer rather than a clear in place: the state being replayed may share the old one, and
  // its text is read after this.
  story_ = std::make_shared<std::u16string>();
  untouched_ = true;
  window_.ResetToStart();
}

}  // namespace talewisp
