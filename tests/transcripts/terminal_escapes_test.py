#!/usr/bin/env python3
"""Game text never reaches a terminal as raw control sequences: interactive play, and batch
output whenever a stream is a terminal, show them in caret notation; batch output to a pipe
stays byte for byte. Usage: terminal_escapes_test.py PROGRAM"""
import os
import pty
import select
import subprocess
import sys
import tempfile

program = sys.argv[1]

# OSC 52 writes the clipboard, OSC 0 the title, CSI 2J clears; 0x98 is U+0098, a C1 control.
ESCAPES = b"\x1b]52;c;SGVsbG8=\x07 \x1b]0;title\x07 \x1b[2J \x98"
SHOWN = b"^[]52;c;SGVsbG8=^G ^[]0;title^G ^[[2J M-^X"
RAW = b"\x1b]52;c;SGVsbG8=\x07 \x1b]0;title\x07 \x1b[2J \xc2\x98"
GAME = (b"gamename G" + ESCAPES + b"\r\npn story " + ESCAPES + b"\r\nbad" + ESCAPES +
        b"\r\nwait\r\n")
# The player's own title sequence (ESC ] 0 ; ... BEL) may appear; the game's never do.
FORBIDDEN = [b"\x1b]52", b"\x1b]0;title", b"=\x07", b"\x1b[2J", b"\xc2\x98"]


def read_all(fd, again=None):
    """Reads until the program ends. With `again`, the bytes are sent again whenever the
    program is quiet for two seconds."""
    out = b""
    quiet = 0
    while True:
        ready, _, _ = select.select([fd], [], [], 2)
        if not ready:
            quiet += 1
            if quiet == 15:  # a guard: the program should have ended long before
                return out
            if again:
                os.write(fd, again)
            continue
        try:
            data = os.read(fd, 65536)
        except OSError:
            return out
        if not data:
            return out
        out += data


def read_until(fd, mark, out):
    """Reads until `mark` has appeared after what `out` held; a guard ends a stuck run."""
    start = len(out)
    while mark not in out[start:]:
        ready, _, _ = select.select([fd], [], [], 30)
        if not ready:
            raise RuntimeError(f"waited in vain for {mark!r}: {out!r}")
        out += os.read(fd, 65536)
    return out


def on_terminal(arguments):
    """Plays interactively on a terminal: closes the box with Enter, then ends with Ctrl-D."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program, [program] + arguments)
    out = read_until(fd, b"Enter", b"")
    os.write(fd, b"\r")
    out = read_until(fd, b"> ", out)
    # A Ctrl-D that arrives while the line editor is between two lines (the terminal still in
    # its cooked mode) can be taken as a character of the next line: the line is emptied
    # (Ctrl-U) and Ctrl-D pressed again.
    os.write(fd, b"\x04")
    out += read_all(fd, again=b"\x15\x04")
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), out


failures = []
with tempfile.TemporaryDirectory() as work:
    # Interactive play keeps an autosave in the player's data folder: a scratch one here.
    os.environ["HOME"] = work
    os.environ.pop("XDG_DATA_HOME", None)
    game = os.path.join(work, "escapes.teg")
    with open(game, "wb") as f:
        f.write(GAME)

    # Interactive: the box for "bad..." waits for Enter, then Ctrl-D ends the game.
    cases = [("interactive play", [game]), ("batch output to a terminal", ["--batch", game])]
    for name, arguments in cases:
        if name.startswith("batch"):
            # Standard input from a file, the two output streams on the terminal.
            pid, fd = pty.fork()
            if pid == 0:
                os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
                os.execv(program, [program] + arguments)
            out = read_all(fd)
            _, status = os.waitpid(pid, 0)
            code = os.waitstatus_to_exitcode(status)
        else:
            code, out = on_terminal(arguments)
        if code != 0:
            failures.append(f"{name}: exit status {code}")
        # The title's story line and the story; the box names the statement lower-cased up
        # to its first blank.
        if out.count(SHOWN) < 2 or b"(#bad^[]52;c;sgvsbg8=^G#)" not in out:
            failures.append(f"{name}: the escapes are not all shown in caret notation: {out!r}")
        for raw in FORBIDDEN:
            if raw in out:
                failures.append(f"{name}: {raw!r} reached the terminal: {out!r}")

    # Batch output to pipes: byte for byte what the game made.
    done = subprocess.run([program, "--batch", game], stdin=subprocess.DEVNULL,
                          capture_output=True, check=False)
    if done.stdout != b"G" + RAW + b"\nstory " + RAW + b"\n\n":
        failures.append(f"batch output to a pipe changed: {done.stdout!r}")
    if RAW not in done.stderr:
        failures.append(f"batch notices to a pipe changed: {done.stderr!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
