// Renaming a room, item, label or variable everywhere the game reads it, refused where the
// new name would read otherwise than the author means.
#include <algorithm>

#include "lsp/features.h"
#include "script/language_rules.h"
#include "script/parsed_script.h"
#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

bool Renamable(NameKind kind) {
  return kind == NameKind::Room || kind == NameKind::Item || kind == NameKind::Label ||
         kind == NameKind::Variable;
}

const Occurrence* Target(const Place& place, const Json& params) {
  const auto spot = ReadSpot(place, params);
  if (!spot) return nullptr;
  const Occurrence* o = place.index.At(spot->line, spot->column);
  return o != nullptr && Renamable(o->kind) ? o : nullptr;
}

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// Why `name` cannot stand where the game reads names of this kind; empty when it can.
std::u16string Unsafe(NameKind kind, std::u16string_view name) {
  if (name.empty()) return u"имя не может быть пустым";
  if (name.front() == u' ' || name.back() == u' ')
    return u"пробел в начале или в конце имени игра сочтёт частью имени, а в условиях и goto его "
           u"не увидеть";
  if (!EncodeCp1251(name)) return u"в имени есть знак, которого нет в Windows-1251";
  for (const char16_t c : name) {
    if (c == u'\t' || c < 0x20) return u"в имени не может быть управляющих знаков";
  }
  for (const auto& [cut, why] : {
           std::pair{u'&', u"«&» режет строку сценария на команды"},
           std::pair{u'|', u"«|» режет тело функции на команды"},
           std::pair{u'*', u"«*» режет ветви if на команды"},
       }) {
    if (name.find(cut) != std::u16string_view::npos)
      return u"в имени не может быть знака: " + std::u16string(why);
  }
  if (name.find(u"then") != std::u16string_view::npos ||
      name.find(u"else") != std::u16string_view::npos)
    return u"«then» и «else» в имени разрежут if, где оно стоит";
  switch (kind) {
    case NameKind::Room:
    case NameKind::Item:
      if (name.find(u',') != std::u16string_view::npos)
        return u"запятая в имени: deleteitem делит «комната,предмет» по первой запятой";
      // An if's condition looks for "<>" and "><" before "=", and cuts #Id=1 at its first "=".
      if (name.find(u"<>") != std::u16string_view::npos ||
          name.find(u"><") != std::u16string_view::npos)
        return u"«<>» и «><» в имени: условие if ($…=комната, #предмет=1) прочтёт их как знак "
               u"сравнения";
      if (kind == NameKind::Item && name.find(u'=') != std::u16string_view::npos)
        return u"«=» в имени предмета: условие if #предмет=1 делит по первому «=»";
      if (kind == NameKind::Item && name.front() == u'$')
        return u"«$» в начале имени предмета: условие if #$…=1 станет условием комнаты";
      break;
    case NameKind::Variable:
      if (name.find_first_of(u"=<>") != std::u16string_view::npos)
        return u"«=», «<» и «>» в имени переменной: set и if делят по ним имя и число";
      if (name.front() == u'#' || name.front() == u'$')
        return u"«#» и «$» в начале имени делают условие if условием предмета или комнаты";
      break;
    case NameKind::Label:
      if (!IsLabelLine(std::u16string(name) + u":"))
        return u"строка «" + std::u16string(name) + u":» начинается с команды и не будет меткой";
      break;
    default: break;
  }
  return {};
}

}  // namespace

std::variant<Json, Refusal> PrepareRename(const Place& place, const Json& params) {
  // A position past the text names nothing: the empty answer, as every request gives.
  if (!ReadSpot(place, params)) return Json(nullptr);
  const Occurrence* o = Target(place, params);
  if (o == nullptr)
    return Refusal{
        Utf8(u"здесь нечего переименовывать: переименовать можно комнату, предмет, "
             u"метку или переменную")};
  const std::u16string_view written = NameOf(place.document.text, *o);
  return Json{{"range", RangeJson(place, *o)}, {"placeholder", Utf8(written)}};
}

std::variant<Json, Refusal> Rename(const Place& place, const Json& params) {
  if (!ReadSpot(place, params)) return Json(nullptr);
  const Occurrence* o = Target(place, params);
  if (o == nullptr) return Refusal{Utf8(u"здесь нечего переименовывать")};
  const auto newName = params.find("newName");
  if (newName == params.end() || !newName->is_string()) return Refusal{Utf8(u"нет нового имени")};
  const std::u16string name = Utf8ToUtf16(newName->get<std::string>());
  const std::u16string unsafe = Unsafe(o->kind, name);
  if (!unsafe.empty()) return Refusal{Utf8(u"нельзя переименовать: " + unsafe)};
  const Text& text = place.document.text;
  const std::vector<const Occurrence*> all = place.index.Same(text, *o);
  if (!SameName(o->kind, false, name, NameOf(text, *o))) {
    // The player names an item by its Id in lower case, and pickup finds it so: another item
    // whose Id differs only in case clashes too.
    const bool anyCase = o->kind == NameKind::Item;
    for (const Occurrence* other : place.index.Named(text, o->kind, name, anyCase)) {
      if (other->definition && std::find(all.begin(), all.end(), other) == all.end())
        return Refusal{Utf8(u"нельзя переименовать: " + std::u16string(KindWord(o->kind)) + u" «" +
                            name + u"» уже есть (строка " +
                            Utf8ToUtf16(std::to_string(other->line + 1)) + u")")};
    }
  }
  for (const Occurrence* s : all) {
    // A goto also goes on after a statement line that ends in ":": that line is no label to
    // rename.
    if (s->kind == NameKind::Label && s->definition && !IsLabelLine(text.Line(s->line)))
      return Refusal{Utf8(u"нельзя переименовать: строка " +
                          Utf8ToUtf16(std::to_string(s->line + 1)) +
                          u" — команда, которая кончается двоеточием, и goto переходит и к ней")};
  }
  Json edits = Json::array();
  for (const Occurrence* same : all)
    edits.push_back({{"range", RangeJson(place, *same)}, {"newText", Utf8(name)}});
  return Json{{"changes", {{place.uri, std::move(edits)}}}};
}

}  // namespace talewisp::lsp
