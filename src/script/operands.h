#pragma once
// The operands that statements and function names carry, read one way for the engine and for
// the tools (checker, reachability, map), so that both see the same parts.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "world/world.h"

namespace talewisp {

// A parameter cut at its first comma: "names,body" of +func, +func_inv, +func_loc and
// globalfunc, "room,item" of deleteitem. Both sides as written; the right side may hold more
// commas. Nothing when the parameter holds no comma.
struct CommaOperands {
  std::u16string_view before;  // up to the first comma
  std::u16string_view after;   // after it
};
inline std::optional<CommaOperands> SplitAtFirstComma(std::u16string_view parameter) {
  const std::size_t comma = parameter.find(u',');
  if (comma == std::u16string_view::npos) return std::nullopt;
  return CommaOperands{parameter.substr(0, comma), parameter.substr(comma + 1)};
}

// The "names" of a function cut at ";": the first kFuncNameSlots names fill its slots in
// order (a name may be empty), those beyond are dropped; `written` counts them all.
struct FunctionNames {
  std::array<std::u16string_view, kFuncNameSlots> slots{};
  int kept = 0;      // the slots filled, at most kFuncNameSlots
  long written = 0;  // the names written, the dropped ones too
};
inline FunctionNames CutFunctionNames(std::u16string_view names) {
  FunctionNames cut;
  cut.written = static_cast<long>(std::count(names.begin(), names.end(), u';')) + 1;
  for (; cut.kept < kFuncNameSlots;) {
    const std::size_t semicolon = names.find(u';');
    cut.slots[static_cast<std::size_t>(cut.kept++)] = names.substr(0, semicolon);
    if (semicolon == std::u16string_view::npos) break;
    names.remove_prefix(semicolon + 1);
  }
  return cut;
}

// An item's function name as the player types it: each "#" in it stands for the item's name.
inline std::u16string ExpandItemName(std::u16string_view functionName,
                                     std::u16string_view itemName) {
  std::u16string typed;
  for (const char16_t c : functionName) {
    if (c == u'#')
      typed += itemName;
    else
      typed += c;
  }
  return typed;
}

}  // namespace talewisp
