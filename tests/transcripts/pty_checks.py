"""What the pseudo-terminal tests of talewisp-term share: the checks they tell and count, the
end of a run, the child's taking of its terminal, and a program played on a terminal."""
import fcntl
import os
import re
import select
import struct
import subprocess
import sys
import termios
import time

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def take_the_terminal():
    """In the child: the pseudo-terminal becomes its controlling terminal, so Ctrl-C and a
    resize signal the program."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def finish(what):
    """Tells the failed checks, or that `what` passed, and ends with the matching status."""
    print("failed: " + "; ".join(failures) if failures else f"{what} checks passed")
    sys.exit(1 if failures else 0)


def take_into(seen, leader, program):
    """Adds to the bytearray `seen` what the pseudo-terminal `leader` receives within a
    moment; False once it is closed, or `program` has ended and left nothing more to read."""
    ready, _, _ = select.select([leader], [], [], 0.05)
    if not ready:
        return program.poll() is None
    try:
        chunk = os.read(leader, 65536)
    except OSError:
        return False
    seen += chunk
    return bool(chunk)


def shown_rows(text):
    """The rows a player sees: escape sequences and carriage returns taken out."""
    text = re.sub(r"\x1b\[[0-9;]*[A-Za-z]|\x1b\][^\x07]*\x07", "", text)
    return text.replace("\r", "").split("\n")


class Terminal:
    """`command` run on a pseudo-terminal of `columns` by 40 rows (of no size without
    `columns`), and all the terminal has received from it (`seen`). Its standard output goes to
    `stdout` where one is given."""

    def __init__(self, command, cwd, env, columns=None, stdout=None):
        self.leader, self.follower = os.openpty()
        if columns is not None:
            self.resize(columns)
        self.program = subprocess.Popen(
            command, stdin=self.follower, stdout=self.follower if stdout is None else stdout,
            stderr=self.follower, cwd=cwd, env=env, start_new_session=True,
            preexec_fn=take_the_terminal)
        self.seen = bytearray()

    def resize(self, columns):
        fcntl.ioctl(self.follower, termios.TIOCSWINSZ, struct.pack("HHHH", 40, columns, 0, 0))

    def take(self):
        """Takes in what the terminal receives within a moment (see `take_into`)."""
        return take_into(self.seen, self.leader, self.program)

    def until(self, text, seconds=20):
        """What the terminal receives until `text` comes (or the program ends)."""
        start = len(self.seen)
        deadline = time.time() + seconds
        while text.encode() not in self.seen[start:] and time.time() < deadline:
            if not self.take():
                break
        return self.seen[start:].decode("utf-8", "replace")

    def read_for(self, seconds):
        """Takes in what the terminal receives for `seconds`; False as soon as `take` is."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if not self.take():
                return False
        return True

    def send(self, line, then="> "):
        """Types `line` and returns what comes until the next line starts with `then` (nothing
        is waited for without it)."""
        os.write(self.leader, line.encode("utf-8") + b"\r")
        return self.until("\n" + then) if then else ""

    def end(self, keys):
        """Sends `keys`; the exit status, or None if the program did not end. A Ctrl-D that
        arrives while the line editor is between two lines (the terminal still in its cooked
        mode) can be taken as a character of the next line, so the line is emptied (Ctrl-U)
        and Ctrl-D sent again."""
        status = None
        for tries in range(10):
            os.write(self.leader, keys if tries == 0 else b"\x15" + keys)
            try:
                status = self.program.wait(timeout=2 if keys == b"\x04" else 20)
                break
            except subprocess.TimeoutExpired:
                if keys != b"\x04":
                    break
        self.close()
        return status

    def close(self):
        """Ends the program if it still runs, and closes the terminal."""
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        os.close(self.follower)
        os.close(self.leader)
