#!/usr/bin/python3
"""Costs of the game as a function, on the demo: a step from Python against a command of
talewisp-term --batch, and valid_actions() a candidate it tries against the same.

Usage: PYTHONPATH=BUILD/python bench/python_bench.py TALEWISP_TERM GAME.teg [ROUNDS]
"""
import os
import subprocess
import sys
import tempfile
import time

import talewisp

term, game_file = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
# Getting up, then back and forth between the cabin and the shore: commands that never end
# the game.
walk = ["встать"] + ["з", "в"] * (rounds // 2)


def batch_seconds(lines):
    with tempfile.NamedTemporaryFile("w", suffix=".in", delete=False) as f:
        f.write("\n".join(lines) + "\n")
    try:
        best = None
        for _ in range(3):
            start = time.perf_counter()
            with open(f.name) as given:
                subprocess.run([term, "--batch", game_file], stdin=given, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, check=True)
            took = time.perf_counter() - start
            best = took if best is None else min(best, took)
        return best
    finally:
        os.unlink(f.name)


# A batch command: the whole walk less a walk of one command (the program's start and load).
batch = (batch_seconds(walk) - batch_seconds(walk[:1])) / (len(walk) - 1)

game = talewisp.Game(game_file)
game.step(walk[0])
start = time.perf_counter()
for line in walk[1:]:
    game.step(line)
step = (time.perf_counter() - start) / (len(walk) - 1)

# valid_actions in the cabin and on the shore, against trying each valid line and the
# console's words by hand (step and undo).
calls = 2000
start = time.perf_counter()
for _ in range(calls):
    valid = game.valid_actions()
valid_time = (time.perf_counter() - start) / calls
candidates = len(game.candidate_actions())

print(f"--batch command:          {batch * 1e6:8.2f} µs")
print(f"Python step:              {step * 1e6:8.2f} µs  ({step / batch:.2f}x a batch command)")
print(f"valid_actions():          {valid_time * 1e6:8.2f} µs  ({len(valid)} valid of {candidates} tried: "
      f"{valid_time / candidates * 1e6:.2f} µs a candidate, {valid_time / candidates / batch:.2f}x a batch command)")
