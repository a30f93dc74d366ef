#pragma once
// The requests on a document, each answered from its index and its lines. An answer for a
// position that names nothing is empty (null or []).
#include <string>
#include <variant>

#include "lsp/protocol.h"

namespace talewisp::lsp {

Json Definition(const Place& place, const Json& params);   // navigation.cpp
Json References(const Place& place, const Json& params);   // navigation.cpp
Json Hover(const Place& place, const Json& params);        // hover.cpp
Json Completion(const Place& place, const Json& params);   // completion.cpp
Json DocumentSymbols(const Place& place);                  // outline.cpp
Json FoldingRanges(const Place& place);                    // outline.cpp
Json CodeActions(const Place& place, const Json& params);  // code_actions.cpp

// rename.cpp: a workspace edit, or the reason the name cannot be renamed so.
struct Refusal {
  std::string message;
};
std::variant<Json, Refusal> PrepareRename(const Place& place, const Json& params);
std::variant<Json, Refusal> Rename(const Place& place, const Json& params);

// Words of the kinds of names, for hovers and refusals ("комната", "метка").
std::u16string_view KindWord(NameKind kind);

}  // namespace talewisp::lsp
