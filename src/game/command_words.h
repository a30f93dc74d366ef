#pragma once
// The console's own words: the ordered table the command processor answers a line's first word
// from, before any function of the script is matched. The script checker reads the same table
// to tell which function names typed lines never reach.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace talewisp {

// What the console does for a first word of its table.
enum class OwnCommand {
  ShowInfo,       // "~info": a box with the first name of the second item's first function
  ChangeColour,   // "/цвет"
  EndProgram,     // "~quit", "~exit"
  ToggleLock,     // "~lock"
  About,          // "about"
  Wait,           // "ждать"
  Debug,          // "debug"
  ShrinkTimer,    // "###1"
  Look,           // the look word (not in the table: the script may change it)
  Help,           // "помощь"
  Inventory,      // "инв" ...
  Move,           // the eight movement words
  ClearStory,     // "cls"
  KnownVerb,      // a verb the console knows: matched with the known-verb mark
  Kill,           // "убить": "убить себя" answers itself, else a known verb
  ListVariables,  // "###_per"
  PrefillInput,   // "###"
};

struct CommandWord {
  std::u16string_view word;
  OwnCommand command;
};

// In the order the console tries them: the first row that fits wins. The look word is tried
// after the first kRowsBeforeLookWord rows.
inline constexpr std::array<CommandWord, 43> kCommandWords = {{
    {u"~info", OwnCommand::ShowInfo},
    {u"/цвет", OwnCommand::ChangeColour},
    {u"~quit", OwnCommand::EndProgram},
    {u"~exit", OwnCommand::EndProgram},
    {u"~lock", OwnCommand::ToggleLock},
    {u"about", OwnCommand::About},
    {u"ждать", OwnCommand::Wait},
    {u"debug", OwnCommand::Debug},
    {u"###1", OwnCommand::ShrinkTimer},
    {u"помощь", OwnCommand::Help},
    {u"инв", OwnCommand::Inventory},
    {u"инвентарь", OwnCommand::Inventory},
    {u"карман", OwnCommand::Inventory},
    {u"крм", OwnCommand::Inventory},
    {u"с", OwnCommand::Move},
    {u"в", OwnCommand::Move},
    {u"ю", OwnCommand::Move},
    {u"з", OwnCommand::Move},
    {u"вперёд", OwnCommand::Move},
    {u"вверх", OwnCommand::Move},
    {u"вниз", OwnCommand::Move},
    {u"назад", OwnCommand::Move},
    {u"cls", OwnCommand::ClearStory},
    {u"использовать", OwnCommand::KnownVerb},
    {u"включить", OwnCommand::KnownVerb},
    {u"выключить", OwnCommand::KnownVerb},
    {u"съесть", OwnCommand::KnownVerb},
    {u"есть", OwnCommand::KnownVerb},
    {u"взять", OwnCommand::KnownVerb},
    {u"убить", OwnCommand::Kill},
    {u"толкнуть", OwnCommand::KnownVerb},
    {u"опустить", OwnCommand::KnownVerb},
    {u"выбросить", OwnCommand::KnownVerb},
    {u"сожрать", OwnCommand::KnownVerb},
    {u"растоптать", OwnCommand::KnownVerb},
    {u"врубить", OwnCommand::KnownVerb},
    {u"разрушить", OwnCommand::KnownVerb},
    {u"уничтожить", OwnCommand::KnownVerb},
    {u"разбудить", OwnCommand::KnownVerb},
    {u"выпить", OwnCommand::KnownVerb},
    {u"защититься", OwnCommand::KnownVerb},
    {u"###_per", OwnCommand::ListVariables},
    {u"###", OwnCommand::PrefillInput},
}};
inline constexpr std::size_t kRowsBeforeLookWord = 9;

// The command a line beginning with `word` reaches when the look word is `lookWord`;
// nothing when the word goes to the function matching as an unknown word.
constexpr std::optional<OwnCommand> CommandOf(std::u16string_view word,
                                              std::u16string_view lookWord) {
  for (std::size_t row = 0; row < kCommandWords.size(); ++row) {
    if (row == kRowsBeforeLookWord && word == lookWord) return OwnCommand::Look;
    if (kCommandWords[row].word == word) return kCommandWords[row].command;
  }
  return std::nullopt;
}

// The rows of one command, in table order.
template <OwnCommand command>
constexpr auto WordsOf() {
  constexpr std::size_t count = static_cast<std::size_t>(
      std::count_if(kCommandWords.begin(), kCommandWords.end(),
                    [](const CommandWord& row) { return row.command == command; }));
  std::array<std::u16string_view, count> words{};
  std::size_t k = 0;
  for (const CommandWord& row : kCommandWords)
    if (row.command == command) words[k++] = row.word;
  return words;
}

inline constexpr auto kInventoryWords = WordsOf<OwnCommand::Inventory>();
inline constexpr auto kMovementWords = WordsOf<OwnCommand::Move>();

constexpr bool IsMovementWord(std::u16string_view word) {
  return std::find(kMovementWords.begin(), kMovementWords.end(), word) != kMovementWords.end();
}

// The direction letters: the movement words of one letter ("с", "в", "ю", "з"). A room's
// function of such a name is reached by moving only, never by the matching.
constexpr bool IsDirectionLetter(std::u16string_view name) {
  return name.size() == 1 && IsMovementWord(name);
}

// The function names that "look" lists as a room's exits: the movement words, and "вперед"
// as players type it.
constexpr bool IsExitName(std::u16string_view name) {
  return IsMovementWord(name) || name == u"вперед";
}

// A line whose first word is `word` never reaches the functions of the script: the console
// takes it as one of its own commands, as the look word `lookWord`, or as a movement word.
// ("убить себя" answers itself too; "убить" with another word goes to the matching.)
constexpr bool TakenBeforeMatching(std::u16string_view word, std::u16string_view lookWord) {
  const std::optional<OwnCommand> command = CommandOf(word, lookWord);
  return command && *command != OwnCommand::KnownVerb && *command != OwnCommand::Kill;
}

}  // namespace talewisp
