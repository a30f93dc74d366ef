"""talewisp-term --lsp on the wire: malformed, out-of-order, cancelled and huge messages,
each answered as the protocol says, and the server going on after each.
Usage: protocol_test.py TALEWISP_TERM"""
import os
import sys
import tempfile
import unittest

from lsp_client import Server

PROGRAM = None
URI = "file:///nowhere/игра.teg"

# A small game: a room, a label, a use of a room no line defines on a Cyrillic line.
GAME = ("room зал\r\n+title Зал\r\n+func идти,setroom кухня\r\ndone\r\nroom кухня\r\ndone\r\n"
        "setroom зал\r\nwait\r\nфинал:\r\nпн & setroom нигде\r\nwait\r\n")


def error_code(message):
    return message.get("error", {}).get("code")


class Protocol(unittest.TestCase):
    def server(self):
        server = Server(PROGRAM)
        self.addCleanup(server.kill)
        return server

    def assert_alive(self, server):
        """The server still answers a request after what came before."""
        answer = server.request("textDocument/documentSymbol",
                                {"textDocument": {"uri": "file:///unknown.teg"}})
        self.assertEqual(answer.get("result"), [], answer)

    def test_malformed_messages_get_errors_and_the_server_goes_on(self):
        server = self.server()
        server.initialize()
        cases = [
            (b"{not json", -32700),
            (b'{"jsonrpc": "2.0", "id": 5, "method": "x", "params": ', -32700),
            (b"\xff\xfe", -32700),
            (b"[1, 2, 3]", -32600),
            (b'"text"', -32600),
            (b'{"id": 6, "method": "textDocument/hover"}', -32600),  # no "jsonrpc"
            (b'{"jsonrpc": "1.0", "id": 7, "method": "textDocument/hover"}', -32600),
            (b'{"jsonrpc": "2.0", "id": {"a": 1}, "method": "textDocument/hover"}', -32600),
            (b'{"jsonrpc": "2.0", "id": 8, "method": 42}', -32600),
            (b'{"jsonrpc": "2.0", "id": 9, "method": "textDocument/hover", "params": 3}', -32600),
            (b"[" * 100000 + b"]" * 100000, -32600),  # deeper than any message
        ]
        for body, code in cases:
            server.write(Server.frame(body))
            answer = server.read()
            self.assertEqual(error_code(answer), code, (body[:40], answer))
            self.assert_alive(server)
        # Headers the framing cannot read: no length, a length that is no number, one too
        # large to be a size.
        for header in (b"Content-Type: x\r\n\r\n", b"Content-Length: abc\r\n\r\n",
                       b"Content-Length: 99999999999999999999999999\r\n\r\n"):
            server.write(header)
            self.assertEqual(error_code(server.read()), -32700, header)
            self.assert_alive(server)
        # A body longer than its length said, a header ended by LF alone: one error, and the
        # messages after them are still read.
        for broken in (b'Content-Length: 5\r\n\r\n{"jsonrpc": "2.0"}', b"Content-Length: 2\n\n{}"):
            server.notes.clear()
            server.write(broken)
            self.assert_alive(server)
            self.assert_alive(server)
            self.assertIn(-32700, [error_code(n) for n in server.notes], broken)
        # Params of the wrong shape.
        answer = server.request("textDocument/hover", {"textDocument": {"uri": URI},
                                                       "position": {"line": "one"}})
        self.assertIn("result", answer)
        self.assertIsNone(answer["result"])
        answer = server.request("textDocument/references",
                                {"textDocument": {"uri": 5}, "position": [1]})
        self.assertEqual(answer.get("result"), [], answer)
        self.assertEqual(error_code(server.request("no/such/method", {})), -32601)
        self.assertEqual(server.end(), 0)

    def test_out_of_order_messages(self):
        server = self.server()
        # A request before initialize is refused; notifications before it are dropped.
        self.assertEqual(error_code(server.request("textDocument/hover", {})), -32002)
        server.open(URI, GAME)
        server.initialize()
        answer = server.request("textDocument/documentSymbol", {"textDocument": {"uri": URI}})
        self.assertEqual(answer["result"], [], "a document opened before initialize is unknown")
        # A change to a document never opened, a close of one never opened: nothing.
        server.notify("textDocument/didChange", {"textDocument": {"uri": "file:///x.teg",
                                                                  "version": 2},
                                                 "contentChanges": [{"text": "pn x"}]})
        server.notify("textDocument/didClose", {"textDocument": {"uri": "file:///x.teg"}})
        self.assert_alive(server)
        server.open(URI, GAME, version=5)
        found = server.diagnostics(URI, 5)
        self.assertEqual([d["code"] for d in found], ["команда", "ссылка"], found)
        # A change older than the text is dropped: the newest text wins.
        server.notify("textDocument/didChange", {"textDocument": {"uri": URI, "version": 3},
                                                 "contentChanges": [{"text": "setroom пусто"}]})
        symbols = server.request("textDocument/documentSymbol", {"textDocument": {"uri": URI}})
        self.assertEqual([s["name"] for s in symbols["result"]], ["зал", "кухня", "финал"])
        # Positions past the end, and in a document not open: empty answers.
        for method, empty in (("textDocument/definition", None), ("textDocument/hover", None),
                              ("textDocument/references", []),
                              ("textDocument/completion", []),
                              ("textDocument/prepareRename", None),
                              ("textDocument/rename", None)):
            for uri, line in ((URI, 99), (URI, 2 ** 40), ("file:///other.teg", 0)):
                answer = server.request(method, {"textDocument": {"uri": uri},
                                                 "position": {"line": line, "character": 0},
                                                 "context": {"includeDeclaration": True},
                                                 "newName": "холл"})
                self.assertEqual(answer.get("result", "missing"), empty, (method, uri, answer))
        # A character past a line's end is its end.
        answer = server.request("textDocument/definition", {
            "textDocument": {"uri": URI}, "position": {"line": 6, "character": 500}})
        self.assertEqual(answer["result"][0]["range"]["start"], {"line": 0, "character": 5})
        # After shutdown, requests are refused and exit ends with status 0.
        self.assertIsNone(server.request("shutdown")["result"])
        self.assertEqual(error_code(server.request("textDocument/hover", {})), -32600)
        server.notify("exit", {})
        self.assertEqual(server.proc.wait(timeout=60), 0)

    def test_exit_without_shutdown_and_input_ending(self):
        server = self.server()
        server.initialize()
        server.notify("exit", {})
        self.assertEqual(server.proc.wait(timeout=60), 1)
        server = self.server()
        server.initialize()
        server.proc.stdin.close()
        self.assertEqual(server.proc.wait(timeout=60), 1)

    def test_cancelled_request_answers_request_cancelled(self):
        server = self.server()
        server.initialize()
        server.open(URI, GAME)
        # The request and its cancellation come in one write, the cancellation last.
        server.send({"jsonrpc": "2.0", "id": 77, "method": "textDocument/documentSymbol",
                     "params": {"textDocument": {"uri": URI}}},
                    {"jsonrpc": "2.0", "method": "$/cancelRequest", "params": {"id": 77}},
                    {"jsonrpc": "2.0", "id": "s", "method": "textDocument/documentSymbol",
                     "params": {"textDocument": {"uri": URI}}})
        self.assertEqual(error_code(server.answer(77)), -32800)
        self.assertEqual(len(server.answer("s")["result"]), 3, "the next request is answered")
        # A cancellation of a request answered long ago, or of none yet sent, changes nothing:
        # a later request with that id is answered.
        server.notify("$/cancelRequest", {"id": 77})
        server.notify("$/cancelRequest", {"id": "later"})
        self.assert_alive(server)
        for id_ in (77, "later"):
            server.send({"jsonrpc": "2.0", "id": id_, "method": "textDocument/documentSymbol",
                         "params": {"textDocument": {"uri": URI}}})
            self.assertEqual(len(server.answer(id_).get("result", [])), 3, id_)
        self.assertEqual(server.end(), 0)

    def test_a_hover_shows_the_games_texts_as_written_not_as_markdown(self):
        server = self.server()
        server.initialize()
        server.open(URI, "room зал\r\n+title **Зал** _x_ [a](b)\r\n+text # Тихо.@`пыль` <b>\\\r\n"
                         "done\r\nsetroom зал\r\n")
        answer = server.request("textDocument/hover", {"textDocument": {"uri": URI},
                                                       "position": {"line": 4, "character": 9}})
        shown = answer["result"]["contents"]["value"]
        self.assertIn("\n\n\\*\\*Зал\\*\\* \\_x\\_ \\[a\\]\\(b\\)\n\n", shown)
        self.assertTrue(shown.endswith("\\# Тихо.  \n\\`пыль\\` \\<b\\>\\\\"), shown)
        self.assertEqual(server.end(), 0)

    def test_huge_and_hostile_documents(self):
        server = self.server()
        server.initialize()
        # 32 MiB of Cyrillic text, one room a line.
        line = "room комната & +title Большая комната с длинным названием и описанием дальше\n"
        text = line * ((32 << 20) // len(line.encode("cp1251")))
        server.open("file:///huge.teg", text)
        server.diagnostics("file:///huge.teg")
        answer = server.request("textDocument/hover", {"textDocument": {"uri": "file:///huge.teg"},
                                                       "position": {"line": 5, "character": 6}})
        self.assertIn("Большая комната", answer["result"]["contents"]["value"])
        server.notify("textDocument/didClose", {"textDocument": {"uri": "file:///huge.teg"}})
        # Hostile lines: nesting, separators, no line ends, control characters, lone surrogates.
        hostile = [
            "if a=1 then " * 20000 + "pn x",
            "+func a,+func b," * 20000,
            "& " * 200000,
            " | * & " * 100000,
            "globalfunc " + "if " * 50000,
            "\x00\x01\x1b[2J" * 10000,
            "x:" * 100000 + ":",
            ("set a" * 5000 + "=" + "9" * 5000 + "\r") * 20,
        ]
        for k, text in enumerate(hostile):
            uri = "file:///hostile%d.teg" % k
            server.write(Server.frame(('{"jsonrpc":"2.0","method":"textDocument/didOpen",'
                                      '"params":{"textDocument":{"uri":"%s","languageId":"teg",'
                                      '"version":1,"text":"' % uri).encode()
                                     + json_string(text) + b'"}}}'))
            server.diagnostics(uri)
            for method in ("textDocument/documentSymbol", "textDocument/foldingRange"):
                answer = server.request(method, {"textDocument": {"uri": uri}})
                self.assertIsInstance(answer.get("result"), list, (k, answer))
            for character in (0, 7, 100000):
                for method in ("textDocument/hover", "textDocument/completion",
                               "textDocument/definition"):
                    answer = server.request(method, {"textDocument": {"uri": uri},
                                                     "position": {"line": 0,
                                                                  "character": character}})
                    self.assertIn("result", answer, (k, method, answer))
        # A lone surrogate is no JSON text the server reads: refused, and the server goes on.
        server.write(Server.frame(b'{"jsonrpc":"2.0","method":"textDocument/didOpen","params":'
                                  b'{"textDocument":{"uri":"file:///s.teg","languageId":"teg",'
                                  b'"version":1,"text":"room \\ud800x"}}}'))
        self.assertEqual(error_code(server.read()), -32700)
        self.assert_alive(server)
        self.assertEqual(server.end(), 0)

    def test_incremental_changes_in_utf16_and_utf8(self):
        for encodings, expected in ((None, "utf-16"), (["utf-8", "utf-16"], "utf-8")):
            server = self.server()
            capabilities = {"general": {"positionEncodings": encodings}} if encodings else {}
            result = server.initialize(capabilities)
            self.assertEqual(result["capabilities"]["positionEncoding"], expected)
            server.open(URI, GAME)
            server.diagnostics(URI, 1)
            # "пн & setroom нигде": the use of a room no line defines, after Cyrillic letters.
            unit = 2 if expected == "utf-8" else 1
            start = {"line": 9, "character": (2 * unit) + len(" & setroom ")}
            end = {"line": 9, "character": start["character"] + 5 * unit}
            server.notify("textDocument/didChange", {
                "textDocument": {"uri": URI, "version": 2},
                "contentChanges": [{"range": {"start": start, "end": end}, "text": "кухня"}]})
            found = server.diagnostics(URI, 2)
            self.assertEqual([d["code"] for d in found], ["команда"], found)
            # The unknown statement "пн" spans the line's first word, two letters.
            self.assertEqual(found[0]["range"]["start"], {"line": 9, "character": 0})
            self.assertEqual(found[0]["range"]["end"], {"line": 9, "character": 2 * unit})
            # An edit over several lines, and one past the end of the text.
            server.notify("textDocument/didChange", {
                "textDocument": {"uri": URI, "version": 3},
                "contentChanges": [
                    {"range": {"start": {"line": 8, "character": 0},
                               "end": {"line": 9, "character": 100}}, "text": "setroom гараж"},
                    {"range": {"start": {"line": 500, "character": 0},
                               "end": {"line": 600, "character": 0}}, "text": "\r\npn конец"}]})
            found = server.diagnostics(URI, 3)
            self.assertEqual([(d["code"], d["range"]["start"]["line"]) for d in found],
                             [("ссылка", 8)], found)
            symbols = server.request("textDocument/foldingRange", {"textDocument": {"uri": URI}})
            self.assertEqual(symbols["result"][:2], [{"startLine": 0, "endLine": 3},
                                                     {"startLine": 4, "endLine": 5}])
            self.assertEqual(server.end(), 0)

    def test_file_on_disk_is_read_as_the_game_reads_it(self):
        # A file whose lines end in LF alone is one line to the game: the editor's text is the
        # file's own, so the finding about its line ends is shown.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "лес.teg")
            with open(path, "wb") as f:
                f.write("room лес\n+title Лес\ndone\n".encode("cp1251"))
            uri = "file://" + "".join(c if c.isascii() and c not in "%" else
                                      "".join("%%%02X" % b for b in c.encode()) for c in path)
            server = self.server()
            server.initialize()
            server.open(uri, "room лес\n+title Лес\ndone\n")
            found = server.diagnostics(uri, 1)
            self.assertEqual([d["code"] for d in found], ["формат"], found)
            # Once edited, the text is checked as it would be saved (CR LF): clean.
            server.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2},
                                                     "contentChanges": [{"text": "room лес\ndone\n"}]})
            self.assertEqual(server.diagnostics(uri, 2), [])
            # A letter Windows-1251 lacks is told where it stands.
            server.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 3},
                                                     "contentChanges": [{"text": "pn 日本\n"}]})
            found = server.diagnostics(uri, 3)
            self.assertEqual([(d["code"], d["range"]["start"]["character"]) for d in found],
                             [("формат", 3), ("формат", 4)], found)
            # A character beyond the BMP is one character: one finding over both of its UTF-16
            # units, naming it.
            server.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 4},
                                                     "contentChanges": [{"text": "pn 😀ж\n"}]})
            found = server.diagnostics(uri, 4)
            self.assertEqual([(d["range"]["start"]["character"], d["range"]["end"]["character"])
                              for d in found], [(3, 5)], found)
            self.assertIn("«😀»", found[0]["message"])
            self.assertEqual(server.end(), 0)


class CodeActions(unittest.TestCase):
    def test_each_finding_can_be_marked_and_a_plain_fix_is_an_edit(self):
        server = Server(PROGRAM)
        self.addCleanup(server.kill)
        server.initialize()
        text = ("room зал\r\n+func Открыть,pn x\r\ndone\r\nrem проверка: повтор\r\n"
                "setroom зал\r\nwait\r\nфинал: \r\nwait\r\n")
        server.open(URI, text)
        found = server.diagnostics(URI, 1)
        self.assertEqual([(d["code"], d["range"]["start"]["line"]) for d in found],
                         [("заглавные", 1), ("отметка", 3), ("метка", 6)], found)
        # The word and the fix: «Открыть» on its line, the advice as related information.
        self.assertEqual((found[0]["range"]["start"]["character"],
                          found[0]["range"]["end"]["character"]), (6, 13))
        self.assertEqual(found[2]["relatedInformation"][0]["message"],
                         "уберите пробелы в конце строки")
        self.assertEqual(found[1]["relatedInformation"][1]["location"]["range"]["start"]["line"], 4,
                         "the line a finding names is related too")
        answer = server.request("textDocument/codeAction", {
            "textDocument": {"uri": URI}, "range": found[0]["range"],
            "context": {"diagnostics": found}})
        actions = {(a["diagnostics"][0]["code"], a.get("isPreferred", False)):
                   a["edit"]["changes"][URI][0] for a in answer["result"]}
        # A plain fix for each; a mark for the capital and the label, none for a mark itself.
        self.assertEqual(sorted(actions), [("заглавные", False), ("заглавные", True),
                                           ("метка", False), ("метка", True), ("отметка", True)])
        self.assertEqual(actions[("заглавные", True)]["newText"], "открыть")
        self.assertEqual(actions[("заглавные", False)]["newText"], "rem проверка: заглавные\n")
        self.assertEqual(actions[("метка", True)]["range"]["start"], {"line": 6, "character": 6})
        self.assertEqual(actions[("метка", True)]["newText"], "")
        self.assertEqual(actions[("отметка", True)]["range"],
                         {"start": {"line": 3, "character": 0}, "end": {"line": 4, "character": 0}})
        # The edits made, in the order an editor makes them (last first): nothing is found.
        version = 1
        for key in (("метка", True), ("отметка", True), ("заглавные", True)):
            version += 1
            edit = actions[key]
            server.notify("textDocument/didChange", {
                "textDocument": {"uri": URI, "version": version},
                "contentChanges": [{"range": edit["range"], "text": edit["newText"]}]})
        self.assertEqual(server.diagnostics(URI, version), [])
        self.assertEqual(server.end(), 0)


    def test_a_finding_marks_the_name_the_game_reads_not_the_same_word_in_text(self):
        server = Server(PROGRAM)
        self.addCleanup(server.kill)
        server.initialize()
        # «чулан» printed before the setroom that names it; «подсказка» defined before the
        # run that cannot reach it.
        text = ("room зал\r\ndone\r\nsetroom зал\r\npn Идите в чулан & setroom чулан\r\n"
                "globalfunc подсказка,pn Под ковриком. | run подсказка\r\nwait\r\n")
        server.open(URI, text)
        found = server.diagnostics(URI, 1)
        spans = sorted((d["range"]["start"]["line"], d["range"]["start"]["character"],
                        d["range"]["end"]["character"]) for d in found)
        self.assertEqual(spans, [(3, 27, 32), (4, 44, 53)], found)
        self.assertEqual(server.end(), 0)

    def test_a_mark_quiets_its_finding(self):
        server = Server(PROGRAM)
        self.addCleanup(server.kill)
        server.initialize()
        server.open(URI, "room зал\r\n+func Открыть,pn x\r\ndone\r\nsetroom зал\r\n")
        found = server.diagnostics(URI, 1)
        self.assertEqual([d["code"] for d in found], ["заглавные"])
        answer = server.request("textDocument/codeAction", {
            "textDocument": {"uri": URI}, "range": found[0]["range"],
            "context": {"diagnostics": found}})
        mark = [a for a in answer["result"] if not a.get("isPreferred")][0]
        edit = mark["edit"]["changes"][URI][0]
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": URI, "version": 2},
            "contentChanges": [{"range": edit["range"], "text": edit["newText"]}]})
        self.assertEqual(server.diagnostics(URI, 2), [], "the mark is respected")
        self.assertEqual(server.end(), 0)


class Rename(unittest.TestCase):
    def test_unsafe_names_are_refused_with_a_reason(self):
        server = Server(PROGRAM)
        self.addCleanup(server.kill)
        server.initialize()
        text = ("room зал\r\nroom кухня\r\ndone\r\nsetroom зал & goto pn вопрос\r\nset x=1\r\n"
                "wait\r\npn Вопрос:\r\nwait\r\nконец:\r\ngoto конец\r\nitem Ключ\r\ndone\r\n"
                "item Замок\r\ndone\r\n")
        server.open(URI, text)

        def rename(line, character, name):
            return server.request("textDocument/rename", {
                "textDocument": {"uri": URI}, "position": {"line": line, "character": character},
                "newName": name})

        for line, character, name, why in (
                (0, 6, "зал & сад", "«&»"), (0, 6, "з|л", "«|»"), (0, 6, "сад,лес", "запятая"),
                (0, 6, " сад", "пробел"), (0, 6, "кухня", "уже есть"), (0, 6, "日本", "Windows-1251"),
                (4, 4, "y=2", "«=»"), (4, 4, "#y", "«#»"), (0, 6, "athen", "then"),
                (8, 1, "pn итог", "не будет меткой"),
                # goto pn вопрос goes on after "pn Вопрос:", a statement, not a label to rename.
                (3, 20, "ответ", "двоеточием"),
                (1, 0, "x", "нечего"),
                # An if reads "<>" and "><" before "=" ($где=a<>b), and cuts #Id=1 at its first "=".
                (0, 6, "сад<>лес", "«<>»"), (0, 6, "сад><лес", "«<>»"), (10, 6, "ключ<>x", "«<>»"),
                (10, 6, "ключ=1", "«=»"),
                # #$Id=1 is read as a condition on a room.
                (10, 6, "$ключ", "«$»"),
                # The player names an item by its Id in lower case, and pickup finds it so.
                (12, 6, "ключ", "уже есть")):
            answer = rename(line, character, name)
            self.assertEqual(error_code(answer), -32803, (name, answer))
            self.assertIn(why, answer["error"]["message"], name)
        # A label renamed: its line and its goto, whatever their case.
        answer = rename(9, 6, "финал")
        edits = answer["result"]["changes"][URI]
        self.assertEqual(sorted((e["range"]["start"]["line"], e["range"]["start"]["character"],
                                 e["range"]["end"]["character"], e["newText"]) for e in edits),
                         [(8, 0, 5, "финал"), (9, 5, 10, "финал")])
        # An item's own name in another case is no clash.
        answer = rename(10, 6, "КЛЮЧ")
        self.assertEqual([e["newText"] for e in answer["result"]["changes"][URI]], ["КЛЮЧ"])
        prepared = server.request("textDocument/prepareRename", {
            "textDocument": {"uri": URI}, "position": {"line": 3, "character": 9}})
        self.assertEqual(prepared["result"]["placeholder"], "зал")
        self.assertEqual(server.end(), 0)


def json_string(text):
    """`text` as the inside of a JSON string, lone surrogates written as escapes."""
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20 or 0xD800 <= ord(c) <= 0xDFFF:
            out.append("\\u%04x" % ord(c))
        else:
            out.append(c)
    return "".join(out).encode("utf-8")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
