/*
 * Searches text with a memo of the last search, so that a stretch already covered is neither
 * searched nor counted again. Each search asks Recall first; on a miss it renews the memo, and the
 * counting ones add the characters read to the run's count. A memo holds addresses but not what
 * was looked for, so one memo must serve one needle only.
 */
#include "script/scanning.h"

#include <functional>

#include "game/run_bounds.h"

namespace talewisp {
namespace {

// std::less orders pointers into different texts too, where a plain < promises no order.
bool Before(const char16_t* a, const char16_t* b) { return std::less<const char16_t*>{}(a, b); }
bool NotAfter(const char16_t* a, const char16_t* b) { return !Before(b, a); }

// What the memo says about [s, e), when it knows.
bool Recall(const ScanMemo& m, const char16_t* s, const char16_t* e, std::size_t length,
            std::size_t& answer) {
  if (m.from == nullptr || Before(s, m.from)) return false;
  if (m.found != nullptr) {
    // Past the occurrence nothing is known: with one at 10, a search from 4 is answered 6, one
    // from 11 is not answered.
    if (Before(m.found, s)) return false;
    // No occurrence starts in [s, found); the one at `found` fits or none at all does.
    // `found` lies in the text that holds s, so the differences are defined.
    const bool fits = NotAfter(m.found, e) && static_cast<std::size_t>(e - m.found) >= length;
    answer = fits ? static_cast<std::size_t>(m.found - s) : std::u16string_view::npos;
    return true;
  }
  if (Before(m.end, e)) return false;
  answer = std::u16string_view::npos;
  return true;
}

}  // namespace

std::size_t CountedFind(Game& g, std::u16string_view text, std::u16string_view what,
                        ScanMemo* memo) {
  if (text.size() < what.size() || what.empty()) return text.find(what);
  const char16_t* s = text.data();
  const char16_t* e = s + text.size();
  std::size_t answer = 0;
  if (memo != nullptr && Recall(*memo, s, e, what.size(), answer)) return answer;
  answer = text.find(what);
  // A match of length 1 at offset 4 counts 5 characters; a miss counts the whole text.
  CountCharacters(g, answer == std::u16string_view::npos ? text.size() : answer + what.size());
  if (memo != nullptr)
    *memo = ScanMemo{s, e, answer == std::u16string_view::npos ? nullptr : s + answer};
  return answer;
}

// The caller brings the answer from cutting the text. The tests and the memo must stay the same as
// in CountedFind, or the counts would differ.
void CountKnownFind(Game& g, std::u16string_view text, std::size_t length, std::size_t answer,
                    ScanMemo* memo) {
  if (text.size() < length || length == 0) return;
  const char16_t* s = text.data();
  const char16_t* e = s + text.size();
  std::size_t recalled = 0;
  if (memo != nullptr && Recall(*memo, s, e, length, recalled)) return;
  CountCharacters(g, answer == std::u16string_view::npos ? text.size() : answer + length);
  if (memo != nullptr)
    *memo = ScanMemo{s, e, answer == std::u16string_view::npos ? nullptr : s + answer};
}

std::size_t MemoFind(std::u16string_view text, std::u16string_view what, ScanMemo& memo) {
  if (text.size() < what.size() || what.empty()) return text.find(what);
  const char16_t* s = text.data();
  const char16_t* e = s + text.size();
  std::size_t answer = 0;
  if (Recall(memo, s, e, what.size(), answer)) return answer;
  answer = text.find(what);
  memo = ScanMemo{s, e, answer == std::u16string_view::npos ? nullptr : s + answer};
  return answer;
}

// The buffer of a finished line is used again for a later one, so an old memo could match new text
// at the same addresses.
void ForgetScans(Game& g) { InterpreterOf(g).scans = {}; }

}  // namespace talewisp
