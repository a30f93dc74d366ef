#pragma once
// Places to break a word longer than any line. Qt lays each line out by first measuring the
// whole word that crosses its end, so a word of a million letters costs a million for every
// line it fills: a zero-width space every kLongWordPiece letters of such a word bounds that
// cost, and what the player copies has them taken out again.
#include <QString>

namespace talewisp::app {

inline constexpr int kLongWordPiece = 500;
inline constexpr char16_t kBreakPlace = u'\u200B';  // ZERO WIDTH SPACE

// `text` with a break place after every kLongWordPiece letters without a blank (a no-break
// space is none). `run` is how
// many such letters came before `text`, and is left at the count at its end.
QString WithBreakPlaces(const QString& text, int& run);

// `text` without the break places.
QString WithoutBreakPlaces(QString text);

}  // namespace talewisp::app
