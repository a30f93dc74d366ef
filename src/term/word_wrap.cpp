#include "term/word_wrap.h"

#include "term/text_width.h"

namespace talewisp::term {
namespace {

constexpr int kTabStop = 8;

int AfterTab(int column) { return (column / kTabStop + 1) * kTabStop; }

}  // namespace

int WordWrap::BlankColumns() const {
  int column = column_;
  for (const char blank : blanks_) column = blank == '\t' ? AfterTab(column) : column + 1;
  return column - column_;
}

void WordWrap::PlaceWord(std::string& out, int width) {
  if (word_.empty()) return;
  const int wordColumns = DisplayWidth(word_);
  const int blankColumns = BlankColumns();
  if (width <= 0 || column_ + blankColumns + wordColumns <= width) {
    out += blanks_;
    out += word_;
    column_ += blankColumns + wordColumns;
  } else {
    // The blanks before the word give way to the line break.
    if (column_ > 0) out += '\n';
    column_ = 0;
    if (wordColumns <= width) {
      out += word_;
      column_ = wordColumns;
    } else {
      const auto rows = WrapToWidth(word_, width);
      for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) out += '\n';
        out += rows[row];
      }
      column_ = DisplayWidth(rows.back());
    }
  }
  blanks_.clear();
  word_.clear();
}

std::string WordWrap::Add(std::string_view utf8, int width) {
  std::string out;
  out.reserve(utf8.size() + 8);
  // Blanks and line feeds are single bytes that no other UTF-8 character holds.
  std::size_t wordStart = 0;
  for (std::size_t at = 0; at <= utf8.size(); ++at) {
    const char c = at < utf8.size() ? utf8[at] : '\0';
    const bool breaks = c == ' ' || c == '\t' || c == '\n';
    if (!breaks && at < utf8.size()) continue;
    word_.append(utf8.substr(wordStart, at - wordStart));
    wordStart = at + 1;
    if (at == utf8.size()) break;  // the last word may go on in the next piece of text
    PlaceWord(out, width);
    if (c == '\n') {
      blanks_.clear();  // blanks at a line's end show nothing
      out += '\n';
      column_ = 0;
    } else {
      blanks_ += c;
    }
  }
  return out;
}

std::string WordWrap::Release(int width) {
  std::string out;
  PlaceWord(out, width);
  const int blankColumns = BlankColumns();
  if (width <= 0 || column_ + blankColumns <= width) {
    out += blanks_;
    column_ += blankColumns;
  }
  blanks_.clear();
  return out;
}

}  // namespace talewisp::term
