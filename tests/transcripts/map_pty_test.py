#!/usr/bin/python3
"""~~карта on a terminal (a pseudo-terminal here), playing the demo's first moves: the map names
exactly the rooms the player has been in and the ways gone, a dark room only as «Тёмное место»,
and it survives ~~save and ~~restore, ~~undo, and a new run that restores the saved game.

Usage: map_pty_test.py TALEWISP_TERM DEMO_GAME WORK_DIR
"""
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import fcntl
import termios
import time

from pty_checks import check, finish, take_the_terminal

PROGRAM, DEMO, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
GAME = os.path.join(WORK, "demo.teg")
shutil.copyfile(DEMO, GAME)
SAVED = os.path.join(WORK, "map.save.json")


class Terminal:
    def __init__(self, *options):
        self.leader, self.follower = os.openpty()
        fcntl.ioctl(self.follower, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 100, 0, 0))
        self.program = subprocess.Popen(
            [PROGRAM, *options, GAME], stdin=self.follower, stdout=self.follower,
            stderr=self.follower, cwd=WORK,
            env=dict(os.environ, TERM="xterm", HOME=WORK, LANG="C.UTF-8"),
            start_new_session=True, preexec_fn=take_the_terminal)
        self.seen = b""
        self.until("> ")

    def until(self, text, seconds=20):
        start = len(self.seen)
        deadline = time.time() + seconds
        while text.encode() not in self.seen[start:] and time.time() < deadline:
            ready, _, _ = select.select([self.leader], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(self.leader, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                self.seen += chunk
        return self.seen[start:].decode("utf-8", "replace")

    def send(self, line):
        os.write(self.leader, line.encode("utf-8") + b"\r")
        return self.until("\n> ")

    def map(self):
        """The map's lines as the player sees them, from its heading on."""
        text = re.sub(r"\x1b\[[0-9;]*[A-Za-z]|\x1b\][^\x07]*\x07", "", self.send("~~карта"))
        rows = [row.rstrip() for row in text.replace("\r", "").split("\n")]
        start = next((i for i, row in enumerate(rows) if row.startswith("Карта")), len(rows))
        return [row for row in rows[start + 1:] if row and not row.startswith(">")]

    def close(self):
        os.write(self.leader, b"~quit\r")
        try:
            self.program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.program.wait()
        os.close(self.follower)
        os.close(self.leader)


term = Terminal()
for line in ["встать", "з", "ю"]:
    term.send(line)
at_the_cave = term.map()
check(at_the_cave == ["  Домик смотрителя", "      з → Берег", "  Берег",
                      "      ю → Тёмное место", "* Тёмное место (вы здесь)"],
      "after встать, з, ю: the cabin, the shore and an unnamed dark place, with the two ways: "
      + repr(at_the_cave))
check(not any("Пещера" in row or "маяк" in row for row in at_the_cave),
      "the dark cave and the rooms not visited are not named")
term.send("~~save " + SAVED)
term.send("с")
back = term.map()
check("      с → Берег" in back and back[2] == "* Берег (вы здесь)",
      "the way back north is on the map: " + repr(back))
term.send("~~undo")
check(term.map() == at_the_cave, "~~undo takes the way back off the map")
term.send("с")
term.send("в")
term.send("~~restore " + SAVED)
check(term.map() == at_the_cave, "~~restore brings back the map as it was saved")
term.close()

term = Terminal("--restore", SAVED)
check(term.map() == at_the_cave, "a new run that restores the save has the same map")
term.close()
shutil.rmtree(WORK, ignore_errors=True)
finish("map")
