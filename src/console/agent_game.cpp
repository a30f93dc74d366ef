/*
 * Plays a GameSession against a window that draws nothing and gathers whatever the session shows
 * into one AgentReply. A request acts on the session and then takes the gathered reply, so nothing
 * shown for one request turns up in the next. Restore, undo and restart find out whether the world
 * changed by comparing its hash before and after, while a typed line relies on the session's own
 * count and flag. The list of useful lines comes from trying candidates on the live session.
 */
#include "console/agent_game.h"

#include <unordered_set>
#include <utility>

#include "console/matching.h"
#include "console/saved_game.h"
#include "game/command_words.h"
#include "game/quiet_window.h"

namespace talewisp {
namespace {

// CR LF and a lone CR as "\n".
std::u16string WithLineFeeds(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      out += u'\n';
      // Skips the second half of a CR LF pair, so "a\r\nb\rc" gives "a\nb\nc" and not an empty
      // line after "a".
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::u16string WhyLineCannotBeTyped(std::u16string_view line) {
  if (line.find_first_of(u"\r\n") == std::u16string_view::npos) return {};
  return u"в строке команды не может быть перевода строки: она набирается одной строкой";
}

// Gathers what a request shows; a box is answered at once, as the batch mode answers it.
class AgentGame::Window final : public QuietWindow {
 public:
  void AppendOutput(std::u16string_view text) override { reply.text += WithLineFeeds(text); }
  // As the terminal writes it: what was shown before the clear, then a form feed.
  void ClearOutput() override {
    reply.text += u'\f';
    reply.cleared = true;
  }
  void ResetToStart() override {
    ClearOutput();
    caption.reset();
    // Also drops gameFilledInput, so text put in the box before the reset is not joined to the
    // next typed line.
    SetInputText(u"");
  }
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon) override {
    reply.boxes.push_back({std::u16string(title), WithLineFeeds(text)});
  }
  void SetCaption(std::u16string_view text) override { caption = std::u16string(text); }
  void SetInputText(std::u16string_view text) override {
    input = text;
    gameFilledInput = !text.empty();
  }
  // The line to submit: appended to what the game put into the command box, if anything.
  std::u16string Typed(std::u16string_view line) {
    // With "сказать " in the box, the line "да" is submitted as "сказать да". The flag falls
    // before the submit, so text the game puts there while answering marks the box anew; input
    // itself goes stale and counts only while the flag is set.
    std::u16string box = gameFilledInput ? input + std::u16string(line) : std::u16string(line);
    gameFilledInput = false;
    return box;
  }
  // Leaves an empty reply behind; caption and input stay, since they describe the window and not
  // one request.
  AgentReply Take() { return std::exchange(reply, AgentReply{}); }

  AgentReply reply;
  std::optional<std::u16string> caption;
  std::u16string input;
  bool gameFilledInput = false;
};

// window_ is declared before session_, so it exists when the session is given it and is destroyed
// after the session. Taking the reply here keeps the opening out of the first Step.
AgentGame::AgentGame(std::shared_ptr<const std::string> script, std::u16string name)
    : window_(std::make_unique<Window>()),
      session_(std::make_unique<GameSession>(
          *window_, SessionOptions{.undoDepth = kUndoDepth, .scriptName = std::move(name)})) {
  session_->LoadScript(std::move(script));
  opening_ = window_->Take();
}

// Defined here because deleting the unique_ptr's Window needs the complete type, which the header
// only declares.
AgentGame::~AgentGame() = default;

AgentReply AgentGame::Step(std::u16string_view line) {
  const int moves = session_->CommandsAnswered();
  session_->Submit(window_->Typed(line));
  AgentReply reply = window_->Take();
  // If the count did not move, the flag about the last command is not consulted and changed is
  // false.
  reply.changed = session_->CommandsAnswered() != moves && session_->LastCommandChangedTheWorld();
  return reply;
}

std::string AgentGame::Save() { return SaveGameText(*session_); }

std::optional<std::u16string> AgentGame::Restore(std::string_view text, AgentReply& reply) {
  const WorldHash before = Hash();
  std::u16string error = RestoreGameText(*session_, text);
  // Taken before the error check, so output of a refused restore does not wait for the next
  // request.
  reply = window_->Take();
  if (!error.empty()) return error;
  reply.changed = Hash() != before;
  return std::nullopt;
}

bool AgentGame::Undo(AgentReply& reply) {
  const WorldHash before = Hash();
  const bool undone = session_->Undo();
  reply = window_->Take();
  reply.changed = Hash() != before;
  return undone;
}

AgentReply AgentGame::Restart() {
  const WorldHash before = Hash();
  session_->Restart();
  AgentReply reply = window_->Take();
  reply.changed = Hash() != before;
  return reply;
}

std::vector<std::u16string> AgentGame::CandidateLines() const {
  std::vector<std::u16string> candidates;
  std::unordered_set<std::u16string> seen;
  const auto add = [&](std::u16string line) {
    // insert copies the line, which leaves it whole for the move; a repeated line keeps its first
    // place.
    if (seen.insert(line).second) candidates.push_back(std::move(line));
  };
  for (const CommandWord& row : kCommandWords)
    if (row.command == OwnCommand::Move) add(std::u16string(row.word));
  for (std::u16string& line : FunctionLines(session_->world())) add(std::move(line));
  for (const CommandWord& row : kCommandWords)
    if (row.command != OwnCommand::Move) add(std::u16string(row.word));
  for (auto& [line, name] : ShadowedFunctionLines(session_->world())) add(std::move(line));
  return candidates;
}

std::vector<std::u16string> AgentGame::ValidLines() {
  std::vector<std::u16string> valid;
  std::unordered_set<std::u16string> listed;
  const auto tryLine = [&](std::u16string line) {
    if (listed.contains(line)) return;
    // Tried with the game's own text in front, as Step would submit it, but listed without it,
    // because Step adds it again.
    if (!session_->TryLine(window_->gameFilledInput ? window_->input + line : line)) return;
    listed.insert(line);
    valid.push_back(std::move(line));
  };
  const auto shadowed = ShadowedFunctionLines(session_->world());
  std::unordered_set<std::u16string> shadowLines;
  for (const auto& [line, name] : shadowed) shadowLines.insert(line);
  // Shadowed lines wait for the second pass, which needs to know whether the plain word was
  // listed: if "вниз" works, its dotted line is left out.
  for (std::u16string& line : CandidateLines())
    if (!shadowLines.contains(line)) tryLine(std::move(line));
  // A function the console's own word hides is listed by its other line only when the word
  // itself changes nothing (a way down while the player lies, a function named like the look
  // word): where the word works, its line is the shortest.
  for (const auto& [line, name] : shadowed)
    if (!listed.contains(name)) tryLine(line);
  return valid;
}

std::u16string AgentGame::Caption() const {
  return window_->caption ? *window_->caption : std::u16string(kStartCaption);
}

AgentThing AgentGame::Room() const {
  const World& w = session_->world();
  // An index outside the table gives an empty id and title.
  if (w.CurRoom < 0 || w.CurRoom > kMaxSlot) return {};
  const talewisp::Room& room = w.Rooms[static_cast<std::size_t>(w.CurRoom)];
  return {room.Id, room.Title};
}

std::vector<AgentThing> AgentGame::Inventory() const {
  const World& w = session_->world();
  std::vector<AgentThing> things;
  for (std::size_t i = 0; i < w.Inventory.size(); ++i)
    if (w.Inventory[i] == kTrue) things.push_back({w.Items[i].Id, w.Items[i].Name});
  return things;
}

}  // namespace talewisp
