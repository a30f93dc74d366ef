#pragma once
// Breaks the story's lines at blanks to fit the terminal's rows, as the text streams by: a word
// is held until its end shows whether it still fits the row, and goes to the next row if not.
// Only a word longer than a whole row is cut.
#include <string>
#include <string_view>

namespace talewisp::term {

class WordWrap {
 public:
  // `utf8` is story text whose only control characters are line feed and tab; `width` is the
  // row's columns, 0 for a screen of no width (nothing is broken). What to write now.
  std::string Add(std::string_view utf8, int width);
  // The held word and blanks, written before anything else reaches the screen.
  std::string Release(int width);
  // The column where the next character would show (0: at a row's start).
  int column() const { return column_; }
  // The screen started a row of its own (a clearing, a line break it wrote).
  void RowStarted() { column_ = 0; }

 private:
  void PlaceWord(std::string& out, int width);
  int BlankColumns() const;

  int column_ = 0;
  std::string blanks_;  // held blanks and tabs before the held word
  std::string word_;
};

}  // namespace talewisp::term
