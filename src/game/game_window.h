#pragma once
// The game window as the core sees it. Every effect the game has on the window goes
// through this interface; each front end implements it, and the tests record it.
// All calls come from the one thread that runs the game.
#include <cstdint>
#include <string>
#include <string_view>

namespace talewisp {

enum class MessageIcon { None, Stop, Exclamation };

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The width of the story area and the command box once `picture` has narrowed them.
inline constexpr double kPictureBoxWidthCm = 8.0;

// The window as it is created, before a game changes it, and as ResetToStart puts it back.
inline constexpr std::u16string_view kStartCaption = u"Игра";
inline constexpr Rgb kStartBackground{0xE0, 0xE0, 0xE0};

// The shrinking timer: every tick takes a step off the window's client area, in twips, until
// the floor (the toolkit sets none of its own, so the window keeps a sliver of its corner).
struct TwipSize {
  int width = 0;
  int height = 0;
};
inline constexpr int kShrinkTickMs = 100;
inline constexpr TwipSize kShrinkStep{200, 100};
inline constexpr TwipSize kShrinkFloor{1800, 300};

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // --- The story area (`Output`) ---
  // Appends `text` at the end; line breaks are the pair CR LF. Costs in proportion to
  // `text`. Moves neither the caret nor the view.
  virtual void AppendOutput(std::u16string_view text) = 0;
  // Empties the story area.
  virtual void ClearOutput() = 0;
  // Text that one run appended and then cleared, handed over just before ClearOutput: the
  // player never saw it. The default appends it as any other text.
  virtual void AppendClearedOutput(std::u16string_view text) { AppendOutput(text); }
  // Caret at the start with nothing selected, the view at the beginning of the text
  // (where every change of the story text leaves them).
  virtual void PutOutputCaretAtStart() = 0;
  // Caret after the last character with nothing selected, the view at the end.
  virtual void ScrollOutputToEnd() = 0;
  // Read-only for the player (true at start) or editable; the program still prints.
  virtual void SetOutputLocked(bool locked) = 0;

  // --- The command box (`Input1`) ---
  // The front end keeps the box and hands its line over through GameSession::Submit; the
  // game empties it after taking a line and prefills it ("###").
  // Replaces the box's text and puts its caret after the last character.
  virtual void SetInputText(std::u16string_view text) = 0;

  // --- The window ---
  // A modal box with an OK button; returns when the player has closed it. Line breaks
  // in `text` are CR alone. An empty `title` asks for the application's default title.
  virtual void ShowMessage(std::u16string_view text, std::u16string_view title,
                           MessageIcon icon) = 0;
  virtual void SetCaption(std::u16string_view caption) = 0;
  // Sets the width of the story area and then of the command box, in centimetres (the only
  // width a game sets is kPictureBoxWidthCm).
  virtual void SetBoxWidths(double centimetres) = 0;
  virtual void SetBackground(Rgb colour) = 0;
  // Switches on the timer that shrinks the window by kShrinkStep every kShrinkTickMs (the
  // front end runs it).
  virtual void EnableShrinkTimer() = 0;
  // Prints one line of text straight onto the window's own surface, behind its controls;
  // the next call prints below it. Line breaks in `text` are CR alone.
  virtual void PrintOnSurface(std::u16string_view text) = 0;
  // Ends the whole program at once: no further handler of any window runs.
  virtual void EndProgram() = 0;

  // --- Keeping a game (restore, undo, restart) ---
  // Puts the window back as it was created: an empty story with its caret at the start,
  // the start caption, colour and box widths, the story read-only, the shrinking timer off
  // and the window at its first size, nothing on the surface, an empty command box. Called
  // only before a saved, an earlier or a new game is shown in a window that has already
  // played; never while a game plays on. The default empties the story and the command box.
  virtual void ResetToStart() {
    ClearOutput();
    PutOutputCaretAtStart();
    SetInputText(u"");
  }
};

}  // namespace talewisp
