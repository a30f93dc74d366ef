#!/usr/bin/python3
"""A random agent: plays a Talewisp game by picking each command from the lines that would
change the world, until the game ends or the steps run out.

Usage: PYTHONPATH=build/python random_agent.py GAME.teg [STEPS [SEED]]
"""
import random
import sys

import talewisp


def play(path, steps=200, seed=1):
    game = talewisp.Game(path)
    chooser = random.Random(seed)
    print(game.reset())
    for _ in range(steps):
        lines = game.valid_actions()
        if not lines:
            break
        line = chooser.choice(lines)
        text, over, info = game.step(line)
        print(text, end="")
        if over:
            break
    print(f"\n[{game.moves()} ходов, {game.location()['title'] or game.location()['id']}, "
          f"{'игра окончена' if game.over() else 'игра идёт'}]")
    return game


if __name__ == "__main__":
    play(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 200,
         int(sys.argv[3]) if len(sys.argv) > 3 else 1)
