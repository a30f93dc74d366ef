#!/usr/bin/python3
"""Interactive talewisp-term on a pseudo-terminal keeps the game however the sitting ends
(Ctrl-C, Ctrl-D, ~quit, the terminal closed), and the next start offers it and continues it
with ~~continue in the same file, while the new sitting's own game keeps a file of its own.

Usage: sittings_pty_test.py TALEWISP_TERM WORK_DIR
"""
import contextlib
import glob
import os
import shutil
import signal
import subprocess
import sys
import termios
import time

from pty_checks import check, finish, take_into, take_the_terminal

PROGRAM, WORK = sys.argv[1], sys.argv[2]
GAME_LINES = ["gamename Лес", "item Шишка", "+func взять #,pickup Шишка | pn Взяли шишку.",
              "room glade", "+text Поляна у ручья.", "+item Шишка", "done", "setroom glade",
              "pn Вы на поляне.", "wait"]
HOME = os.path.join(WORK, "home")
GAME = os.path.join(WORK, "forest.teg")
SAVES = os.path.join(HOME, ".local/share/talewisp/saves")


class Sitting:
    """One run of the terminal player on a pseudo-terminal of its own."""

    def __init__(self, home, game):
        self.leader, follower = os.openpty()
        env = dict(os.environ, TERM="xterm", HOME=home)
        if home is None:
            env.pop("HOME")
        env.pop("XDG_DATA_HOME", None)
        self.program = subprocess.Popen([PROGRAM, game], stdin=follower, stdout=follower,
                                        stderr=follower, env=env, start_new_session=True, cwd=WORK,
                                        preexec_fn=take_the_terminal)
        os.close(follower)
        self.raw = bytearray()

    @property
    def seen(self):
        return self.raw.decode("utf-8", "replace")

    def more(self):
        """Reads what the terminal received within a moment (see `take_into`)."""
        return take_into(self.raw, self.leader, self.program)

    def until(self, text, seconds=20):
        deadline = time.time() + seconds
        while text not in self.seen and time.time() < deadline:
            if not self.more():
                break
        return text in self.seen

    def type(self, line, answer):
        """Types `line`, then waits for `answer` and the next prompt after it."""
        start = len(self.seen)
        os.write(self.leader, (line + "\r").encode())
        deadline = time.time() + 20
        while time.time() < deadline:
            at = self.seen.find(answer, start)
            if at >= 0 and self.seen.find("> ", at + len(answer)) >= 0:
                return True
            if not self.more() and self.program.poll() is not None:
                break
        return False

    def until_the_editor_reads(self, seconds=20):
        """Waits until the line editor has put the terminal out of line-by-line mode."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if not termios.tcgetattr(self.leader)[3] & termios.ICANON:
                return
            self.more()

    def end(self, how):
        if how == "Ctrl-C":
            os.write(self.leader, b"\x03")
        elif how == "Ctrl-D":
            # Ctrl-D ends the program from the line editor; before the editor has taken the
            # terminal (on a slow build), the terminal itself would read it as the end of a line.
            self.until_the_editor_reads()
            os.write(self.leader, b"\x04")
        elif how == "~quit":
            os.write(self.leader, b"~quit\r")
        elif how == "closed":
            os.close(self.leader)
            self.leader = None
            os.killpg(self.program.pid, signal.SIGHUP)
        try:
            self.program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.program.wait()
            check(False, f"{how} ends the program")
        if self.leader is not None:
            os.close(self.leader)


def write_game():
    """The forest's game file, as an author's editor saves it."""
    with open(GAME, "wb") as file:
        file.write("".join(line + "\r\n" for line in GAME_LINES).encode("cp1251"))


@contextlib.contextmanager
def fresh_home():
    """A home with nothing of the player's in it yet, and the game's file; both go after."""
    shutil.rmtree(HOME, ignore_errors=True)
    os.makedirs(HOME)
    write_game()
    try:
        yield
    finally:
        shutil.rmtree(HOME, ignore_errors=True)
        os.remove(GAME)


for how in ["Ctrl-C", "Ctrl-D", "~quit", "closed"]:
    with fresh_home():
        first = Sitting(HOME, GAME)
        check(first.until("> "), f"{how}: the first sitting starts")
        check(first.type("взять шишка", "Взяли шишку."), f"{how}: the command is answered")
        first.end(how)
        kept = glob.glob(os.path.join(SAVES, "*.autosave.json"))
        check(len(kept) == 1, f"{how}: the sitting's autosave is kept")
        before = open(kept[0], "rb").read() if kept else b""

        second = Sitting(HOME, GAME)
        check(second.until("1. Поляна у ручья, 1 ход, "), f"{how}: the next start offers it")
        check(second.type("инв", "инв"), f"{how}: a fresh command first")
        check(second.type("~~continue", "Игра продолжена"), f"{how}: ~~continue brings it back")
        check(second.type("инв", "ишка"), f"{how}: the continued game has what was taken")
        second.end("~quit")
        after = open(kept[0], "rb").read() if kept else b""
        check(after != before and b'"commands":2' in after.replace(b" ", b""),
              f"{how}: the continued game goes on in its own file")
        check(len(glob.glob(os.path.join(SAVES, "*.autosave.json"))) == 2,
              f"{how}: the second sitting's fresh game is kept beside it, not a copy")

# A sitting still being played keeps its autosave while five later sittings start and end,
# and is offered to none of them; ended, it is offered again with its commands.
with fresh_home():
    played = Sitting(HOME, GAME)
    check(played.until("> "), "open: the sitting starts")
    for line, answer in [("инв", "инв"), ("осм", "осм"), ("взять шишка", "Взяли шишку.")]:
        check(played.type(line, answer), f"open: {line} is answered")
    own = glob.glob(os.path.join(SAVES, "*.autosave.json"))
    check(len(own) == 1, "open: its autosave is written")
    for n in range(5):
        later = Sitting(HOME, GAME)
        check(later.until("> "), f"later {n + 1}: starts")
        check("3 хода" not in later.seen, f"later {n + 1}: the open sitting is not offered")
        check(later.type("инв", "инв"), f"later {n + 1}: a command")
        later.end("~quit")
    check(bool(own) and os.path.exists(own[0]), "open: its autosave outlasts five later sittings")
    played.end("Ctrl-D")
    after = Sitting(HOME, GAME)
    check(after.until("3 хода, "), "open: ended, it is offered with its three commands")
    after.end("~quit")

# A home that cannot hold the player's files is told at the start, once, with its cause.
write_game()
for home, cause in [(None, "переменная HOME не задана"), ("", "переменная HOME пуста"),
                    ("relative/home", "в переменной HOME не полный путь («relative/home»)")]:
    homeless = Sitting(home, GAME)
    told = f"Автосохранения не ведутся: {cause}."
    check(homeless.until(told), f"HOME {home!r}: the start says why nothing is autosaved")
    check(homeless.type("инв", "инв") and homeless.seen.count("Автосохранени") == 1,
          f"HOME {home!r}: told once, not after a command")
    homeless.end("~quit")
check(not os.path.exists(os.path.join(WORK, "relative")), "a relative HOME writes nothing below")
os.remove(GAME)

finish("sittings")
