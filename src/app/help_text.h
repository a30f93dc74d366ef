#pragma once
// The game window's help box (F1): the keys of the window and where the player's page is.
#include <QString>
#include <span>

namespace talewisp::app {

struct KeyHelp {
  const char16_t* keys;
  const char16_t* action;
};

// Every key of the game window, in the order the help box lists them. A new key gets a row here.
std::span<const KeyHelp> GameWindowKeys();

inline constexpr char16_t kHelpTitle[] = u"Справка";

// The keys of keeping a game, as the story area's menu shows them beside its entries.
inline constexpr char16_t kSaveKey[] = u"Ctrl+S";
inline constexpr char16_t kRestoreKey[] = u"Ctrl+O";
inline constexpr char16_t kUndoKey[] = u"Ctrl+Z";
// The key of the player's map, beside its entry in the same menu.
inline constexpr char16_t kMapKey[] = u"Ctrl+M";
inline constexpr char16_t kContinueKey[] = u"Ctrl+R";  // the newest earlier sitting

// Where the player's page (player.md) is for this program: the installed one, or
// docs/player.md when the program runs from its build tree.
QString PlayerPageOfTheProgram();

// The text of the help box: the keys, one a line, then the commands and the player's page.
QString GameWindowHelpText();

}  // namespace talewisp::app
