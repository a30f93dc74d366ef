// Code actions for the checker's findings: each can be marked as meant with a mark comment,
// and the findings whose fix is a plain edit of their line have that edit.
#include <optional>

#include "lsp/diagnostics.h"
#include "lsp/features.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// A replacement within one line: `text` takes the place of the range, so equal columns insert and
// an empty `text` deletes.
struct Edit {
  std::uint32_t line = 0;
  std::size_t begin = 0, end = 0;  // UTF-16 columns on `line`; end past the line: the line end
  bool wholeLine = false;          // the line and its line end
  std::u16string text;
};

// Builds a quick fix that the client can apply by itself: the whole change is in `edit`, for this
// document alone, and the finding it answers is attached.
Json Action(const Place& place, std::u16string_view title, const Json& diagnostic, const Edit& edit,
            bool preferred) {
  Json range;
  if (edit.wholeLine) {
    // Removing a whole line reaches to the start of the next one. The last line has no next one,
    // so only its text goes.
    const bool last = edit.line + 1 >= place.document.text.LineCount();
    range = last ? RangeJson(place, edit.line, 0, place.document.text.Line(edit.line).size())
                 : Json{{"start", PositionJson(place, edit.line, 0)},
                        {"end", PositionJson(place, edit.line + 1, 0)}};
  } else {
    range = RangeJson(place, edit.line, edit.begin, edit.end);
  }
  Json action = {
      {"title", Utf8(title)},
      {"kind", "quickfix"},
      {"diagnostics", Json::array({diagnostic})},
      {"edit",
       {{"changes",
         {{place.uri, Json::array({{{"range", range}, {"newText", Utf8(edit.text)}}})}}}}}};
  if (preferred) action["isPreferred"] = true;
  return action;
}

std::u16string FirstQuoted(std::u16string_view text) {
  // Without a « the second search starts at npos and finds nothing, so a lone » gives an empty
  // result too. The text "имя «Лес»" gives "Лес".
  const std::size_t open = text.find(u'«');
  const std::size_t close = text.find(u'»', open);
  if (open == std::u16string_view::npos || close == std::u16string_view::npos) return {};
  return std::u16string(text.substr(open + 1, close - open - 1));
}

// The edit that carries out the finding's own fix, where it is one.
std::optional<Edit> FixOf(const Place& place, std::u16string_view kind, std::u16string_view text,
                          std::uint32_t line) {
  const std::u16string_view lineText = place.document.text.Line(line);
  const auto [begin, end] = FindingColumns(place, line, text);
  const std::u16string quoted = FirstQuoted(text);
  // The two name edits below replace these columns outright, so they are offered only while the
  // line holds exactly the quoted text there; a line changed there since the finding gets neither.
  const bool onQuoted = !quoted.empty() && lineText.substr(begin, end - begin) == quoted;
  if (kind == u"заглавные" && onQuoted) return Edit{line, begin, end, false, ToLower(quoted)};
  // Fixes are recognised by the wording of the finding, so these phrases must change together with
  // the findings' own. Everything after this one becomes the new text.
  constexpr std::u16string_view kSecondName = u"добавьте второе имя через «;»: ";
  if (const std::size_t at = text.find(kSecondName); kind == u"ё" && onQuoted && at != text.npos)
    return Edit{line, begin, end, false, std::u16string(text.substr(at + kSecondName.size()))};
  if (kind == u"метка" && text.find(u"уберите пробелы в конце строки") != text.npos) {
    // Counts back over spaces only, not tabs: in a line of 8 characters with two spaces at its end
    // `kept` is 6, and columns 6 to 8 are deleted.
    std::size_t kept = lineText.size();
    while (kept > 0 && lineText[kept - 1] == u' ') --kept;
    if (kept < lineText.size()) return Edit{line, kept, lineText.size(), false, {}};
  }
  if (kind == u"отметка" && text.find(u"ничего не заглушает") != text.npos &&
      text.find(u"уберите её") != text.npos) {
    // Only a mark of one kind goes whole; of several, the author picks what to keep.
    if (lineText.find(u',') == std::u16string_view::npos) return Edit{line, 0, 0, true, {}};
  }
  return std::nullopt;
}

}  // namespace

Json CodeActions(const Place& place, const Json& params) {
  Json actions = Json::array();
  const auto context = params.find("context");
  if (context == params.end() || !context->is_object()) return actions;
  const auto diagnostics = context->find("diagnostics");
  if (diagnostics == context->end() || !diagnostics->is_array()) return actions;
  for (const Json& d : *diagnostics) {
    if (!d.is_object() || d.value("source", "") != "talewisp" || !d.contains("code") ||
        !d["code"].is_string())
      continue;
    const auto range = d.contains("range") ? ReadRange(d["range"]) : std::nullopt;
    // The client's finding may be older than the text, so its line is checked before it is used to
    // read the document.
    if (!range || range->start.line >= place.document.text.LineCount()) continue;
    const std::uint32_t line = range->start.line;
    const std::u16string kind = Utf8ToUtf16(d["code"].get<std::string>());
    std::u16string text = Utf8ToUtf16(d.value("message", ""));
    // FixOf matches phrases in the text kept in `data` when there is one; the displayed message is
    // the fallback.
    if (d.contains("data") && d["data"].is_object() && d["data"].contains("text") &&
        d["data"]["text"].is_string())
      text = Utf8ToUtf16(d["data"]["text"].get<std::string>());
    if (const auto fix = FixOf(place, kind, text, line)) {
      const FindingParts parts = CutFinding(text);
      actions.push_back(
          Action(place, parts.fix.empty() ? parts.problem : parts.fix, d, *fix, true));
    }
    if (kind != u"формат" && kind != u"отметка") {
      // The mark becomes a line of its own above the finding: for the kind "ё", "rem проверка: ё"
      // and a line end are inserted at column 0.
      const std::u16string mark = u"rem проверка: " + kind;
      actions.push_back(Action(place, u"Отметить как задуманное: " + mark, d,
                               Edit{line, 0, 0, false, mark + u"\n"}, false));
    }
  }
  return actions;
}

}  // namespace talewisp::lsp
