// Hovers: a room's or item's title and text as the player sees them, a variable's uses, a
// label's or function's line, a statement's summary.
#include <algorithm>
#include <set>

#include "lsp/features.h"
#include "lsp/statement_at.h"
#include "script/statement_summaries.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

std::u16string Number(std::size_t n) { return Utf8ToUtf16(std::to_string(n)); }

std::u16string LineList(const std::set<std::uint32_t>& lines) {
  std::u16string list;
  for (const std::uint32_t line : lines) list += (list.empty() ? u"" : u", ") + Number(line + 1);
  return list;
}

// The game's own text in Markdown: its signs that Markdown reads (emphasis, code, links, HTML,
// headings, lists, tables) are escaped, so the hover shows it as written.
std::u16string Escaped(std::u16string_view text) {
  constexpr std::u16string_view kMarkdownSigns = u"\\`*_{}[]()<>#+-!|~";
  std::u16string shown;
  for (const char16_t c : text) {
    if (kMarkdownSigns.find(c) != std::u16string_view::npos) shown += u'\\';
    shown += c;
  }
  return shown;
}

// `text` as written in a code span: its fence longer than any run of backticks in it, and a
// blank inside each end where Markdown would take one away or read a backtick as the fence.
std::u16string CodeSpan(std::u16string_view text) {
  std::size_t longest = 0, run = 0;
  for (const char16_t c : text) {
    run = c == u'`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const std::u16string fence(longest + 1, u'`');
  const bool pad = text.starts_with(u'`') || text.ends_with(u'`') ||
                   (text.starts_with(u' ') && text.ends_with(u' '));
  const std::u16string_view blank = pad ? u" " : u"";
  return fence + std::u16string(blank) + std::u16string(text) + std::u16string(blank) + fence;
}

// The kind and the name in bold; a name that is empty or ends in a blank closes no emphasis, so
// the kind alone is bold and the name follows as a code span, its blank kept.
std::u16string Heading(NameKind kind, std::u16string_view name) {
  const std::u16string word(KindWord(kind));
  if (name.empty()) return u"**" + word + u"** «»";
  const char16_t last = name.back();
  if (last == u' ' || last == u'\t' || last == u'\u00A0')
    return u"**" + word + u"** " + CodeSpan(name);
  return u"**" + word + u" " + Escaped(name) + u"**";
}

// A room's text: each "@" is a line break in the story.
std::u16string ShownRoomText(std::u16string_view text) {
  std::u16string shown;
  for (const char16_t c : text) {
    if (c == u'@')
      shown += u"  \n";
    else
      shown += Escaped(std::u16string_view(&c, 1));
  }
  return shown;
}

std::u16string Described(const Block& d) {
  std::u16string text = Heading(d.kind, d.id) + u" (строка " + Number(d.line + 1) + u")";
  if (d.kind == NameKind::Room) {
    text += u"\n\n" + (d.hasTitle ? Escaped(d.title) : u"*без названия*");
    if (d.hasText) text += u"\n\n" + ShownRoomText(d.text);
  } else {
    // An item's name is its Id lower-cased until a +title gives another.
    text += u"\n\nимя: " + Escaped(d.hasTitle ? d.title : ToLower(d.id));
    if (d.hasText) text += u"\n\n" + Escaped(d.text);
  }
  return text;
}

std::u16string AboutName(const Place& place, const Occurrence& o) {
  const std::u16string name(NameOf(place.document.text, o));
  const std::vector<const Occurrence*> same = place.index.Same(place.document.text, o);
  if (o.kind == NameKind::Room || o.kind == NameKind::Item) {
    std::u16string text;
    for (const Block& d : place.index.blocks) {
      if (d.kind != o.kind) continue;
      if (SameName(o.kind, o.anyCase, d.id, name))
        text += (text.empty() ? u"" : u"\n\n---\n\n") + Described(d);
    }
    if (!text.empty()) return text;
    return u"нет описания: " + std::u16string(KindWord(o.kind)) + u" «" + Escaped(name) + u"»";
  }
  // A `run` calls only the functions it reaches, and is called by only those runs.
  std::set<std::uint32_t> defined, used;
  for (const Occurrence* s : same) {
    if (s->definition ? o.definition || Reaches(o, *s) : !o.definition || Reaches(*s, o))
      (s->definition ? defined : used).insert(s->line);
  }
  std::u16string text = Heading(o.kind, name);
  if (o.kind == NameKind::Variable) {
    text += u"\n\nзадаётся (set): " + (defined.empty() ? u"нигде" : u"строки " + LineList(defined));
    text += u"\n\nпроверяется (if): " + (used.empty() ? u"нигде" : u"строки " + LineList(used));
    return text;
  }
  text += u"\n\nописана: " + (defined.empty() ? u"нигде" : u"строки " + LineList(defined));
  if (!used.empty()) text += u"\n\nвызывается: строки " + LineList(used);
  return text;
}

Json Markdown(const Place& place, std::uint32_t line, std::size_t begin, std::size_t end,
              std::u16string_view text) {
  return Json{{"contents", {{"kind", "markdown"}, {"value", Utf16ToUtf8(text)}}},
              {"range", RangeJson(place, line, begin, end)}};
}

}  // namespace

Json Hover(const Place& place, const Json& params) {
  const auto spot = ReadSpot(place, params);
  if (!spot) return nullptr;
  if (const Occurrence* o = place.index.At(spot->line, spot->column))
    return Markdown(place, o->line, o->begin, o->end, AboutName(place, *o));
  const auto span = StatementAt(place.document.text.Line(spot->line), spot->column);
  if (!span || spot->column < span->begin || spot->column > span->keywordEnd) return nullptr;
  const std::u16string_view summary = StatementSummary(span->code);
  if (summary.empty()) return nullptr;
  return Markdown(place, spot->line, span->begin, span->keywordEnd, summary);
}

}  // namespace talewisp::lsp
