#include "check/checker_load.h"

#include "game/quiet_window.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"

namespace talewisp {
namespace {

// The box's first line: what is wrong; the lines after it name the statement and the line.
std::u16string_view FirstLine(std::u16string_view text) { return text.substr(0, text.find(u'\r')); }

// What a box is about, for marks and for telling it apart from what the checker found itself.
FindingKind KindOfBox(std::u16string_view text) {
  if (text.starts_with(u"Внимание! Неизвестная")) return FindingKind::Statement;
  if (text.starts_with(u"Нельзя") || text.starts_with(u"Сценарий") ||
      text.starts_with(u"Файл игры слишком длинный"))
    return FindingKind::Limit;
  if (text.starts_with(u"Слишком глубокая вложенность")) return FindingKind::Nesting;
  if (text.find(u"присвоении комнате функции") != std::u16string_view::npos)
    return FindingKind::Placement;
  if (text.find(u"предмет, которого нет") != std::u16string_view::npos)
    return FindingKind::Reference;
  if (text.find(u"Команда: if ") != std::u16string_view::npos) return FindingKind::Condition;
  return FindingKind::Parameter;
}

}  // namespace

class RecordedLoad::Window final : public QuietWindow {
 public:
  void ShowMessage(std::u16string_view text, std::u16string_view, MessageIcon) override {
    Record(text);
  }
  void PrintOnSurface(std::u16string_view text) override { Record(text); }

  const World* world = nullptr;
  std::vector<Finding> boxes;

 private:
  void Record(std::u16string_view text) {
    // The lines beyond the table are told where they start.
    const int line = text.starts_with(u"Файл игры слишком длинный")
                         ? kMaxLineCount + 1
                         : static_cast<int>(world->CurLine) + 1;
    const FindingKind kind = KindOfBox(text);
    std::u16string told = u"при загрузке игра покажет: «" + std::u16string(FirstLine(text)) + u"»";
    // Where the checker could not follow the load (after a goto), the fix is the same.
    if (kind == FindingKind::Placement)
      told += u"; такие функции бывают только у предметов: опишите функцию после item";
    boxes.push_back({line, std::move(told), kind});
  }
};

RecordedLoad::RecordedLoad(std::string_view bytes)
    : window_(std::make_unique<Window>()), game_(std::make_unique<Game>(*window_)) {
  window_->world = &game_->world;
  game_->world.LookWord = u"осм";  // as the game window's Load sets it
  BeginRun(*game_);
  LoadScriptBytes(*game_, bytes);
}

RecordedLoad::~RecordedLoad() = default;

const std::vector<Finding>& RecordedLoad::Boxes() const { return window_->boxes; }

Game& RecordedLoad::game() { return *game_; }

}  // namespace talewisp
