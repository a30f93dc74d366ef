#!/usr/bin/env python3
"""Makes the VS Code extension's TextMate grammar (editors/vscode/syntaxes/teg.tmLanguage.json)
from the keyword lists of the KSyntaxHighlighting definition (editors/teg.xml), after checking
that those lists name every statement of the statement table (src/script/statement_table.cpp)
and nothing else. So both editors colour the same statements the same way.
Usage: textmate_grammar.py [--check]   (--check: fail when the grammar file differs)"""
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
GRAMMAR = ROOT / "editors" / "vscode" / "syntaxes" / "teg.tmLanguage.json"


def table_keywords():
    text = (ROOT / "src" / "script" / "statement_table.cpp").read_text(encoding="utf-8")
    return set(re.findall(r'^\s*\{C::\w+, u"([^"]+)",', text, re.M))


def definition_lists():
    tree = ET.parse(ROOT / "editors" / "teg.xml")
    lists = {l.get("name"): [i.text.strip() for i in l.findall("item")]
             for l in tree.getroot().iter("list")}
    # Statements the definition names by a rule of their own (a comment, a condition, one name).
    special = {d.get("String") for d in tree.getroot().iter("WordDetect")}
    return lists, special


def alternatives(words):
    # Longest first, so that "+func_inv" is tried before "+func".
    return "|".join(re.escape(w) for w in sorted(words, key=lambda w: (-len(w), w)))


def grammar():
    lists, special = definition_lists()
    named = set(lists["statements"]) | set(lists["numeric"]) | set(lists["definitions"]) | special
    if named != table_keywords():
        sys.exit("editors/teg.xml and the statement table differ: only in teg.xml %s, only in "
                 "the table %s" % (sorted(named - table_keywords()), sorted(table_keywords() - named)))
    start = r"(?:^|(?<= [&|*] )|(?<=\b(?:then|else) ))"
    end = r"(?= [&|*] |$)"
    every = alternatives(named)
    return {
        "name": "Talewisp",
        "scopeName": "source.teg",
        "comment": "Made by tools/textmate_grammar.py from editors/teg.xml; do not edit.",
        "patterns": [
            {"name": "keyword.control.stop.teg", "match": "^wait$"},
            {"name": "entity.name.label.teg",
             "match": "(?i)^(?!(?:%s)(?: |$)).*:$" % every},
            {"include": "#statement"},
        ],
        "repository": {
            "separator": {"name": "punctuation.separator.teg", "match": r" [&|*] "},
            "statement": {"patterns": [
                {"name": "comment.line.rem.teg",
                 "match": "(?i)%srem(?: .*?)?%s" % (start, end)},
                {"begin": "(?i)%s(if)(?= )" % start, "end": r"(?= & )|$",
                 "beginCaptures": {"1": {"name": "keyword.control.teg"}},
                 "patterns": [
                     {"name": "keyword.control.teg", "match": r"(?<= )(?:then|else)(?= |$)"},
                     {"name": "constant.numeric.teg", "match": r"(?<=[=<>])-?[0-9.]+"},
                     {"include": "#separator"},
                     {"include": "#statement"}]},
                {"begin": "(?i)%s(%s)( )" % (start, alternatives(lists["definitions"] + ["globalfunc"])),
                 "end": r"(?= & )|$",
                 "beginCaptures": {"1": {"name": "keyword.other.teg"}},
                 "patterns": [
                     {"name": "entity.name.function.teg", "match": r"\G[^,]*"},
                     {"name": "punctuation.separator.teg", "match": r","},
                     {"match": "(?i)(?<=,)(%s)(?= |$)" % every,
                      "captures": {"1": {"name": "keyword.other.teg"}}},
                     {"include": "#separator"},
                     {"include": "#statement"}]},
                {"begin": "(?i)%s(%s)(?= |$)" % (start, alternatives(lists["numeric"])),
                 "end": r"(?= [&|*] | (?:then|else)(?: |$))|$",
                 "beginCaptures": {"1": {"name": "keyword.other.teg"}},
                 "patterns": [{"name": "constant.numeric.teg",
                               "match": r"(?<=[ =])-?[0-9][0-9.]*(?= [&|*] |$)"}]},
                {"match": "(?i)%s(%s)(?= |$)" % (start, alternatives(lists["statements"])),
                 "captures": {"1": {"name": "keyword.other.teg"}}},
                {"include": "#separator"},
            ]},
        },
    }


def main():
    text = json.dumps(grammar(), ensure_ascii=False, indent=2) + "\n"
    if sys.argv[1:] == ["--check"]:
        if not GRAMMAR.exists() or GRAMMAR.read_text(encoding="utf-8") != text:
            sys.exit("%s is not what tools/textmate_grammar.py makes: run it" % GRAMMAR)
        return
    GRAMMAR.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
