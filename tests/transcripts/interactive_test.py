#!/usr/bin/python3
"""Interactive talewisp-term on a terminal (a pseudo-terminal here): the hint line first, the
caption as a header line and as the terminal's title (OSC 0, set by the program alone), no
notice lines for the other window changes, and the terminal's title (and its modes) given back
at the end, also when Ctrl-C ends the program.

Usage: interactive_test.py TALEWISP_TERM WORK_DIR
"""
import os
import signal
import sys
import termios
import time

from pty_checks import Terminal, check, finish

PROGRAM, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
os.environ.pop("XDG_DATA_HOME", None)  # the autosaves go under HOME, which is WORK


def write_game(script_lines):
    """The game file of `script_lines`, as an author's editor saves it."""
    game = os.path.join(WORK, "game.teg")
    with open(game, "wb") as file:
        file.write("".join(line + "\r\n" for line in script_lines).encode("cp1251"))
    return game


def play(script_lines, typed, term="xterm"):
    """Everything the terminal receives while `typed` is typed, line by line, and the exit
    status; `term` is the terminal's kind (TERM), None for none."""
    env = {name: value for name, value in os.environ.items() if name != "TERM"}
    if term is not None:
        env["TERM"] = term
    env["HOME"] = WORK
    terminal = Terminal([PROGRAM, write_game(script_lines)], cwd=None, env=env)
    terminal.read_for(1.0)
    for line in typed:
        terminal.send(line, then=None)
        terminal.read_for(0.5)
    # Until the program has ended and all it wrote is read (20 s at the most: a program still
    # running then has no status, and is ended).
    deadline = time.time() + 20
    while terminal.read_for(0.2) and time.time() < deadline:
        pass
    status = terminal.program.poll()
    terminal.close()
    return terminal.seen.decode("utf-8", "replace"), status


HINT = "Подсказка: ~quit или Ctrl-D — выйти; команды игрока описаны в docs/player.md"

screen, status = play(
    ["gamename Лес", "pn Вы в лесу.", "picture x", "exitview 1",
     "globalfunc сменить,gamename Поле | pn Поле.", "wait"],
    ["сменить", "/цвет желтый", "###1", "~lock", "~quit"])
check(status == 0, "~quit ends the game with status 0")
check(screen.index(HINT) < screen.index("Вы в лесу."), "the hint comes before the game's text")
check(screen.count(HINT) == 1, "the hint is shown once")
for caption in ["Talewisp - Лес", "Talewisp - Поле"]:
    check(f"\x1b]0;{caption}\x07" in screen, f"the terminal's title becomes «{caption}»")
    check(f"\x1b[1m{caption}\x1b[0m" in screen, f"«{caption}» is shown as a header line")
check(screen.count("\x1b[22;0t") == 1, "the terminal's own title is saved once")
check(screen.endswith("\x1b[23;0t"), "and given back at the end")
check("---" not in screen, "no notice line of the transcripts")
check("~lock succerfully" in screen, "the story itself is unchanged")

# Text of a game never sets the title: a caption with control characters is shown harmlessly.
screen, status = play(["gamename a\x1b]0;evil\x07b", "pn Текст.", "wait"], ["~quit"])
check("\x1b]0;Talewisp - a?]0;evil?b\x07" in screen, "the title shows the caption's controls as ?")
check("\x1b[1mTalewisp - a?]0;evil?b\x1b[0m" in screen, "and so does the header line")

# No caption, no title: the title is set only when the game names itself.
screen, status = play(["pn Текст.", "wait"], ["~quit"])
check("\x1b]0;" not in screen and "\x1b[22;0t" not in screen, "a game without gamename sets no title")

# A terminal that shows escape sequences as text gets none: the caption as a plain line, a
# clearing as a form feed, typed lines left as they are.
for term in ["dumb", "", None]:
    screen, status = play(["gamename Лес", "pn Вы в лесу.", "globalfunc чисто,cls | pn Поле.",
                           "wait"], ["осм", "чисто", "~quit"], term)
    kind = repr(term)
    check(status == 0, f"TERM={kind}: the game plays")
    check("\x1b" not in screen, f"TERM={kind}: no escape sequence reaches the terminal")
    check("== Talewisp - Лес ==" in screen, f"TERM={kind}: the caption is a plain line")
    check(HINT in screen and "\fПоле." in screen, f"TERM={kind}: the hint, and a clearing as \\f")


def interrupted(script_lines, seconds=1.0):
    """What the terminal receives until Ctrl-C ends the program, its status, and the
    terminal's modes afterwards (the terminal stays open, as the player's would)."""
    terminal = Terminal([PROGRAM, write_game(script_lines)], cwd=None,
                        env=dict(os.environ, TERM="xterm", HOME=WORK))
    terminal.read_for(seconds)
    os.write(terminal.leader, b"\x03")
    status = terminal.program.wait(timeout=10)
    terminal.read_for(0.3)
    modes = termios.tcgetattr(terminal.follower)[3]
    terminal.close()
    return terminal.seen.decode("utf-8", "replace"), status, modes


# Ctrl-C at the prompt, or while a box waits for Enter, still gives the terminal its own title
# and its modes back.
for case, script in [("at the prompt", ["gamename Лес", "pn Текст.", "wait"]),
                     ("in a box", ["gamename Лес", "Foo bar", "pn Текст.", "wait"])]:
    screen, status, modes = interrupted(script)
    check(status == -signal.SIGINT, f"Ctrl-C {case} ends the program as Ctrl-C does")
    check(screen.endswith("\x1b[23;0t"), f"Ctrl-C {case} gives the terminal's title back")
    check(modes & termios.ECHO and modes & termios.ICANON, f"Ctrl-C {case} leaves echo on")

finish("interactive play")
