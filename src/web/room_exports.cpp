// The engine's entry point for the page's live region: where the player is, as the look word
// describes the room, read from the running game without anything shown in its window.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "game/look.h"
#include "text/utf8.h"
#include "web/engine_program.h"

namespace {

// A window that keeps what the look prints and shows nothing.
class DescriptionWindow final : public talewisp::GameWindow {
 public:
  const std::u16string& text() const { return text_; }

  void AppendOutput(std::u16string_view text) override { text_ += text; }
  void ClearOutput() override { text_.clear(); }
  void PutOutputCaretAtStart() override {}
  void ScrollOutputToEnd() override {}
  void SetOutputLocked(bool) override {}
  void SetInputText(std::u16string_view) override {}
  void ShowMessage(std::u16string_view, std::u16string_view, talewisp::MessageIcon) override {}
  void SetCaption(std::u16string_view) override {}
  void SetBoxWidths(double) override {}
  void SetBackground(talewisp::Rgb) override {}
  void EnableShrinkTimer() override {}
  void PrintOnSurface(std::u16string_view) override {}
  void EndProgram() override {}

 private:
  std::u16string text_;
};

}  // namespace

extern "C" {

// Replies with the player's room described as the look word describes it (UTF-8, line breaks
// CR LF), from a copy of the world, so the game and its story stay as they are; empty while
// the engine is at work or before a game. Returns the reply's size.
EMSCRIPTEN_KEEPALIVE int tw_room_description() {
  const talewisp::web::Program* p = talewisp::web::CurrentProgram();
  if (p == nullptr || talewisp::web::Running() || p->window.ended()) {
    talewisp::web::Reply(std::string());
    return 0;
  }
  DescriptionWindow window;
  auto look = std::make_unique<talewisp::Game>(window);  // a world is large for the stack
  look->world = p->session.world();
  talewisp::DescribeRoomOrItems(*look, u"");
  talewisp::web::Reply(talewisp::Utf16ToUtf8(window.text()));
  return talewisp::web::ReplySize();
}

}  // extern "C"
