#!/usr/bin/python3
"""The explorer's progress line: on a terminal (a pseudo-terminal here) one line, redrawn in
place, with the states, the states not yet played, states a second, memory and time, cleared
at the end; the report on standard output is untouched by it.

Usage: progress_pty_test.py TALEWISP_TERM WORK_DIR
"""
import fcntl
import json
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import termios
import time

from pty_checks import check, finish

PROGRAM, WORK = sys.argv[1], sys.argv[2]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
GAME = os.path.join(WORK, "switches.teg")
lines = ["room зал", "+text Зал.", "done", "globalfunc уйти,pn Пока. | die"]
for k in range(1, 15):
    lines += [f"set р{k}=0", f"globalfunc рычаг{k},if р{k}=0 then set р{k}=1 else set р{k}=0"]
lines += ["setroom зал", "wait"]
with open(GAME, "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def explore(columns):
    """Runs the explorer with standard error on a terminal COLUMNS wide: (status, what it showed)."""
    leader, follower = os.openpty()
    fcntl.ioctl(follower, termios.TIOCSWINSZ, struct.pack("HHHH", 40, columns, 0, 0))
    with open(os.path.join(WORK, "report.json"), "wb") as report:
        program = subprocess.Popen(
            [PROGRAM, "--explore", GAME, "--threads", "2", "--json"], stdin=subprocess.DEVNULL,
            stdout=report, stderr=follower, cwd=WORK, env=dict(os.environ, LANG="C.UTF-8"),
            start_new_session=True)
        seen = b""
        deadline = time.time() + 50
        while time.time() < deadline:
            ready, _, _ = select.select([leader], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(leader, 65536)
                except OSError:
                    break
                seen += chunk
            elif program.poll() is not None:
                break
        if program.poll() is None:
            program.kill()
        status = program.wait(timeout=20)
    os.close(follower)
    os.close(leader)
    return status, seen.decode("utf-8", "replace")


status, text = explore(100)
check(status == 0, f"the exploration ends with status 0 (got {status})")
check("\n" not in text, "the progress is one line: no line break on standard error")
pattern = re.compile(r"\rсостояний: (\d+), впереди: (\d+), (\d+) в секунду, память: "
                     r"([0-9.]+) (МиБ|ГиБ), (\d+) с\x1b\[K")
drawn = pattern.findall(text)
check(len(drawn) >= 1, f"a progress line is drawn: {text[:200]!r}")
check(text.endswith("\r\x1b[K"), "the line is cleared at the end")
rest = pattern.sub("", text).replace("\r\x1b[K", "")
check(rest == "", f"nothing else is written on standard error: {rest[:200]!r}")
report = json.load(open(os.path.join(WORK, "report.json")))
check(report["complete"] and report["states"] == 16384, "the report is whole: 16384 states")
if drawn:
    states, frontier = int(drawn[-1][0]), int(drawn[-1][1])
    check((states, frontier) == (16384, 0), f"the last line counts every state, none ahead: {drawn[-1]}")
    counts = [int(d[0]) for d in drawn]
    check(counts == sorted(counts), "the count of states only grows")
    check(all(float(d[3]) > 0 for d in drawn), "memory is shown")

# On a terminal narrower than the line, the line is cut to fit: one that wrapped would leave a
# row behind at every redraw.
status, text = explore(30)
check(status == 0, f"the narrow exploration ends with status 0 (got {status})")
shown = [part.replace("\x1b[K", "") for part in text.split("\r")]
check(any(shown), "a progress line is drawn on a narrow terminal")
widest = max((len(part) for part in shown), default=0)
check(widest <= 29, f"each progress line fits in 29 of the 30 columns (widest {widest}): {shown[:3]!r}")
check(text.endswith("\r\x1b[K"), "the narrow line is cleared at the end")
shutil.rmtree(WORK, ignore_errors=True)
finish("progress line")
