#!/usr/bin/python3
"""The game as a function for tools and agents, on the bundled games.

protocol       talewisp-term --json plays each bundled walkthrough to the same story as --batch,
               answers every request and every malformed one, and goes on after the ending
python         the Python module: reset, step, state, undo, hash, inventory, location, errors
fixtures       the same on small games of corner cases
valid-actions  in every state of the demo reachable by commands that change the world, each
               listed command changes the world when typed, and no command of a wide set of
               candidates outside the list does

Usage: json_test.py CASE TALEWISP_TERM SOURCE_DIR
"""
import json
import os
import subprocess
import sys

CASE, TERM, SOURCE = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL  " + what)


def game_path(name):
    return os.path.join(SOURCE, "games", name + ".teg")


def walkthrough(name):
    with open(os.path.join(SOURCE, "tests", "transcripts", name + ".in"), encoding="utf-8") as f:
        return [line.rstrip("\r") for line in f.read().split("\n")[:-1]]


def json_session(game, requests):
    """The replies of talewisp-term --json to `requests` (each a JSON text or a raw line)."""
    run = subprocess.run([TERM, "--json", game], input="\n".join(requests) + "\n",
                         capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, f"--json {game} ended with status {run.returncode}: {run.stderr}")
    return [json.loads(line) for line in run.stdout.splitlines()]


def story(replies):
    """The story all the replies added, a clear as a form feed (as the batch mode writes it)."""
    return "".join(r.get("text", "") for r in replies)


def case_protocol():
    for game, walk in [("demo", "demo"), ("cloak", "cloak.won"), ("cloak", "cloak.lost")]:
        lines = walkthrough(walk)
        replies = json_session(game_path(game), [json.dumps({"line": l}, ensure_ascii=False) for l in lines])
        check(len(replies) == len(lines) + 1, f"{walk}: one reply a request and the opening")
        batch = subprocess.run([TERM, "--batch", game_path(game)], input="\n".join(lines) + "\n",
                               capture_output=True, text=True, timeout=120)
        check(story(replies) == batch.stdout, f"{walk}: the story is the batch mode's")
        fields = {"text", "cleared", "boxes", "caption", "room", "inventory", "moves", "over",
                  "changed", "hash", "valid"}
        check(all(set(r) == fields for r in replies), f"{walk}: every reply has every field")
        check(replies[-1]["over"] and replies[-1]["valid"] == [], f"{walk}: the game ends, nothing is valid")
    # Every kind of request, and every way a request can be wrong: each answered, the game on.
    requests = ['{"line": "встать"}', '{"save": true}', 'не JSON', '[1, 2]', '{"line": 5}',
                '{"line": "з", "save": true}', '{"jump": true}', '{"undo": false}',
                '{"restore": "мусор"}', '{"restore": 7}', '{"line": "з"}', '{"undo": true}',
                '{"undo": true}', '{"undo": true}', '{"restart": true}', '{"line": "встать"}']
    replies = json_session(game_path("demo"), requests)
    check(len(replies) == len(requests) + 1, "every request is answered")
    opening, stood, saved = replies[0], replies[1], replies[2]
    check(stood["changed"] and stood["hash"] != opening["hash"], "a command that changes the world says so")
    check("встать" in opening["valid"] and "з" not in opening["valid"], "lying, only getting up is a way")
    check("з" in stood["valid"], "once up, the way west is valid")
    check(json.loads(saved["state"])["format"] == "talewisp-saved-game" and not saved["changed"],
          "save gives the saved game's text")
    errors = [r.get("error", "") for r in replies[3:11]]
    check(all(errors), "each malformed request gets an error: " + repr(errors))
    check("сохранения" in errors[6], "a restore of garbage says why, in Russian: " + errors[6])
    shore = replies[11]
    check(shore.get("room", {}).get("id") == "берег" and shore.get("moves") == 2,
          "the game went on after the errors")
    check(replies[12].get("hash") == stood["hash"] and replies[12].get("cleared"), "undo brings the world back")
    check(replies[13].get("hash") == opening["hash"], "a second undo goes back to the opening")
    check(replies[14].get("error") == "Отменять нечего.", "undo with nothing to take back says so")
    check(replies[15].get("hash") == opening["hash"] and replies[16].get("hash") == stood["hash"],
          "equal worlds have equal hashes, after a restart too")
    restored = json_session(game_path("demo"), [json.dumps({"restore": saved["state"]})])
    check(restored[1].get("hash") == stood["hash"], "a state restores to the same world")
    # A member given twice is two requests in one: refused, neither is typed.
    twice = json_session(game_path("demo"), ['{"line": "встать", "line": "встать"}',
                                             '{"undo": true, "undo": true}'])
    check(len(twice) == 3 and all("error" in r for r in twice[1:]),
          "a request with a member twice is refused: " + repr(twice[1:]))
    check(twice[-1].get("error") != "Отменять нечего.", "and is not taken as its last member")
    # The command box holds one line: a line break in a line is refused, not typed as a line
    # the story would show as two.
    broken = json_session(game_path("demo"), [json.dumps({"line": "встать\nз"}),
                                              json.dumps({"line": "встать\r"}),
                                              json.dumps({"line": "встать"})])
    check(all("error" in r for r in broken[1:3]) and broken[3].get("moves") == 1,
          "a line with a line break is refused, and the game goes on: " + repr(broken[1:3]))
    # A line longer than any request is refused as it is read: a client that never ends its
    # line costs no more memory than the longest request (the limit makes a line read whole
    # fail). The sanitizers' runtimes need more address space than the limit allows.
    if "libasan" not in os.environ.get("LD_PRELOAD", ""):
        import resource

        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (256 << 20, 256 << 20))

        with subprocess.Popen([TERM, "--json", game_path("demo")], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              preexec_fn=limited) as child:
            try:
                chunk = b"x" * (1 << 20)
                child.stdin.write(b'{"line": "')
                for _ in range(384):
                    child.stdin.write(chunk)
                child.stdin.write('"}\n{"line": "встать"}\n'.encode())
                child.stdin.close()
            except BrokenPipeError:
                pass
            out = child.stdout.read().decode("utf-8").splitlines()
            child.wait(timeout=120)
        check(child.returncode == 0 and len(out) == 3 and "error" in json.loads(out[1])
              and json.loads(out[2]).get("moves") == 1,
              f"a line of 384 MB is refused and the game goes on (status {child.returncode}, "
              f"{len(out)} replies)")
    # A game that cannot be read is told on one line of standard error, the path's control
    # characters shown as text, and nothing goes to standard output.
    for path in [SOURCE, os.path.join(SOURCE, "games", "нет\x1b[2Jтакой.teg")]:
        run = subprocess.run([TERM, "--json", path], input="", capture_output=True, text=True,
                             timeout=60)
        check(run.returncode == 1 and run.stdout == "", f"--json {path!r}: status 1, no reply")
        check(run.stderr.count("\n") == 1 and run.stderr.endswith("\n") and "\r" not in run.stderr
              and "\x1b" not in run.stderr and ("такой.teg" in run.stderr or path in run.stderr),
              f"--json {path!r}: one line naming the file: {run.stderr!r}")


def case_python():
    import talewisp
    game = talewisp.Game(game_path("demo"))
    opening_hash = game.world_hash()
    check("маяк" in game.reset().lower() and game.world_hash() == opening_hash, "reset gives the opening")
    text, over, info = game.step("встать")
    check("встаёте" in text and not over, "a step gives its text")
    check(set(info) == {"room", "inventory", "moves", "changed", "cleared", "boxes"} and info["changed"],
          "a step's info: " + repr(sorted(info)))
    check(game.location() == {"id": "домик", "title": "Домик смотрителя"}, "location")
    check({"id": "Записка", "title": "записка"} in game.inventory(), "inventory")
    state, stood = game.get_state(), game.world_hash()
    game.step("з")
    check(game.location()["id"] == "берег", "moved west")
    game.undo()
    check(game.world_hash() == stood, "undo takes the step back")
    game.step("з")
    game.set_state(state)
    check(game.world_hash() == stood and game.moves() == 1, "set_state goes back to the state")
    try:
        game.set_state("{}")
        check(False, "a state of garbage is refused")
    except talewisp.GameError as error:
        check("сохран" in str(error).lower(), "the refusal is in Russian: " + str(error))
    check(game.world_hash() == stood, "a refused state leaves the game as it was")
    try:
        game.step("з\nз")
        check(False, "a line with a line break is refused")
    except talewisp.GameError as error:
        check("строк" in str(error), "the refusal is in Russian: " + str(error))
    check(game.world_hash() == stood and game.moves() == 1, "a refused line changes nothing")
    try:
        talewisp.Game(os.path.join(SOURCE, "games", "нет такой.teg"))
        check(False, "a missing game is refused")
    except talewisp.GameError as error:
        check("нет такой.teg" in str(error) and "\r" not in str(error),
              "the refusal names the file, its lines broken as Python breaks them: " + repr(str(error)))
    # A path with a NUL byte names no file: the part before the NUL is not opened instead.
    try:
        talewisp.Game(game_path("demo") + "\0.teg")
        check(False, "a path with a NUL byte is refused")
    except talewisp.GameError as error:
        check("нулев" in str(error), "the refusal says why, in Russian: " + str(error))
    # The bundled walkthroughs to their endings.
    for name, walk in [("demo", "demo"), ("cloak", "cloak.won"), ("cloak", "cloak.lost")]:
        game = talewisp.Game(game_path(name))
        over = False
        for line in walkthrough(walk):
            _, over, _ = game.step(line)
        check(over and game.valid_actions() == [], f"{walk}: played to its ending")


def candidates(script_path):
    """A wide set of lines: every direction, every function name of the script with every item's
    name for "#", and the words of the guide."""
    with open(script_path, encoding="cp1251", newline="") as f:
        lines = f.read().split("\r\n")
    names, items, in_item = set(), set(), False
    for line in lines:
        for statement in line.split(" & "):
            keyword, _, parameter = statement.strip().partition(" ")
            keyword = keyword.lower()
            if keyword in ("item", "room", "done"):
                in_item = keyword == "item"
            if keyword == "+title" and in_item:
                items.add(parameter)
            if keyword in ("+func", "+func_inv", "+func_loc", "globalfunc"):
                names.update(n for n in parameter.split(",", 1)[0].split(";") if n)
    lines = {"с", "ю", "в", "з", "вперёд", "назад", "вверх", "вниз", "осм", "инв", "помощь",
             "ждать", "подсказка", "взять", "идти", "убить себя", "cls", "about"}
    for name in names:
        if "#" in name:
            lines.update(name.replace("#", item) for item in items)
        else:
            lines.add(name)
    return sorted(lines)


def case_valid_actions():
    import talewisp
    game = talewisp.Game(game_path("demo"))
    wide = candidates(game_path("demo"))
    check(len(wide) > 40, f"a wide set of candidates ({len(wide)})")
    seen = {game.world_hash(): game.get_state()}
    queue, states, listed = [game.get_state()], 0, 0
    while queue and states < 3000:
        game.set_state(queue.pop())
        states += 1
        valid = game.valid_actions()
        listed += len(valid)
        check(len(set(valid)) == len(valid), "each valid line once")
        before = game.world_hash()
        for line in sorted(set(wide) | set(valid)):
            moves = game.moves()
            _, _, info = game.step(line)
            changed = game.world_hash() != before
            check(info["changed"] == changed, f"«{line}»: changed as the hash tells")
            check(changed == (line in valid), f"«{line}»: {'changes' if changed else 'does not change'} "
                                               f"the world and is {'' if line in valid else 'not '}listed")
            if changed and game.world_hash() not in seen:
                seen[game.world_hash()] = None
                queue.append(game.get_state())
            if game.moves() != moves:
                game.undo()
            check(game.world_hash() == before, f"«{line}» taken back")
            if len(failures) > 20:
                return
    print(f"{states} states, {listed} valid lines listed, {len(wide)} candidates each")
    check(states >= 100 and not queue, f"every reachable state was visited ({states})")


# Small games of corner cases, each with lines to try besides the listed ones.
FIXTURES = [
    ("shadowed", ["вниз", "внизу", "вниз.", "вверх", "вверху", "осм", "осмотреться", "осм.",
                  "встать", "с", "ю", "инв", "ждать"], 8),
    ("corners", ["петь", "мигнуть", "открыть", "закрыть", "с", "ю", "умереть", "очистить",
                 "сломать", "лечь", "сюда", "взять лампа", "потереть лампа", "пнуть лампа",
                 "бросить лампа", "осм", "инв", "###", "###1", "###_per", "cls", "~lock"], 45),
]


def case_fixtures():
    """In every world of each fixture: each listed line changes the world, and every world a
    line makes is made by a listed line (a function the console's word hides, "вниз" while
    lying or one named like the look word, is reached by a longer line than its name)."""
    import talewisp
    for name, wide, worlds in FIXTURES:
        game = talewisp.Game(os.path.join(SOURCE, "tests", "json", "fixtures", name + ".teg"))
        queue, seen = [game.get_state()], {game.world_hash()}
        while queue:
            game.set_state(queue.pop())
            before, valid = game.world_hash(), game.valid_actions()
            made = {}
            for line in sorted(set(wide) | set(valid)):
                moves = game.moves()
                _, _, info = game.step(line)
                made[line] = game.world_hash()
                check(info["changed"] == (made[line] != before), f"{name}: «{line}» changed as the hash tells")
                if made[line] != before and made[line] not in seen:
                    seen.add(made[line])
                    queue.append(game.get_state())
                if game.moves() != moves:
                    game.undo()
                check(game.world_hash() == before, f"{name}: «{line}» taken back")
            listed = {made[line] for line in valid}
            for line in valid:
                check(made[line] != before, f"{name}: «{line}» is listed and changes the world")
            for line in wide:
                check(made[line] == before or made[line] in listed,
                      f"{name}: «{line}» changes the world as no listed line does: {valid}")
        check(len(seen) >= worlds, f"{name}: the worlds were all visited ({len(seen)})")
        print(f"{name}: {len(seen)} worlds")

{"protocol": case_protocol, "fixtures": case_fixtures, "python": case_python, "valid-actions": case_valid_actions}[CASE]()
if failures:
    print(f"{len(failures)} checks failed")
    sys.exit(1)
print(CASE + ": all checks passed")
