// Typed lines against one fixed world: the input, split at line feeds and read as
// Windows-1251, is submitted line by line as the player's commands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/game_session.h"
#include "null_window.h"
#include "text/cp1251.h"

namespace {

// A small world that uses every kind of function, name and condition the matching meets.
constexpr std::u16string_view kWorld[] = {
    u"gamename Проба",
    u"exitview 1",
    u"setlooktext смотреть",
    u"globalfunc помощь;подсказка,pn Ищите ключ. | if ходы>3 then pn Уже поздно.",
    u"globalfunc считать,set ходы=ходы | if ходы<5 then pn мало * run шаг else pn много",
    u"globalfunc конец,goto финал",
    u"item Ключ",
    u"+title ключ",
    u"+text Старый ключ.",
    u"+downtext На полу лежит ключ.",
    u"pickable",
    u"+func взять #;поднять #,pickup Ключ | pn Взят #.",
    u"+func_inv повернуть #;вставить # в замок,if $ход=зал then set дверь=1 * pn Щёлк. else pn "
    u"Здесь нет замка.",
    u"+func_loc пнуть #,pn Ключ отлетел. | deleteitem зал,Ключ | changeroom сад | +item Ключ | "
    u"changeroom зал",
    u"item Лампа",
    u"+title лампа",
    u"+text Медная лампа.",
    u"+func взять #,pickup Лампа | set свет=1",
    u"+func_inv бросить #,--item Лампа | set свет=0 | room зал | +item Лампа | done",
    u"+func_inv потереть #;тереть #,if свет=1 then if #Ключ=1 then pn Джинн! * ++item Монета "
    u"else pn Пусто. else pn Темно.",
    u"item Монета",
    u"+title монета",
    u"+func_inv подбросить #,pn Орёл. | -func подбросить #",
    u"done",
    u"room зал",
    u"+title Зал",
    u"+text Большой зал.@Двери на север и восток.",
    u"+item Ключ",
    u"+func с;север,setroom сад",
    u"+func в;восток,if дверь=1 then setroom погреб else pn Заперто.",
    u"+func шаг;идти,pn Шаг. | set ходы=ходы",
    u"+func открыть дверь;открыть,if #Ключ=1 then set дверь=1 * pn Открыто. else pn Нужен ключ.",
    u"done",
    u"room сад",
    u"+title Сад",
    u"+text Тихий сад.",
    u"+item Лампа",
    u"lie 1",
    u"+func ю;юг,setroom зал",
    u"+func копать;рыть яму,if копано=0 then set копано=1 * pn Нашли монету. * ++item Монета "
    u"else pn Яма пуста.",
    u"+func шаг,run копать | run копать",
    u"done",
    u"room погреб",
    u"+title Погреб",
    u"+text Сырой погреб.",
    u"dark 1",
    u"+func з;запад,changeroom зал | pn Вы в зале.",
    u"+func зажечь свет,if свет=1 then dark 0 * pn Светло. else pn Нечем.",
    u"+func вниз,goto подвал",
    u"done",
    u"setroom зал",
    u"wait",
    u"подвал:",
    u"pn Глубоко внизу.",
    u"if ходы>0 then set ходы=0 & -func вниз",
    u"wait",
    u"финал:",
    u"pn Конец.",
    u"cls & die",
    u"wait",
};

// Joins the kWorld lines into one script, ending every line in CR LF, the last included, and
// encodes it as Windows-1251 bytes for LoadScript. If the encoding fails the result is an empty
// script, so new lines in kWorld must keep to characters that code page has.
std::string WorldBytes() {
  std::u16string text;
  for (const std::u16string_view line : kWorld) {
    text += line;
    text += u"\r\n";
  }
  return talewisp::EncodeCp1251(text).value_or(std::string{});
}

// Output past this ends the input early: every command is bounded on its own, and the
// fuzzer looks for faults, not for long stories.
constexpr std::size_t kOutputBound = 1'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first run and shared by all later ones, since the world never changes between
  // inputs.
  static const std::string world = WorldBytes();
  std::string_view lines(reinterpret_cast<const char*>(data), size);

  // A new window and session for each input, so a result depends on that input alone and can be
  // replayed. The session is given the window by reference, so the window is declared first and
  // outlives it.
  talewisp::testing::NullWindow window;
  talewisp::GameSession session(window);
  session.LoadScript(world);
  // Both stops are tested only between commands, so the command that crosses kOutputBound still
  // runs to its end. An empty input skips the loop, and just the loading of the world is
  // exercised.
  while (!lines.empty() && !window.ended && window.printed < kOutputBound) {
    const std::size_t end = lines.find('\n');
    // Appended, not assigned: whatever the input box still holds stands before the new line in the
    // command. With no line feed left, end is npos and substr takes all the rest.
    window.input += talewisp::DecodeCp1251(lines.substr(0, end));
    session.Submit(window.input);
    // Steps past the line feed. "a\n\nb" gives three commands, "a", an empty one and "b", while
    // "a\n" gives only "a", because nothing remains after its line feed.
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
  }
  return 0;
}
