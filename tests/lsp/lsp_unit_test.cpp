// The language server's parts on their own: the framing, positions in both encodings, the
// text and its changes, the names of a script, the words findings are about, file URIs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "lsp/diagnostics.h"
#include "lsp/documents.h"
#include "lsp/features.h"
#include "lsp/message_reader.h"
#include "lsp/positions.h"
#include "lsp/script_index.h"
#include "lsp/uris.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

std::string Framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

// The parameters of a request at a position of a document.
Json At(const Place& place, std::uint32_t line, std::uint32_t character) {
  return Json{{"textDocument", {{"uri", place.uri}}},
              {"position", {{"line", line}, {"character", character}}}};
}

std::u16string HoverText(const Place& place, std::uint32_t line, std::uint32_t character) {
  return Utf8ToUtf16(
      Hover(place, At(place, line, character))["contents"]["value"].get<std::string>());
}

std::vector<Frame> All(MessageReader& reader) {
  std::vector<Frame> frames;
  while (std::optional<Frame> f = reader.Next()) frames.push_back(std::move(*f));
  return frames;
}

TEST(MessageReader, MessagesArriveWholeHoweverTheBytesAreCut) {
  const std::string bytes = Framed("{\"a\":1}") + Framed("") + Framed("{\"жук\":2}");
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, bytes.size()}) {
    MessageReader reader;
    std::vector<std::string> bodies;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      reader.Feed(std::string_view(bytes).substr(at, piece));
      for (Frame& f : All(reader)) {
        ASSERT_EQ(f.kind, Frame::Kind::Body);
        bodies.push_back(f.body);
      }
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "", "{\"жук\":2}"})) << piece;
    EXPECT_EQ(reader.Pending(), 0u);
  }
}

TEST(MessageReader, BrokenHeadersAreToldAndTheNextMessageIsRead) {
  for (const std::string& header :
       {std::string("Content-Type: x\r\n\r\n"), std::string("Content-Length: 1x\r\n\r\n"),
        std::string("Content-Length: 2\r\nContent-Length: 2\r\n\r\n"),
        std::string("garbage\r\n\r\n"), std::string("Content-Length: -1\r\n\r\n")}) {
    MessageReader reader;
    reader.Feed(header + Framed("{}"));
    const std::vector<Frame> frames = All(reader);
    ASSERT_EQ(frames.size(), 2u) << header;
    EXPECT_EQ(frames[0].kind, Frame::Kind::BadHeader) << header;
    EXPECT_EQ(frames[1].kind, Frame::Kind::Body);
    EXPECT_EQ(frames[1].body, "{}");
  }
  // Names are read in any case, with blanks around the value, among other fields.
  MessageReader reader;
  reader.Feed("content-length:  2 \r\nContent-Type: application/vscode-jsonrpc\r\n\r\n{}");
  const std::vector<Frame> frames = All(reader);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].body, "{}");
}

TEST(MessageReader, BytesLeftBeforeAHeaderCostOnlyTheirOwnMessage) {
  // A body longer than its length said, a header ended by LF alone, and a long leftover: each
  // is one fault, and every message after it is read whole.
  const std::string longer = "Content-Length: 3\r\n\r\n{\"a\":1}";
  const std::string lf = "Content-Length: 2\n\n{}";
  const std::string junk(3 * MessageReader::kMaxHeaderBytes, 'x');
  for (const std::string& broken : {longer, lf, junk}) {
    MessageReader reader;
    reader.Feed(broken + Framed("{\"b\":2}") + Framed("{\"c\":3}"));
    std::vector<std::string> bodies;
    std::size_t faults = 0;
    for (const Frame& f : All(reader)) {
      if (f.kind == Frame::Kind::Body)
        bodies.push_back(f.body);
      else
        ++faults;
    }
    const std::vector<std::string> later = {"{\"b\":2}", "{\"c\":3}"};
    ASSERT_GE(bodies.size(), 2u) << broken.substr(0, 30);
    EXPECT_EQ(std::vector<std::string>(bodies.end() - 2, bodies.end()), later)
        << broken.substr(0, 30);
    EXPECT_EQ(faults, 1u) << broken.substr(0, 30);
    EXPECT_EQ(reader.Pending(), 0u);
  }
}

TEST(MessageReader, AnEndlessHeaderIsDroppedWithoutGrowing) {
  MessageReader reader;
  const std::string noise(1 << 20, 'x');
  std::size_t faults = 0;
  for (int k = 0; k < 8; ++k) {
    reader.Feed(noise);
    for (const Frame& f : All(reader)) faults += f.kind == Frame::Kind::BadHeader;
    EXPECT_LE(reader.Pending(), MessageReader::kMaxHeaderBytes + 4);
  }
  EXPECT_GE(faults, 8u);
  reader.Feed("\r\n\r\n" + Framed("{}"));
  const std::vector<Frame> frames = All(reader);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().kind, Frame::Kind::Body);
  EXPECT_EQ(frames.back().body, "{}");
}

TEST(MessageReader, AnOversizedBodyIsSkippedUnkept) {
  MessageReader reader;
  const std::size_t size = MessageReader::kMaxBodyBytes + 10;
  reader.Feed("Content-Length: " + std::to_string(size) + "\r\n\r\n");
  std::vector<Frame> frames = All(reader);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].kind, Frame::Kind::TooLarge);
  const std::string chunk(1 << 20, '[');
  for (std::size_t fed = 0; fed < size; fed += chunk.size()) {
    reader.Feed(std::string_view(chunk).substr(0, std::min(chunk.size(), size - fed)));
    EXPECT_TRUE(All(reader).empty());
    EXPECT_EQ(reader.Pending(), 0u);
  }
  reader.Feed(Framed("{}"));
  frames = All(reader);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].body, "{}");
}

TEST(Positions, ColumnsInUtf16AndUtf8) {
  // "ж" is one UTF-16 unit and two UTF-8 bytes; the emoji two units and four bytes.
  const std::u16string line = u"жx\U0001F600y";
  struct Case {
    std::size_t index;
    std::uint32_t utf16, utf8;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 2}, Case{2, 2, 3}, Case{4, 4, 7}, Case{5, 5, 8}}) {
    EXPECT_EQ(ToCharacter(line, c.index, PositionEncoding::Utf16), c.utf16);
    EXPECT_EQ(ToCharacter(line, c.index, PositionEncoding::Utf8), c.utf8);
    EXPECT_EQ(ToIndex(line, c.utf16, PositionEncoding::Utf16), c.index);
    EXPECT_EQ(ToIndex(line, c.utf8, PositionEncoding::Utf8), c.index);
  }
  // Inside a character: its start. Past the end: the end.
  EXPECT_EQ(ToIndex(line, 3, PositionEncoding::Utf16), 2u);
  EXPECT_EQ(ToIndex(line, 1, PositionEncoding::Utf8), 0u);
  EXPECT_EQ(ToIndex(line, 5, PositionEncoding::Utf8), 2u);
  EXPECT_EQ(ToIndex(line, 99, PositionEncoding::Utf8), line.size());
  EXPECT_EQ(ToCharacter(line, 99, PositionEncoding::Utf8), 8u);
  CharacterCounter counter(line, PositionEncoding::Utf8);
  EXPECT_EQ(counter(4), 7u);
  EXPECT_EQ(counter(1), 2u);  // going back starts again
  EXPECT_EQ(counter(5), 8u);
}

std::vector<std::u16string> LinesOf(const Text& text) {
  std::vector<std::u16string> lines;
  for (std::size_t k = 0; k < text.LineCount(); ++k) lines.emplace_back(text.Line(k));
  return lines;
}

TEST(Text, LinesEndAtEveryLineEndAndChangesReplaceTheirRange) {
  EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(SplitLines(u""), std::vector<std::u16string>{u""});
  EXPECT_EQ(SplitLines(u"a\n"), (std::vector<std::u16string>{u"a", u""}));
  struct Case {
    std::size_t fromLine, fromColumn, toLine, toColumn;
    std::u16string_view with;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {0, 1, 0, 1, u"X", {u"зXал", u"кухня", u"сад"}},
      {0, 1, 2, 1, u"", {u"зад"}},
      {1, 0, 1, 5, u"a\r\nb\rc", {u"зал", u"a", u"b", u"c", u"сад"}},
      {2, 3, 2, 3, u"\n", {u"зал", u"кухня", u"сад", u""}},
      {0, 0, 2, 3, u"", {u""}},
  };
  for (const Case& c : cases) {
    Text text(u"зал\r\nкухня\nсад");
    text.Replace(c.fromLine, c.fromColumn, c.toLine, c.toColumn, c.with);
    EXPECT_EQ(LinesOf(text), c.lines) << Utf16ToUtf8(c.with);
    // The result is the same text as one read whole.
    std::u16string joined;
    for (std::size_t k = 0; k < c.lines.size(); ++k) joined += (k ? u"\n" : u"") + c.lines[k];
    EXPECT_TRUE(text == Text(joined));
  }
}

TEST(Text, AChangeOutOfTheTextIsClampedAndAnOlderVersionDropped) {
  Document document;
  document.text = Text(u"room зал\ndone");
  document.version = 3;
  EXPECT_FALSE(Documents::Change(document, std::nullopt, u"x", 2, PositionEncoding::Utf16));
  EXPECT_EQ(LinesOf(document.text), (std::vector<std::u16string>{u"room зал", u"done"}));
  // Past the end of a line, past the last line, ends given the wrong way round.
  EXPECT_TRUE(
      Documents::Change(document, Range{{0, 100}, {0, 5}}, u"кухня", 4, PositionEncoding::Utf16));
  EXPECT_EQ(LinesOf(document.text), (std::vector<std::u16string>{u"room кухня", u"done"}));
  EXPECT_TRUE(
      Documents::Change(document, Range{{7, 0}, {9, 9}}, u"\nwait", 5, PositionEncoding::Utf16));
  EXPECT_EQ(LinesOf(document.text), (std::vector<std::u16string>{u"room кухня", u"done", u"wait"}));
  // UTF-8 columns: "кухня" is 10 bytes after the 5 of "room ".
  EXPECT_TRUE(
      Documents::Change(document, Range{{0, 5}, {0, 15}}, u"сад", 6, PositionEncoding::Utf8));
  EXPECT_EQ(document.text.Line(0), u"room сад");
}

struct Expected {
  NameKind kind;
  std::uint32_t line;
  std::u16string_view name;
  bool definition;
};

TEST(ScriptIndex, EveryNameWhereTheGameReadsIt) {
  const Text text(
      u"room зал\n"
      u"+func идти;go,setroom кухня | if $где=зал then goto конец * ++item ключ else set x=1\n"
      u"done\n"
      u"item ключ\n"
      u"+func_inv взять #,pickup КЛЮЧ | run идти\n"
      u"done\n"
      u"globalfunc помощь,deleteitem зал,ключ & if #ключ=1 then pn да\n"
      u"room зал & -func go & if x>1 then pn x\n"
      u"wait\n"
      u"Конец:\n"
      u"pn конец");
  const ScriptIndex index = IndexScript(text);
  const std::vector<Expected> expected = {
      {NameKind::Room, 0, u"зал", true},
      {NameKind::RoomFunction, 1, u"идти", true},
      {NameKind::RoomFunction, 1, u"go", true},
      {NameKind::Room, 1, u"кухня", false},
      {NameKind::Variable, 1, u"где", false},
      {NameKind::Room, 1, u"зал", false},
      {NameKind::Label, 1, u"конец", false},
      {NameKind::Item, 1, u"ключ", false},
      {NameKind::Variable, 1, u"x", true},
      {NameKind::Item, 3, u"ключ", true},
      {NameKind::ItemFunction, 4, u"взять #", true},
      {NameKind::Item, 4, u"КЛЮЧ", false},
      {NameKind::RoomFunction, 4, u"идти", false},
      {NameKind::GlobalFunction, 6, u"помощь", true},
      {NameKind::Room, 6, u"зал", false},
      {NameKind::Item, 6, u"ключ", false},
      {NameKind::Item, 6, u"ключ", false},
      {NameKind::Room, 7, u"зал", false},  // a room named again is resumed, not made
      {NameKind::RoomFunction, 7, u"go", false},
      {NameKind::Variable, 7, u"x", false},
      {NameKind::Label, 9, u"Конец", true},
  };
  ASSERT_EQ(index.occurrences.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const Occurrence& o = index.occurrences[k];
    EXPECT_EQ(o.kind, expected[k].kind) << k;
    EXPECT_EQ(o.line, expected[k].line) << k;
    EXPECT_EQ(NameOf(text, o), expected[k].name) << k;
    EXPECT_EQ(o.definition, expected[k].definition) << k;
  }
  // The same names: goto finds its label in any case, pickup its item too.
  const auto lines = [&](const Occurrence& o) {
    std::vector<std::uint32_t> found;
    for (const Occurrence* same : index.Same(text, o)) found.push_back(same->line);
    return found;
  };
  EXPECT_EQ(lines(index.occurrences[6]), (std::vector<std::uint32_t>{1, 9}));
  EXPECT_EQ(lines(index.occurrences[11]), (std::vector<std::uint32_t>{1, 3, 4, 6, 6}));
  EXPECT_EQ(lines(index.occurrences[0]), (std::vector<std::uint32_t>{0, 1, 6, 7}));
  // The outline's blocks: a room to its done, an item to its done; the resumed room adds none.
  ASSERT_EQ(index.blocks.size(), 2u);
  EXPECT_EQ(index.blocks[0].lastLine, 2u);
  EXPECT_EQ(index.blocks[0].functions.size(), 2u);
  EXPECT_EQ(index.blocks[1].line, 3u);
  EXPECT_EQ(index.blocks[1].lastLine, 5u);
  EXPECT_EQ(index.labels.size(), 1u);
  EXPECT_EQ(index.globals.size(), 1u);
  // A column of a name, its end included, finds it; a blank beside it does not.
  EXPECT_EQ(index.At(0, 5), &index.occurrences[0]);
  EXPECT_EQ(index.At(0, 8), &index.occurrences[0]);
  EXPECT_EQ(index.At(0, 3), nullptr);
}

TEST(ScriptIndex, ABodyDefinesNothingOfTheLinesAroundIt) {
  // The body's room, item and done run when the function is called; the room being defined
  // goes on after it, with its next function.
  const Text text(
      u"room зал\n"
      u"+func a,room кухня | -func b | done\n"
      u"+func c,item лампа | done\n"
      u"+func d,pn x\n"
      u"done");
  const ScriptIndex index = IndexScript(text);
  ASSERT_EQ(index.blocks.size(), 1u);
  EXPECT_EQ(index.blocks[0].lastLine, 4u);
  EXPECT_EQ(index.blocks[0].functions.size(), 3u);
  EXPECT_EQ(IndexScript(Text(u"item ключ\n-func взять #")).occurrences.back().kind,
            NameKind::ItemFunction);
  const Occurrence* kitchen = index.At(1, 15);
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->kind, NameKind::Room);
  EXPECT_FALSE(kitchen->definition);
}

// A room condition names the room the game tests: the Id as written, with the blank before
// "then", where a `room` makes one (a function body's too), else the Id without that blank.
TEST(ScriptIndex, ARoomConditionNamesTheRoomTheGameTests) {
  struct Case {
    std::u16string_view rooms;  // the lines that make rooms
    std::u16string_view right;  // from "=" to "then"
    std::u16string_view named;  // the Id the condition names
    std::uint32_t defined;      // the line that makes that room
  };
  for (const Case& c : std::vector<Case>{
           {u"room сад\n", u"сад ", u"сад", 0},
           {u"room сад \n", u"сад ", u"сад ", 0},
           {u"room сад\nroom сад \n", u"сад ", u"сад ", 1},
           {u"room сад \nroom сад\n", u"сад ", u"сад ", 0},
           {u"room сад\nroom сад \n", u"сад  ", u"сад ", 1},
           {u"room сад\nglobalfunc f,room сад  | done\n", u"сад ", u"сад ", 1},
           {u"", u"сад ", u"сад", 0},
       }) {
    const std::u16string script =
        std::u16string(c.rooms) + u"if $где=" + std::u16string(c.right) + u"then pn да";
    SCOPED_TRACE(Utf16ToUtf8(script));
    const Text text(script);
    const ScriptIndex index = IndexScript(text);
    const std::uint32_t conditionLine = static_cast<std::uint32_t>(text.LineCount() - 1);
    const Occurrence* room = index.At(conditionLine, 9);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->kind, NameKind::Room);
    EXPECT_EQ(NameOf(text, *room), c.named);
    std::vector<std::uint32_t> lines;
    for (const Occurrence* same : index.Same(text, *room)) lines.push_back(same->line);
    if (!c.rooms.empty()) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.defined), lines.end());
    }
  }
}

// `run` reaches a function by its first three names only: going to its definition finds no
// function that has the name further on, and the hover of such a name counts no `run` among
// its calls; completion after `run` offers only the names it reaches. -func of an item's
// function reaches its first name alone.
TEST(Navigation, RunAndWithdrawalGoToTheFunctionsTheyReach) {
  Document document;
  document.text = Text(
      u"room зал\n"
      u"+func a1;a2;открыть;закрыть;запереть,pn 1\n"
      u"+func закрыть;b2,pn 2\n"
      u"+func тест,run открыть | run закрыть\n"
      u"done");
  const ScriptIndex index = IndexScript(document.text);
  const std::string uri = "file:///run.teg";
  const Place place{uri, document, index, PositionEncoding::Utf16};
  const auto lines = [](const Json& locations) {
    std::vector<int> found;
    if (locations.is_array())
      for (const Json& l : locations) found.push_back(l["range"]["start"]["line"].get<int>());
    return found;
  };
  EXPECT_EQ(lines(Definition(place, At(place, 3, 16))), (std::vector<int>{1}));  // run открыть
  EXPECT_EQ(lines(Definition(place, At(place, 3, 30))), (std::vector<int>{2}));  // run закрыть
  EXPECT_NE(HoverText(place, 1, 14).find(u"вызывается: строки 4"),
            std::u16string::npos);  // открыть
  EXPECT_EQ(HoverText(place, 1, 22).find(u"вызывается"),
            std::u16string::npos);  // закрыть, 4th name
  EXPECT_NE(HoverText(place, 2, 8).find(u"вызывается: строки 4"), std::u16string::npos);
  EXPECT_NE(HoverText(place, 3, 30).find(u"описана: строки 3\n"), std::u16string::npos);
  // After `run` the names it reaches are offered, a fifth name not.
  std::vector<std::string> offered;
  for (const Json& item : Completion(place, At(place, 3, 15)))
    offered.push_back(item["label"].get<std::string>());
  EXPECT_NE(std::find(offered.begin(), offered.end(), "открыть"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "запереть"), offered.end());
  // While an item is defined, -func withdraws an item's function by its first name alone.
  Document items;
  items.text = Text(
      u"item лампа\n"
      u"+func зажечь #;включить #,pn 1\n"
      u"+func включить #,pn 2\n"
      u"done\n"
      u"item фитиль\n"
      u"-func включить #\n"
      u"done");
  const ScriptIndex itemIndex = IndexScript(items.text);
  const Place itemPlace{uri, items, itemIndex, PositionEncoding::Utf16};
  EXPECT_EQ(lines(Definition(itemPlace, At(itemPlace, 5, 8))), (std::vector<int>{2}));
}

// A name that ends in a blank closes no bold in Markdown: the hover shows the kind in bold and
// the name in a code span with its blank; a name without one is bold with the kind.
TEST(Navigation, AHoverShowsANameThatEndsInABlank) {
  Document document;
  document.text = Text(
      u"room сад \n"
      u"+text Сад.\n"
      u"+func ждать ,pn x\n"
      u"+func `код` ,pn y\n"
      u"done\n"
      u"room двор\n"
      u"done");
  const ScriptIndex index = IndexScript(document.text);
  const std::string uri = "file:///blank.teg";
  const Place place{uri, document, index, PositionEncoding::Utf16};
  const struct {
    std::uint32_t line, character;
    std::u16string_view heading;
  } cases[] = {
      {0, 6, u"**комната** `сад ` (строка 1)"},
      {2, 8, u"**функция комнаты** `ждать `\n"},
      // Its backticks take a longer fence, and a blank inside each end.
      {3, 8, u"**функция комнаты** `` `код`  ``\n"},
      {5, 6, u"**комната двор** (строка 6)"},
  };
  for (const auto& c : cases) {
    const std::u16string shown = HoverText(place, c.line, c.character);
    EXPECT_TRUE(shown.starts_with(c.heading)) << Utf16ToUtf8(shown);
  }
}

// A room or item past its table's limit is refused by the game: the outline has no block for
// it and its Id defines nothing, so nothing goes to it.
TEST(ScriptIndex, ARefusedDefinitionDefinesNothing) {
  for (const std::u16string_view keyword : {u"room", u"item"}) {
    std::u16string script;
    for (int n = 1; n <= 100; ++n)
      script += std::u16string(keyword) + u" д" + Utf8ToUtf16(std::to_string(n)) + u"\ndone\n";
    script += std::u16string(keyword) + u" лишний\n+func с,pn x\ndone\n";
    SCOPED_TRACE(Utf16ToUtf8(keyword));
    const Text text(script);
    const ScriptIndex index = IndexScript(text);
    EXPECT_EQ(index.blocks.size(), 100u);
    const Occurrence* refused = index.At(200, static_cast<std::uint32_t>(keyword.size()) + 2);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(NameOf(text, *refused), u"лишний");
    EXPECT_FALSE(refused->definition);
  }
}

TEST(Findings, TheWordAFindingIsAboutAndItsFix) {
  struct Case {
    std::u16string_view line, text;
    std::size_t begin, end;
  };
  const Case cases[] = {
      {u"pn Конец & setroom чулан", u"комната «чулан» нигде не определена", 19, 24},
      // The whole word, not a piece of a longer one.
      {u"setroom залы & setroom зал", u"комната «зал» нигде не определена", 23, 26},
      // The first quoted text the line holds.
      {u"+func Открыть,pn x", u"функция «открыть дверь» или «Открыть»", 6, 13},
      // None: the line without its leading blanks.
      {u"  pn a&p b", u"вокруг знака нет пробела", 2, 10},
  };
  for (const Case& c : cases) {
    const auto [begin, end] = FindingColumns(c.line, c.text);
    EXPECT_EQ(begin, c.begin) << Utf16ToUtf8(c.line);
    EXPECT_EQ(end, c.end) << Utf16ToUtf8(c.line);
  }
  const FindingParts parts = CutFinding(u"«а; б» режет строку; пишите «и»");
  EXPECT_EQ(parts.problem, u"«а; б» режет строку");
  EXPECT_EQ(parts.fix, u"пишите «и»");
  EXPECT_TRUE(CutFinding(u"без совета").fix.empty());
}

// The diagnostics of a script stand where FindingColumns puts each finding alone, counted as
// the client counts, on lines of many findings too: a name the game reads there, a whole word,
// a piece of a word, a text of several words, none, a character the code page lacks.
TEST(Findings, EachDiagnosticStandsWhereItsFindingColumnsAre) {
  Document document;
  document.text = Text(
      u"room зал\n"
      u"setroom залы & setroom зал & setroom чулан & setroom чулан & pn чулан\n"
      u"frob & frob & frobnicate & pn a&p b & +text Том & Джерри & Джерри\n"
      u"&&&& & &&\n"
      u"pn frobx & frob & frob\n"
      u"  pn a|b & goto нет & goto нет & run открыть дверь\n"
      u"if $где=сад then pn x & if #ключ=1 then pn y & +item ключ & pn \U0001F600 & жук\n"
      u"done");
  const ScriptIndex index = IndexScript(document.text);
  const std::string uri = "file:///findings.teg";
  for (const PositionEncoding encoding : {PositionEncoding::Utf16, PositionEncoding::Utf8}) {
    const Place place{uri, document, index, encoding};
    const Json diagnostics = Diagnostics(place);
    ASSERT_GT(diagnostics.size(), 10u);
    for (const Json& d : diagnostics) {
      const auto line = d["range"]["start"]["line"].get<std::uint32_t>();
      const std::u16string_view written = document.text.Line(line);
      std::size_t begin = 0, end = 0;
      if (d.contains("data")) {
        const std::u16string text = Utf8ToUtf16(d["data"]["text"].get<std::string>());
        SCOPED_TRACE(Utf16ToUtf8(text));
        std::tie(begin, end) = FindingColumns(place, line, text);
      } else {  // the character the code page lacks
        begin = written.find(u"\U0001F600");
        end = begin + 2;
      }
      EXPECT_EQ(d["range"]["start"]["character"].get<std::uint32_t>(),
                ToCharacter(written, begin, encoding));
      EXPECT_EQ(d["range"]["end"]["character"].get<std::uint32_t>(),
                ToCharacter(written, end, encoding));
    }
  }
}

TEST(Uris, FileUrisToPaths) {
  EXPECT_EQ(PathOfUri("file:///home/a/%D0%B8%D0%B3%D1%80%D0%B0.teg")->string(), "/home/a/игра.teg");
  EXPECT_EQ(PathOfUri("file://localhost/x%20y.teg")->string(), "/x y.teg");
  for (const char* bad : {"untitled:1", "file://host/x.teg", "file:///a%2", "file:///a%zz",
                          "file:///a%00b", "http:///x"})
    EXPECT_FALSE(PathOfUri(bad)) << bad;
}

}  // namespace
}  // namespace talewisp::lsp
