// Go to definition and find references.
#include "lsp/features.h"

namespace talewisp::lsp {
namespace {

// Where the game takes the name from: a label's last line (goto goes after the last one), a
// variable's first `set`, every definition of the rest (two items of one Id are both moved)
// that the use reaches.
std::vector<const Occurrence*> DefinitionsOf(const Place& place, const Occurrence& o) {
  std::vector<const Occurrence*> found;
  for (const Occurrence* same : place.index.Same(place.document.text, o))
    if (same->definition && Reaches(o, *same)) found.push_back(same);
  if (found.empty()) return found;
  if (o.kind == NameKind::Label) return {found.back()};
  if (o.kind == NameKind::Variable) return {found.front()};
  return found;
}

}  // namespace

Json Definition(const Place& place, const Json& params) {
  const auto spot = ReadSpot(place, params);
  if (!spot) return nullptr;
  const Occurrence* o = place.index.At(spot->line, spot->column);
  if (o == nullptr) return nullptr;
  Json locations = Json::array();
  for (const Occurrence* d : DefinitionsOf(place, *o)) locations.push_back(LocationJson(place, *d));
  return locations.empty() ? Json(nullptr) : locations;
}

Json References(const Place& place, const Json& params) {
  Json locations = Json::array();
  const auto spot = ReadSpot(place, params);
  if (!spot) return locations;
  const Occurrence* o = place.index.At(spot->line, spot->column);
  if (o == nullptr) return locations;
  const auto context = params.find("context");
  const bool declarations = context == params.end() || !context->is_object() ||
                            context->value("includeDeclaration", true);
  for (const Occurrence* same : place.index.Same(place.document.text, *o))
    if (declarations || !same->definition) locations.push_back(LocationJson(place, *same));
  return locations;
}

std::u16string_view KindWord(NameKind kind) {
  switch (kind) {
    case NameKind::Room: return u"комната";
    case NameKind::Item: return u"предмет";
    case NameKind::Label: return u"метка";
    case NameKind::GlobalFunction: return u"глобальная функция";
    case NameKind::RoomFunction: return u"функция комнаты";
    case NameKind::ItemFunction: return u"функция предмета";
    case NameKind::Variable: return u"переменная";
  }
  return u"";
}

}  // namespace talewisp::lsp
