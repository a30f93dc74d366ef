// The story area of the real game window, each case ending with the layout and paint the
// player would see.
// - CommandOutput: one command's answer after 10 lines of story and after 100,000: since text
//   is only ever inserted at the end, the long game should cost no more than twice the short
//   one. Each iteration types a look command, which echoes it, prints a room of several lines
//   and scrolls to the end.
// - ParagraphCommand/N: one command whose body is N `p` statements, one growing paragraph.
// - NoBreakSpacedCommand/N: the same with a no-break space after every three letters.
// - UnbrokenWordCommand/N: one command that prints N letters without a blank, a word longer
//   than the line: it must wrap anywhere and stay under a second for a million letters.
// - ParagraphTopPart/N: a script whose top part is N `p` lines.
// - LongParagraphAppends/N: N appends into one paragraph through the window interface, each
//   followed by the caret move that every print makes, gathered as one command's are.
// - LongParagraphAppendsOneByOne/N: the same, each append shown as it comes: every one lays the
//   whole paragraph out again, which is why the window gathers them.
//   output_bench [--benchmark_...]   (runs offscreen unless QT_QPA_PLATFORM says otherwise)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "app/desktop_game_window.h"
#include "app/output_box.h"
#include "app/program.h"
#include "game/gathered_window.h"
#include "game_scripts.h"
#include "text/cp1251.h"

namespace {

using talewisp::app::DesktopGameWindow;

std::string Cp1251(std::u16string_view text) {
  return talewisp::EncodeCp1251(text).value_or(std::string{});
}

const std::string& Script() {
  static const std::string script = Cp1251(
      u"room hall\r\n+title Зал\r\n+text Большой зал с колоннами. На стенах висят старые "
      u"гобелены, а в углу стоит холодный камин.\r\n+item key\r\ndone\r\n"
      u"item key\r\n+title ключ\r\n+downtext На полу лежит ржавый ключ.\r\ndone\r\n"
      u"exitview 1\r\nsetroom hall\r\nwait\r\n");
  return script;
}

void FillStory(DesktopGameWindow& form, long lines) {
  std::u16string story;
  for (long line = 0; line < lines; ++line) {
    story += u"Строка прошлой истории номер " +
             std::u16string(1, static_cast<char16_t>(u'0' + line % 10)) + u"\r\n";
  }
  form.AppendOutput(story);
  form.ScrollOutputToEnd();
  QCoreApplication::processEvents();
}

void CommandOutput(benchmark::State& state) {
  const long base = state.range(0);
  talewisp::app::Program program([] {});
  DesktopGameWindow form(program, talewisp::app::TwipScale(96));
  form.show();
  form.session().LoadScript(Script());
  FillStory(form, base);
  auto* output = form.findChild<QPlainTextEdit*>("Output");
  for (auto _ : state) {
    form.session().Submit(u"осм");
    QCoreApplication::processEvents();  // layout and paint, as the player would see it
    // Keep the story near its starting length, off the clock.
    if (output->blockCount() > base + 2000) {
      state.PauseTiming();
      form.ClearOutput();
      FillStory(form, base);
      state.ResumeTiming();
    }
  }
  state.counters["lines"] = static_cast<double>(output->blockCount());
}

BENCHMARK(CommandOutput)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Types `command` into a game window playing `script`, from an empty story each time.
void OneCommand(benchmark::State& state, const std::string& script, const QString& command) {
  talewisp::app::Program program([] {});
  DesktopGameWindow form(program, talewisp::app::TwipScale(96));
  form.show();
  form.Load(script);
  QCoreApplication::processEvents();
  auto* input = form.findChild<QLineEdit*>("Input1");
  auto* enter = form.findChild<QPushButton*>("BtnOk");
  for (auto _ : state) {
    state.PauseTiming();
    form.ClearOutput();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    input->setText(command);
    enter->click();  // as Enter in the command box does
    QCoreApplication::processEvents();
  }
}

void ParagraphCommand(benchmark::State& state) {
  OneCommand(state, talewisp::bench::ParagraphBodyScript(static_cast<int>(state.range(0))),
             QStringLiteral("абзац"));
}
BENCHMARK(ParagraphCommand)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void UnbrokenWordCommand(benchmark::State& state) {
  OneCommand(state, talewisp::bench::UnbrokenWordScript(static_cast<int>(state.range(0))),
             QStringLiteral("слово"));
}
BENCHMARK(UnbrokenWordCommand)
    ->Arg(300000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void NoBreakSpacedCommand(benchmark::State& state) {
  OneCommand(state, talewisp::bench::NoBreakSpacedScript(static_cast<int>(state.range(0))),
             QStringLiteral("слово"));
}
BENCHMARK(NoBreakSpacedCommand)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void ParagraphTopPart(benchmark::State& state) {
  const std::string script = talewisp::bench::ParagraphTopScript(static_cast<int>(state.range(0)));
  talewisp::app::Program program([] {});
  for (auto _ : state) {
    DesktopGameWindow form(program, talewisp::app::TwipScale(96));
    form.show();
    form.Load(script);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(ParagraphTopPart)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// `appends` prints into one paragraph through the window interface, each followed by the caret
// move that every print makes; gathered as a command's are, or each shown as it comes.
void GrowParagraph(benchmark::State& state, bool gathered) {
  const long appends = state.range(0);
  talewisp::app::Program program([] {});
  DesktopGameWindow form(program, talewisp::app::TwipScale(96));
  form.show();
  QCoreApplication::processEvents();
  auto* story = dynamic_cast<talewisp::app::OutputBox*>(form.findChild<QPlainTextEdit*>("Output"));
  if (story == nullptr) {
    state.SkipWithError("no story area");
    return;
  }
  talewisp::GatheredWindow gatherer(form);
  talewisp::GameWindow& window = gathered ? static_cast<talewisp::GameWindow&>(gatherer) : form;
  for (auto _ : state) {
    state.PauseTiming();
    form.ClearOutput();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    for (long k = 0; k < appends; ++k) {
      window.AppendOutput(u"слово ");
      window.PutOutputCaretAtStart();
    }
    window.ScrollOutputToEnd();
    gatherer.Flush();
    QCoreApplication::processEvents();
  }
}

void LongParagraphAppends(benchmark::State& state) { GrowParagraph(state, true); }
void LongParagraphAppendsOneByOne(benchmark::State& state) { GrowParagraph(state, false); }
BENCHMARK(LongParagraphAppends)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(LongParagraphAppendsOneByOne)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
