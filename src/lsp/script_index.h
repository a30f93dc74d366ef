#pragma once
// What a script names and where: every room, item, label, function and variable, each
// definition and use with the line and the columns of its name. Built from the parsed form
// the game runs (a line cut at "&", a body at "|", an if's branches at "*"), so a name is
// found exactly where the game reads it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/documents.h"

namespace talewisp::lsp {

enum class NameKind { Room, Item, Label, GlobalFunction, RoomFunction, ItemFunction, Variable };

struct Occurrence {
  NameKind kind = NameKind::Room;
  bool definition = false;
  bool anyCase = false;      // `pickup` finds its item ignoring case
  bool byRun = false;        // `run`, which reaches a function by its first names only
  bool byFirstName = false;  // `-func` while an item is defined: an item's first names only
  int nameSlot = -1;         // of a function's name: its slot among the function's names
  std::uint32_t line = 0;
  std::uint32_t begin = 0, end = 0;  // UTF-16 columns of the name in its line
};

// The name as written where it stands.
std::u16string_view NameOf(const Text& text, const Occurrence& o);
// Whether the use reaches the definition of the same name: a `run` only a function's first
// names, a `-func` while an item is defined only a first name.
bool Reaches(const Occurrence& use, const Occurrence& definition);
// The two name the same: labels compared ignoring case as goto finds them, an item of
// `pickup` too, the rest exactly.
bool SameName(NameKind kind, bool anyCase, std::u16string_view a, std::u16string_view b);

// A room or an item as its definition describes it, with the lines it spans.
struct Block {
  NameKind kind = NameKind::Room;
  std::u16string id;
  std::uint32_t line = 0, lastLine = 0;  // from `room`/`item` to its `done` (or what ends it)
  std::uint32_t begin = 0, end = 0;      // the Id's columns
  std::u16string title;                  // the last +title, as written
  std::u16string text;                   // the last +text, as written
  bool hasTitle = false, hasText = false;
  std::size_t occurrence = 0;          // the occurrence of its Id at its `room` or `item`
  std::vector<std::size_t> functions;  // the occurrences that name its functions
};

struct ScriptIndex {
  std::vector<Occurrence> occurrences;  // in the order of the lines
  std::vector<Block> blocks;            // rooms and items, in the order of the lines
  std::vector<std::size_t> globals;     // the occurrences that define global functions
  std::vector<std::size_t> labels;      // the occurrences that are label lines

  // The occurrence whose name holds the column (its end included), if any.
  const Occurrence* At(std::uint32_t line, std::uint32_t column) const;
  // Every occurrence of the name `of` stands for, in line order.
  std::vector<const Occurrence*> Same(const Text& text, const Occurrence& of) const;
  // Every occurrence of a name of the kind, in line order.
  std::vector<const Occurrence*> Named(const Text& text, NameKind kind, std::u16string_view name,
                                       bool anyCase = false) const;
};

ScriptIndex IndexScript(const Text& text);

}  // namespace talewisp::lsp
