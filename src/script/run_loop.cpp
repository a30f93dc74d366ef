#include "script/run_loop.h"

#include <string>

#include "game/output.h"
#include "script/messages.h"
#include "script/sequences.h"
#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

constexpr std::u16string_view kStopLine = u"wait";

}  // namespace

void SplitScriptLines(Game& g, std::string_view bytes) {
  World& w = g.world;
  std::size_t carriageReturns = 0;
  for (const char b : bytes)
    if (b == '\r') ++carriageReturns;
  // LineCount is a 16-bit count: a longer script keeps its first lines only.
  const bool tooLong = carriageReturns + 1 > static_cast<std::size_t>(kMaxLineCount);
  const std::size_t lineCount = tooLong ? kMaxLineCount : carriageReturns + 1;
  w.LineCount = static_cast<std::int16_t>(lineCount);
  w.Lines.assign(lineCount + 1, std::u16string{});
  std::size_t k = 0;
  for (const char b : bytes) {
    if (b == '\r') {
      if (++k == lineCount) break;
    } else if (b != '\n') {
      w.Lines[k].push_back(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    }
  }
  g.labelSlots.clear();
  for (std::size_t i = 0; i < w.Lines.size(); ++i)
    if (w.Lines[i].ends_with(u':')) g.labelSlots[ToLower(w.Lines[i])] = static_cast<int>(i);
  if (tooLong) {
    ShowScriptBox(g,
                  u"Файл игры слишком длинный: в нём больше " + PlainNumberText(kMaxLineCount) +
                      u" строк.\rСтроки после " + PlainNumberText(kMaxLineCount) +
                      u"-й не загружены.",
                  u"Что-то не так", MessageIcon::Exclamation);
  }
}

namespace {

const std::u16string& LineAt(const World& w, double slot) {
  static const std::u16string kNone;
  if (slot < 0 || slot >= static_cast<double>(w.Lines.size())) return kNone;
  return w.Lines[static_cast<std::size_t>(slot)];
}

}  // namespace

void LoadScriptBytes(Game& g, std::string_view bytes) {
  SplitScriptLines(g, bytes);
  g.world.CurLine = 0;
  ОбработкаФайла(g);
}

void ОбработкаФайла(Game& g) {
  World& w = g.world;
  {
    const NestingScope scope(g);
    if (!scope.entered()) return;
    while (!g.stopping) {
      if (LineAt(w, w.CurLine) == kStopLine) break;
      ОбработкаСтроки(g, static_cast<int>(w.CurLine));
      if (g.stopping) return;
      w.CurLine += 1;  // after the line: a goto in it may have moved CurLine
      if (w.CurLine > w.LineCount) break;
    }
  }
  if (!g.stopping) Enter(g);  // every run loop ends with one line break
}

void ОбработкаСтроки(Game& g, int НомерСтроки) {
  ИсполнитьКомманду(g, LineAt(g.world, НомерСтроки));
}

void DoGoto(Game& g, std::u16string_view Пар) {
  World& w = g.world;
  const double remembered = w.CurLine;
  // The last label line that matches wins; a label of no line does nothing.
  const auto found = g.labelSlots.find(ToLower(Пар) + u":");
  if (found != g.labelSlots.end()) w.CurLine = found->second + 1;
  if (w.CurLine != remembered) ОбработкаФайла(g);
}

}  // namespace talewisp
