#pragma once
// Turning a text file into the form a game file needs (Windows-1251, CR LF) and back into
// UTF-8 for editors that know nothing else.
#include <string>
#include <string_view>
#include <vector>

namespace talewisp {

// How the text to convert was saved, found from its bytes.
enum class TextForm {
  Utf8,          // well-formed UTF-8, or ASCII
  Utf8WithMark,  // UTF-8 behind a byte order mark (what Windows Notepad writes)
  Utf16Le,       // UTF-16 behind its byte order mark FF FE, or without it when a line end
                 // of two-byte characters shows it
  Utf16Be,       // the same behind FE FF
  Utf8Damaged,   // UTF-8 but for a few bytes (a stray byte, a letter cut short, a piece in
                 // another encoding): more well-formed letters beyond ASCII than bad bytes
  Cp1251,        // anything else: every byte is a Windows-1251 character already
};

// Why a text cannot become a game file, at a 1-based line and character of the text.
struct ConversionProblem {
  enum class Kind {
    Unmappable,  // `character` has no byte in Windows-1251
    IllFormed,   // bytes that are no character of the text's form
    ZeroByte,    // a zero byte in a text that is no UTF-16: no editor saves one
  };
  Kind kind;
  int line;
  int column;
  char32_t character;  // for Unmappable; for IllFormed in Utf8Damaged text, the bad byte
};

struct GameFileConversion {
  TextForm form;
  std::string bytes;                        // the game file, when `problems` is empty
  std::vector<ConversionProblem> problems;  // in the order of the text
};

// Windows-1251 with every line end (CR LF, LF, CR) written as CR LF; a last line without a
// line end stays without one.
GameFileConversion ToGameFile(std::string_view text);

// A game file as UTF-8 with LF line ends, read as the game reads it: CR ends a line and a
// LF elsewhere is dropped. Every byte has a character, U+0098 for 0x98 included, so
// ToGameFile gives back a CR LF game file byte for byte (one without zero bytes, which it
// takes for UTF-16 that lost its mark).
std::string GameFileToUtf8(std::string_view game);

}  // namespace talewisp
