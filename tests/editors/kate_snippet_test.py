"""The Kate snippets (editors/kate): the LSP client's server entry starts talewisp-term --lsp
for the highlighting mode that editors/teg.xml defines, and the folder settings open scripts
as the game reads them.
Usage: kate_snippet_test.py SOURCE_DIR"""
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1])
failures = []
servers = json.loads((root / "editors/kate/lspclient.json").read_text(encoding="utf-8"))["servers"]
server = servers.get("talewisp", {})
if server.get("command", [])[-1:] != ["--lsp"] or "talewisp-term" not in server.get("command", [""])[0]:
    failures.append("the server is not talewisp-term --lsp: %r" % server.get("command"))
mode = ET.parse(root / "editors/teg.xml").getroot().get("name")
if not re.search(server.get("highlightingModeRegex", "(?!)"), mode):
    failures.append("the mode regex %r misses the mode %r" % (server.get("highlightingModeRegex"), mode))
if not re.search(r"^Talewisp$", mode):
    failures.append("the syntax definition's mode is %r" % mode)
settings = (root / "editors/kate/kateconfig").read_text(encoding="utf-8")
for wanted in ("encoding windows-1251;", "end-of-line dos;"):
    if wanted not in settings:
        failures.append("kateconfig lacks " + wanted)
for f in failures:
    print("FAILED: " + f)
sys.exit(1 if failures else 0)
