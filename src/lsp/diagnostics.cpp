/*
 * Turns the script checker's warnings into the JSON diagnostics an editor displays. The document
 * is first encoded as the bytes the game would read. Characters that do not fit become diagnostics
 * at once, then the bytes go to the checker and each of its findings is placed on a line and
 * columns by the texts it quotes. One placer serves a whole run and remembers what it learnt of
 * each line; it holds views and pointers into the document and its index, so neither may change
 * while it lives. The free functions that give columns follow the same order of preference without
 * that memory.
 */
#include "lsp/diagnostics.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "console/script_check.h"
#include "lsp/positions.h"
#include "text/cp1251.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

// The protocol's number for a warning; encoding losses and checker findings both carry it.
constexpr int kWarning = 2;
constexpr std::u16string_view kSource = u"talewisp";

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// The quoted texts of a finding, in order: «…», the innermost pair each.
std::vector<std::u16string_view> Quoted(std::u16string_view text) {
  // The results are views into `text`. A second « replaces the first, so "«a «b» c»" gives only
  // "b": its » closes the pair, and the last » finds nothing open. An unclosed « gives nothing.
  std::vector<std::u16string_view> quoted;
  std::size_t open = std::u16string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'«') open = i;
    if (text[i] == u'»' && open != std::u16string_view::npos) {
      quoted.push_back(text.substr(open + 1, i - open - 1));
      open = std::u16string_view::npos;
    }
  }
  return quoted;
}

// Only blanks, commas and semicolons part words. A bracket, quote or full stop belongs to the word
// it touches, so "дом" is not a whole word in "дом.".
bool IsWordChar(char16_t c) { return c != u' ' && c != u'\t' && c != u',' && c != u';'; }

// Where `word` stands in `line` as a whole word, or else anywhere.
std::size_t FindWord(std::u16string_view line, std::u16string_view word) {
  // `word` must not be empty, since its front and back are read below. The first hit of any kind
  // is kept as the answer for when no whole word turns up.
  std::size_t first = std::u16string_view::npos;
  for (std::size_t at = line.find(word); at != std::u16string_view::npos;
       at = line.find(word, at + 1)) {
    if (first == std::u16string_view::npos) first = at;
    // A side is a boundary at the line's edge, beside a separator, or where `word` itself has a
    // separator there. Looking for "key" in "keys, key", the hit at 0 fails on the "s" after it
    // and the hit at 6 is returned.
    const bool starts = at == 0 || !IsWordChar(line[at - 1]) || !IsWordChar(word.front());
    const std::size_t end = at + word.size();
    const bool ends = end == line.size() || !IsWordChar(line[end]) || !IsWordChar(word.back());
    if (starts && ends) return at;
  }
  return first;
}

// The lines a finding names, "(строка 3)", "строки 2–4": the first number of each.
std::vector<int> NamedLines(std::u16string_view text) {
  // The numbers come grouped by word form in the order of the list below, not in the order of the
  // text, and one named twice appears twice.
  std::vector<int> lines;
  for (const std::u16string_view word : {u"строка ", u"строке ", u"строки ", u"строках "}) {
    for (std::size_t at = text.find(word); at != std::u16string_view::npos;
         at = text.find(word, at + 1)) {
      std::size_t i = at + word.size();
      int n = 0;
      std::size_t digits = 0;
      // Nine digits at most keep `n` within an int: the largest is 999999999, and a tenth digit is
      // left unread.
      while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 9) {
        n = n * 10 + (text[i] - u'0');
        ++i;
        ++digits;
      }
      if (digits > 0) lines.push_back(n);
    }
  }
  return lines;
}

// A surrogate pair starts at `i`: one character in two UTF-16 units.
bool PairAt(std::u16string_view line, std::size_t i) {
  // The length is checked first, so half a pair at the line's end is no pair and nothing past the
  // line is read.
  return i + 1 < line.size() && line[i] >= 0xD800 && line[i] <= 0xDBFF && line[i + 1] >= 0xDC00 &&
         line[i + 1] <= 0xDFFF;
}

// Where the findings of a document stand, each line read once however many findings it has:
// the names the game reads on it, its words and the quoted texts already looked for. Gives
// the columns FindingColumns gives.
class FindingPlacer {
 public:
  explicit FindingPlacer(const Place& place) : place_(place) {}

  // Every quoted text is tried as a name before one is tried as a plain word, so a later quote
  // that is a name wins over an earlier one that merely occurs in the line. With neither, the
  // range is the line from its first non-blank character.
  std::pair<std::size_t, std::size_t> Columns(std::uint32_t line, std::u16string_view text) {
    Line& facts = Facts(line);
    for (const std::u16string_view quoted : Quoted(text)) {
      const auto named = facts.names.find(quoted);
      if (named != facts.names.end()) return {named->second->begin, named->second->end};
    }
    for (const std::u16string_view quoted : Quoted(text)) {
      // An empty text would be "found" at column 0 and give a range of no width.
      if (quoted.empty()) continue;
      const std::size_t at = WordAt(facts, quoted);
      if (at != std::u16string_view::npos) return {at, at + quoted.size()};
    }
    return {facts.textBegin, facts.text.size()};
  }

  // RangeJson on the line, its characters counted once for all its findings.
  Json Range(std::uint32_t line, std::size_t begin, std::size_t end) {
    // Columns here are UTF-16 indexes already, so the table of characters below would gain
    // nothing.
    if (place_.encoding == PositionEncoding::Utf16) return RangeJson(place_, line, begin, end);
    Line& facts = Facts(line);
    // An empty table means not yet counted. It gets one entry more than the line has units, so the
    // end of the line can be looked up and even an empty line is counted just once.
    if (facts.characters.empty()) {
      CharacterCounter count(facts.text, place_.encoding);
      facts.characters.resize(facts.text.size() + 1);
      for (std::size_t i = 0; i <= facts.text.size(); ++i) facts.characters[i] = count(i);
    }
    // An index past the line's end reads the last entry, the end of the line.
    const auto at = [&](std::size_t index) {
      return Json{{"line", line},
                  {"character", facts.characters[std::min(index, facts.text.size())]}};
    };
    return Json{{"start", at(begin)}, {"end", at(end)}};
  }

 private:
  struct Line {
    std::u16string_view text;
    std::size_t textBegin = 0;  // after the leading blanks, or 0 for a line of blanks
    // Points into the index's occurrences, the keys into the document's text.
    std::unordered_map<std::u16string_view, const Occurrence*> names;
    std::unordered_map<std::u16string_view, std::size_t> words;  // the first place of each
    std::unordered_map<std::u16string, std::size_t> found;       // FindWord's answers
    std::vector<std::uint32_t> characters;  // the client's character of each index, once asked
  };

  Line& Facts(std::uint32_t line) {
    // An unordered_map does not move its elements when it grows, so a reference given out here
    // outlasts the adding of other lines.
    const auto [at, made] = lines_.try_emplace(line);
    Line& facts = at->second;
    if (!made) return facts;
    const Text& lines = place_.document.text;
    facts.text = lines.Line(line);
    // The search needs the occurrences sorted by line; the loop then stops at the first one of
    // another line.
    const auto& all = place_.index.occurrences;
    for (auto o = std::lower_bound(all.begin(), all.end(), line,
                                   [](const Occurrence&x, std::uint32_t l) { return x.line < l; });
         o != all.end() && o->line == line; ++o) {
      // The first use of the name, else its first definition.
      const auto [name, added] = facts.names.try_emplace(NameOf(lines, *o), &*o);
      if (!added && name->second->definition && !o->definition) name->second = &*o;
    }
    const std::u16string_view t = facts.text;
    // Cuts the line into runs of word characters. A repeated word keeps its leftmost place, as
    // try_emplace leaves an existing entry alone.
    for (std::size_t i = 0; i < t.size();) {
      if (!IsWordChar(t[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < t.size() && IsWordChar(t[end])) ++end;
      facts.words.try_emplace(t.substr(i, end - i), i);
      i = end;
    }
    while (facts.textBegin < t.size() &&
           (t[facts.textBegin] == u' ' || t[facts.textBegin] == u'\t'))
      ++facts.textBegin;
    // A line of blanks is then marked whole; otherwise its range would start and end at the line's
    // end.
    if (facts.textBegin == t.size()) facts.textBegin = 0;
    return facts;
  }

  // FindWord on the line: a text of word characters alone is a whole word exactly where a word
  // of the line equals it.
  static std::size_t WordAt(Line& facts, std::u16string_view quoted) {
    // When no whole word matches, the plain search still finds the text inside a longer word, as
    // FindWord would.
    if (std::all_of(quoted.begin(), quoted.end(), IsWordChar)) {
      const auto word = facts.words.find(quoted);
      return word != facts.words.end() ? word->second : facts.text.find(quoted);
    }
    // A text with a separator in it can't be a key of `words`, so it is searched for once and the
    // answer kept, "not found" included. The key is a copy because `quoted` points into the
    // finding's text, not the line's.
    const auto [at, made] = facts.found.try_emplace(std::u16string(quoted), 0);
    if (made) at->second = FindWord(facts.text, quoted);
    return at->second;
  }

  const Place& place_;
  std::unordered_map<std::uint32_t, Line> lines_;
};

}  // namespace

GameBytes BytesOf(const Document& document) {
  GameBytes game;
  // With the file's own bytes nothing is encoded, so `missing` stays empty.
  if (!document.diskBytes.empty()) {
    game.bytes = document.diskBytes;
    return game;
  }
  // An upper bound: a byte for each UTF-16 unit and two for each line end.
  std::size_t size = 0;
  for (std::size_t k = 0; k < document.text.LineCount(); ++k)
    size += document.text.Line(k).size() + 2;
  game.bytes.reserve(size);
  for (std::size_t k = 0; k < document.text.LineCount(); ++k) {
    // Line ends go between lines. A text that ends in one has an empty last line, so its final CR
    // LF is still written.
    if (k > 0) game.bytes += "\r\n";
    const std::u16string_view line = document.text.Line(k);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char16_t c = line[i];
      // Latin and the Cyrillic alphabet without «Ё»: the most of every script, by a sum.
      if (c < 0x80) {
        game.bytes += static_cast<char>(c);
        continue;
      }
      if (c >= 0x410 && c <= 0x44F) {
        // The two ranges run in the same order: «А» U+0410 gives 0xC0, «я» U+044F gives 0xC0 +
        // 0x3F = 0xFF.
        game.bytes += static_cast<char>(0xC0 + (c - 0x410));
        continue;
      }
      const std::optional<unsigned char> byte = UnicodeToCp1251(c);
      if (byte) {
        game.bytes += static_cast<char>(*byte);
        continue;
      }
      game.bytes += '?';
      game.missing.push_back({static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(i)});
      // Skipping the second half gives the pair one "?" and one entry in `missing`, placed at its
      // first half.
      i += PairAt(line, i) ? 1 : 0;  // a character beyond the BMP is one character
    }
  }
  return game;
}

// Each match overwrites `cut`, so the last one stands: "a; b; c" gives the problem "a; b" and the
// fix "c". A stray » is ignored, while an unclosed « prevents any cut after it. Both parts are
// views into `text`.
FindingParts CutFinding(std::u16string_view text) {
  int depth = 0;
  std::size_t cut = std::u16string_view::npos;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'«') ++depth;
    if (text[i] == u'»' && depth > 0) --depth;
    if (depth == 0 && text[i] == u';' && text[i + 1] == u' ') cut = i;
  }
  if (cut == std::u16string_view::npos) return {text, {}};
  return {text.substr(0, cut), text.substr(cut + 2)};
}

std::pair<std::size_t, std::size_t> FindingColumns(std::u16string_view line,
                                                   std::u16string_view text) {
  for (const std::u16string_view quoted : Quoted(text)) {
    if (quoted.empty()) continue;
    const std::size_t at = FindWord(line, quoted);
    if (at != std::u16string_view::npos) return {at, at + quoted.size()};
  }
  std::size_t begin = 0;
  while (begin < line.size() && (line[begin] == u' ' || line[begin] == u'\t')) ++begin;
  if (begin == line.size()) begin = 0;
  return {begin, line.size()};
}

std::pair<std::size_t, std::size_t> FindingColumns(const Place& place, std::uint32_t line,
                                                   std::u16string_view text) {
  const Text& lines = place.document.text;
  const auto& all = place.index.occurrences;
  const auto first =
      std::lower_bound(all.begin(), all.end(), line,
                       [](const Occurrence& o, std::uint32_t l) { return o.line < l; });
  for (const std::u16string_view quoted : Quoted(text)) {
    const Occurrence* named = nullptr;
    for (auto o = first; o != all.end() && o->line == line; ++o) {
      if (NameOf(lines, *o) != quoted) continue;
      // The first use replaces a definition and later uses change nothing: with a definition at 4
      // and uses at 10 and 20, the one at 10 stays.
      if (named == nullptr || (named->definition && !o->definition)) named = &*o;
    }
    if (named != nullptr) return {named->begin, named->end};
  }
  return FindingColumns(lines.Line(line), text);
}

Json Diagnostics(const Place& place) {
  const Text& lines = place.document.text;
  const GameBytes game = BytesOf(place.document);
  FindingPlacer placer(place);
  Json diagnostics = Json::array();
  for (const Spot& s : game.missing) {
    const std::u16string_view line = lines.Line(s.line);
    // Both halves of a pair are taken, so the range and the message hold the whole character.
    const std::size_t units = PairAt(line, s.column) ? 2 : 1;
    diagnostics.push_back(
        {{"range", placer.Range(s.line, s.column, s.column + units)},
         {"severity", kWarning},
         {"source", Utf8(kSource)},
         {"code", Utf8(u"формат")},
         {"message", Utf8(u"знака «" + std::u16string(line.substr(s.column, units)) +
                          u"» нет в Windows-1251: файл игры его не сохранит")}});
  }
  for (const ScriptWarning& w : CheckScriptBytes(game.bytes, u"")) {
    // A finding past the text (the line table's bound) stands at its last line.
    const std::uint32_t line =
        static_cast<std::uint32_t>(std::clamp<long long>(w.line - 1, 0, lines.LineCount() - 1));
    // The uncut text is passed, so a word quoted only in the fix can place the finding too.
    const auto [begin, end] = placer.Columns(line, w.text);
    const FindingParts parts = CutFinding(w.text);
    const Json range = placer.Range(line, begin, end);
    Json related = Json::array();
    if (!parts.fix.empty())
      related.push_back(
          {{"location", {{"uri", place.uri}, {"range", range}}}, {"message", Utf8(parts.fix)}});
    // Only the problem's lines are linked; numbers in the fix are not read.
    for (const int named : NamedLines(parts.problem)) {
      // The number comes from prose, so 0 or one beyond the text is passed over before it is used
      // as an index.
      if (named < 1 || static_cast<std::size_t>(named) > lines.LineCount()) continue;
      const auto l = static_cast<std::uint32_t>(named - 1);
      related.push_back(
          {{"location", {{"uri", place.uri}, {"range", placer.Range(l, 0, lines.Line(l).size())}}},
           {"message", Utf8(u"строка " + Utf8ToUtf16(std::to_string(named)))}});
    }
    // The message shows the problem alone, while `data` keeps the full text, fix included.
    Json d = {{"range", range},
              {"severity", kWarning},
              {"source", Utf8(kSource)},
              {"code", Utf8(w.kind)},
              {"message", Utf8(parts.problem)},
              {"data", {{"text", Utf8(w.text)}}}};
    if (!related.empty()) d["relatedInformation"] = std::move(related);
    diagnostics.push_back(std::move(d));
  }
  return diagnostics;
}

}  // namespace talewisp::lsp
