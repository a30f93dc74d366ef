#!/usr/bin/python3
"""Interactive talewisp-term as a newcomer meets it on a terminal (a pseudo-terminal here): the
story wraps between words to the terminal's width, read again when the terminal is resized;
after the ending the program says how to leave, and ~quit, ~exit, an empty line or Ctrl-D end
it; ~~undo names the command taken back and the room, without showing the story again. Story
text bound for a file or pipe is never wrapped.

Usage: terminal_play_test.py TALEWISP_TERM WORK_DIR
"""
import os
import re
import shutil
import signal
import subprocess
import sys

from pty_checks import Terminal, check, finish, shown_rows

PROGRAM, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)

LONG = "Всё покрыто пылью, старая лампа висит над столом, а на полу лежит верёвка."
GAME = ["room kitchen", "+title Кухня", f"+text {LONG}", "done",
        "room yard", "+title Двор", "+text Двор.", "done",
        "globalfunc выйти,setroom yard | pn Вы во дворе.",
        "globalfunc взять,pn Вы берёте лампу и верёвку, и всё это вы уносите с собой в "
        "путь, который будет долгим и трудным.",
        "globalfunc слово,pn Аааааааааааааааааааааааааааааааааааааааа конец.",
        "globalfunc прыгнуть,pn Вы прыгнули. | die",
        "setroom kitchen", "pn Начало игры.", "wait"]
GAME_OVER = "Игра окончена"


GAME_FILE = os.path.join(WORK, "game.teg")
DATA = os.path.join(WORK, "data")  # the player's data folder: the autosaves, removed at the end


def playing(columns, stdout_to_pipe=False, lines=GAME, options=()):
    """The game of `lines` played on a terminal `columns` wide, once it waits for a command
    (at once where the story goes to a pipe)."""
    with open(GAME_FILE, "wb") as file:
        file.write("".join(line + "\r\n" for line in lines).encode("cp1251"))
    term = Terminal([PROGRAM, *options, GAME_FILE], cwd=WORK, columns=columns,
                    env=dict(os.environ, TERM="xterm", HOME=WORK, LANG="C.UTF-8",
                             XDG_DATA_HOME=DATA),
                    stdout=subprocess.PIPE if stdout_to_pipe else None)
    if not stdout_to_pipe:
        term.until("> ")
    return term


def widest(rows):
    return max(len(row) for row in rows)


def highest_row_touched(text):
    """How many rows above the cursor's row the bytes `text` erase or write anything (0: none
    above): cursor-up and -down sequences and line feeds move the row; an erasure or a
    character shown touches it."""
    row = highest = 0
    for token in re.findall(r"\x1b\[[0-9;]*[A-Za-z]|\x1b\][^\x07]*\x07|.", text, re.S):
        if token == "\n":
            row += 1
        elif token.startswith("\x1b[") and token[-1] in "AB":
            step = int(token[2:-1] or 1)
            row += -step if token[-1] == "A" else step
        elif token.startswith("\x1b[") and token[-1] not in "JK":
            continue  # colours, the cursor along the row
        elif token.startswith("\x1b]") or token in "\r\b":
            continue
        else:
            highest = max(highest, -row)
    return highest


# Word wrap at 30 and 80 columns, and after a resize.
term = playing(30)
opening = shown_rows(term.seen.decode("utf-8", "replace"))
check("Всё покрыто пылью, старая" in opening and "лампа висит над столом, а на" in opening,
      "30 columns: the room's text breaks between words")
check(widest(r for r in opening if "Подсказка" not in r) <= 30, "30 columns: no row is wider")
answer = shown_rows(term.send("слово"))
check("Аааааааааааааааааааааааааааааа" in answer and "аааааааааа конец." in answer,
      "a word longer than the row is cut at the row's end")
term.resize(80)
answer = shown_rows(term.send("взять"))
check("Вы берёте лампу и верёвку, и всё это вы уносите с собой в путь, который будет" in answer
      and "долгим и трудным." in answer, "resized to 80 columns: «с собой» stays whole")
term.resize(40)
answer = shown_rows(term.send("взять"))
check(widest(answer) <= 40 and "уносите с собой в путь, который будет" in answer,
      "resized to 40 columns: the next answer wraps at 40")
check(term.end(b"~quit\r") == 0, "~quit ends the game")

# The typed line gives way to the game's echo of it, but never takes a row of the story above
# with it: not when the terminal grew while the line was typed (a terminal that rewraps its
# rows holds the line in one row then), nor on a terminal one column wide, which the line
# editor takes for one of 80.
term = playing(30)
typed = "взять очень длинную вещь которой тут нет совсем"
os.write(term.leader, typed.encode("utf-8"))
term.until("совсем")
term.resize(80)
answer = term.send("")
check("Вы берёте" in answer and highest_row_touched(answer) == 1,
      "grown from 30 to 80 columns while typing: the typed line goes as the line editor drew it "
      "last, the row above it stays")
check(term.end(b"~quit\r") == 0, "~quit ends the game after the resize")
# Resized at the prompt, before the line is typed: the typed line goes as ever, and the
# command is not shown twice (typed, then echoed by the game).
for before, after in [(30, 80), (80, 30)]:
    term = playing(before)
    term.resize(after)
    os.write(term.leader, "выйти".encode("utf-8"))
    term.until("выйти")
    answer = term.send("")
    check(re.match(r"\r\n\x1b\[1A\r\x1b\[J\r\n>выйти\r\n", answer) is not None
          and "Вы во дворе." in answer,
          f"resized from {before} to {after} columns at the prompt: the typed line gives way to "
          "the game's echo of it")
    check(term.end(b"~quit\r") == 0, f"~quit ends the game resized to {after}")
term = playing(1)
answer = term.send("осм")
check("Всёпокрыто" in "".join(shown_rows(answer))
      and highest_row_touched(answer) <= len("> осм") - 1,
      "one column wide: the row above the typed line stays")
check(term.end(b"~quit\r") == 0, "~quit ends the game one column wide")

# Ctrl-S, the desktop's key to save, never stops the terminal's output (its flow control):
# the game answers the next line without Ctrl-Q.
term = playing(80)
os.write(term.leader, b"\x13\x13")
answer = term.send("выйти")
check("Вы во дворе." in answer, "after Ctrl-S the game still answers")
check(term.end(b"~quit\r") == 0, "~quit ends the game after Ctrl-S")

# The hint the game starts with breaks between words too.
term = playing(25)
hint = [row for row in shown_rows(term.seen.decode("utf-8", "replace"))
        if row and "Talewisp" not in row][:4]
check(hint[0].startswith("Подсказка:") and widest(hint) <= 25
      and "Ctrl-D" in " ".join(hint).split() and "игрока" in " ".join(hint).split(),
      "25 columns: the starting hint breaks between words")
check(term.end(b"~quit\r") == 0, "~quit ends the game at 25 columns")

# ~~undo: the command and the room, not the whole story again.
term = playing(80)
term.send("выйти")
answer = term.send("~~undo")
check("Отменена команда «выйти». Вы снова здесь: Кухня." in answer,
      "~~undo names the command taken back and the room")
check("Начало игры." not in answer and "покрыто" not in answer, "~~undo shows no story again")
check(shown_rows(term.send("осм")).count(LONG) == 1, "the game goes on in the room of before")
check(term.end(b"\x04") == 0, "Ctrl-D ends the game")

# ~~undo with nothing to take back says so on a line, not in a box that waits for Enter: the
# next line typed is played.
term = playing(80)
answer = term.send("~~undo")
check("Отменять нечего." in answer and "┌" not in answer and "Enter" not in answer,
      "nothing to undo: a line, not a box")
check("Вы во дворе." in term.send("выйти"), "nothing to undo: the next line is played")
# ~~undo after ~~restart brings back the game the restart cleared from the screen.
answer = term.send("~~restart")
check("Начало игры." in answer, "~~restart shows the opening")
answer = term.send("~~undo")
check("Вы во дворе." in answer and "Начало игры." in answer,
      "~~undo after ~~restart shows the story of the game it brings back")
check(term.end(b"~quit\r") == 0, "~quit ends the game after ~~undo")

def leave(term, keys, words):
    """Sends `keys` that end the program (again after Ctrl-U while it runs on: see
    Terminal.end) and returns what the terminal showed until `words` came or it ended."""
    said = ""
    for tries in range(10):
        os.write(term.leader, keys if tries == 0 else b"\x15" + keys)
        said += term.until(words, 2)
        if words in said or term.program.poll() is not None:
            break
    return said + ("" if words in said else term.until(words, 2))


# Ctrl-D and Ctrl-C leave a kept game with the words that say so and the command that
# continues it; that command continues it.
shutil.rmtree(DATA, ignore_errors=True)
continuing = f"{PROGRAM} --continue {GAME_FILE}"
for what, keys, status in [("Ctrl-D", b"\x04", 0), ("Ctrl-C", b"\x03", -signal.SIGINT)]:
    term = playing(200)
    term.send("выйти")
    said = leave(term, keys, continuing)
    ended = term.end(keys)
    check(ended == status, f"{what} ends the game (status {ended})")
    check("Игра сохранена. Продолжить её: " + continuing in said,
          f"{what}: the game is kept, and the command that continues it is told")
    term = playing(200, options=["--continue"])
    check("Вы во дворе." in term.seen.decode("utf-8", "replace"),
          f"after {what} the command told continues the game")
    # The continued game goes on in the earlier sitting's file, and is kept there.
    term.send("взять")
    said = leave(term, keys, continuing)
    term.end(keys)
    check("Игра сохранена. Продолжить её: " + continuing in said,
          f"{what} in a continued game: the game is kept, and that is told")
    shutil.rmtree(DATA, ignore_errors=True)
# A game left before anything was done keeps nothing and says nothing of it.
term = playing(200)
said = leave(term, b"\x04", "Игра сохранена")
check(term.end(b"\x04") == 0 and "Игра сохранена" not in said,
      "Ctrl-D at the opening: nothing is said to be kept")

# The caption's line is shown once: not again after ~~undo or ~~continue, and a continued
# game shows it before its story.
CAPTIONED = ["gamename Кухонная игра"] + GAME
term = playing(200, lines=CAPTIONED)
term.send("выйти")
term.send("осм")
term.send("~~undo")
term.end(b"\x04")
said = term.seen.decode("utf-8", "replace")
check(said.count("Кухонная игра\x1b[0m") == 1, "the caption's line once, also after ~~undo")
term = playing(200, lines=CAPTIONED, options=["--continue"])
said = term.seen.decode("utf-8", "replace")
check(said.count("Кухонная игра\x1b[0m") == 1
      and said.find("Кухонная игра\x1b[0m") < said.find("Начало игры."),
      "--continue: the caption's line once, before the story")
# Undo reaches back to the game as the sitting continued began.
check("Отменена команда «выйти». Вы снова здесь: Кухня." in term.send("~~undo"),
      "--continue: ~~undo takes back the first command of the sitting continued")
term.send("выйти")
check(term.end(b"~quit\r") == 0, "--continue: ~quit ends the continued game")
said = term.seen.decode("utf-8", "replace")
check(said.count("Кухонная игра\x1b[0m") == 1, "--continue: the caption's line once after ~~undo")
# A continued game is its sitting's own: ~~continue in a new sitting is what brings it back.
term = playing(200, lines=CAPTIONED)
answer = term.send("~~continue")
check(term.end(b"~quit\r") == 0, "~quit ends the game brought back by ~~continue")
said = term.seen.decode("utf-8", "replace")
check("Игра продолжена" in answer and "Вы во дворе." in answer
      and said.count("Кухонная игра\x1b[0m") == 1,
      "the caption's line once, also after ~~continue")
shutil.rmtree(DATA, ignore_errors=True)

# After the ending: the note, once after the end and again after an ignored line; then each
# way of leaving ends the program.
for what, keys in [("~quit", b"~quit\r"), ("~exit", b"  ~exit \r"), ("an empty line", b"\r"),
                   ("Ctrl-D", b"\x04")]:
    term = playing(80)
    answer = term.send("прыгнуть")
    check("Вы прыгнули." in answer and GAME_OVER in answer and "~quit" in answer,
          f"{what}: after the ending the game says it is over and how to leave")
    ignored = term.send("осм")
    check(GAME_OVER in ignored and "покрыто" not in ignored,
          f"{what}: a line after the ending is not played, and the note comes again")
    check(term.end(keys) == 0, f"{what} ends the ended game with status 0")

# The story going to a pipe is not wrapped, though typed on a terminal.
term = playing(30, stdout_to_pipe=True)
os.write(term.leader, b"~quit\r")
story = term.program.communicate(timeout=20)[0].decode("utf-8")
check(LONG in story, "a story going to a pipe keeps its lines whole")
term.close()

shutil.rmtree(WORK, ignore_errors=True)
finish("terminal play")
