#!/usr/bin/python3
"""~~карта on a terminal (a pseudo-terminal here), playing the demo's first moves: the map names
exactly the rooms the player has been in and the ways gone, a dark room only as «Тёмное место»,
and it survives ~~save and ~~restore, ~~undo, and a new run that restores the saved game.

Usage: map_pty_test.py TALEWISP_TERM DEMO_GAME WORK_DIR
"""
import os
import shutil
import sys

from pty_checks import Terminal, check, finish, shown_rows

PROGRAM, DEMO, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
GAME = os.path.join(WORK, "demo.teg")
shutil.copyfile(DEMO, GAME)
SAVED = os.path.join(WORK, "map.save.json")


def playing(*options):
    """The demo on a terminal 100 columns wide, once it waits for a command."""
    term = Terminal([PROGRAM, *options, GAME], cwd=WORK, columns=100,
                    env=dict(os.environ, TERM="xterm", HOME=WORK, LANG="C.UTF-8"))
    term.until("> ")
    return term


def shown_map(term):
    """The map's lines as the player sees them, from its heading on."""
    rows = [row.rstrip() for row in shown_rows(term.send("~~карта"))]
    start = next((i for i, row in enumerate(rows) if row.startswith("Карта")), len(rows))
    return [row for row in rows[start + 1:] if row and not row.startswith(">")]


term = playing()
for line in ["встать", "з", "ю"]:
    term.send(line)
at_the_cave = shown_map(term)
check(at_the_cave == ["  Домик смотрителя", "      з → Берег", "  Берег",
                      "      ю → Тёмное место", "* Тёмное место (вы здесь)"],
      "after встать, з, ю: the cabin, the shore and an unnamed dark place, with the two ways: "
      + repr(at_the_cave))
check(not any("Пещера" in row or "маяк" in row for row in at_the_cave),
      "the dark cave and the rooms not visited are not named")
term.send("~~save " + SAVED)
term.send("с")
back = shown_map(term)
check("      с → Берег" in back and back[2] == "* Берег (вы здесь)",
      "the way back north is on the map: " + repr(back))
term.send("~~undo")
check(shown_map(term) == at_the_cave, "~~undo takes the way back off the map")
term.send("с")
term.send("в")
term.send("~~restore " + SAVED)
check(shown_map(term) == at_the_cave, "~~restore brings back the map as it was saved")
term.end(b"~quit\r")

term = playing("--restore", SAVED)
check(shown_map(term) == at_the_cave, "a new run that restores the save has the same map")
term.end(b"~quit\r")
shutil.rmtree(WORK, ignore_errors=True)
finish("map")
