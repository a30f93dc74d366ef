#pragma once
// The checker's findings as the editor shows them: each on its line, over the word it is
// about, its kind as the code, the fix and the lines it names as related information.
#include <string>

#include "lsp/protocol.h"

namespace talewisp::lsp {

// The bytes the game would read if the document were saved as a game file: the file's own
// bytes while the text is the file's, else the text in Windows-1251 with CR LF line ends. A
// character the code page lacks is written as "?" and its place kept in `missing`.
struct GameBytes {
  std::string bytes;
  std::vector<Spot> missing;
};
GameBytes BytesOf(const Document& document);

// The diagnostics of the document, as the `diagnostics` of publishDiagnostics.
Json Diagnostics(const Place& place);

// A finding's text cut into what is wrong and how to mend it: the fix follows the last "; "
// outside quotes; empty when the text gives none.
struct FindingParts {
  std::u16string_view problem;
  std::u16string_view fix;
};
FindingParts CutFinding(std::u16string_view text);

// The columns of the word a finding is about on its line: the first of its quoted texts
// that the line holds, else the line's text without its leading blanks.
std::pair<std::size_t, std::size_t> FindingColumns(std::u16string_view line,
                                                   std::u16string_view text);
// The same on the document's line, where a quoted text that is a name the game reads there (a
// use before a definition) stands for that name rather than the same word in a printed text.
std::pair<std::size_t, std::size_t> FindingColumns(const Place& place, std::uint32_t line,
                                                   std::u16string_view text);

}  // namespace talewisp::lsp
