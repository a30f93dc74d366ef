#!/usr/bin/python3
"""Both windows as a screen reader meets them through AT-SPI: the tree of controls with their
Russian names, and the text that one command announces in the story.

Run inside a D-Bus session with an X server (tools/accessibility.sh sets them up):
    atspi_check.py PROGRAM WORK_DIR
Exit status: 0 when all holds, 1 when something does not, 77 when the AT-SPI bus cannot start.
"""
import os
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"SKIPPED: pyatspi cannot be imported ({error})")
    sys.exit(77)

PROGRAM, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def start_bus():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        try:
            pyatspi.Registry.getDesktop(0).childCount
            return launcher
        except Exception:  # the bus is not up yet
            time.sleep(0.1)
    launcher.kill()
    print("SKIPPED: the AT-SPI bus did not start")
    sys.exit(77)


def find_application(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0, found=None):
    """Every node below `node`, printed as the tree a screen reader walks."""
    found = [] if found is None else found
    found.append(node)
    print("  " * depth + f"{node.getRoleName()}: «{node.name}» — {node.description}")
    for child in node:
        if child is not None:
            walk(child, depth + 1, found)
    return found


def named(nodes, role, name):
    return [n for n in nodes if n.getRoleName() == role and n.name == name]


def russian(text):
    return any("а" <= ch <= "я" or "А" <= ch <= "Я" or ch in "Ёё" for ch in text)


def check_russian(nodes):
    for node in nodes:
        check(russian(node.name) and russian(node.description),
              f"«{node.name}» ({node.getRoleName()}) is named and described in Russian")


def start(arguments):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               HOME=WORK, XDG_CONFIG_HOME=os.path.join(WORK, "config"),
               XDG_DATA_HOME=os.path.join(WORK, "data"))
    return subprocess.Popen([PROGRAM] + arguments, env=env, cwd=WORK)


def check_launcher():
    program = start([])
    try:
        app = find_application("talewisp")
        check(app is not None, "the launcher appears on the AT-SPI bus")
        if app is None:
            return
        nodes = walk(app)
        check(len(named(nodes, "frame", "Talewisp — выбор игры")) == 1, "the launcher is a window")
        for role, name in [("push button", "Сменить файл"), ("push button", "Запуск"),
                           ("push button", "Выход"), ("push button", "Очистить"),
                           ("label", "Имя файла")]:
            check(len(named(nodes, role, name)) == 1, f"the launcher has the {role} «{name}»")
        check_russian(nodes[1:])
    finally:
        program.terminate()
        program.wait()


def check_game_window():
    game = os.path.join(WORK, "game.teg")
    with open(game, "wb") as file:
        file.write("pn Начало.\r\nglobalfunc прыг,pn Вы прыгнули. | pn Высоко.\r\nwait\r\n"
                   .encode("cp1251"))
    program = start([game])
    try:
        app = find_application("talewisp")
        check(app is not None, "the game window appears on the AT-SPI bus")
        if app is None:
            return
        nodes = walk(app)
        # The window is named by the game's caption, which need not be Russian.
        check_russian(nodes[2:])
        story = named(nodes, "text", "Рассказ")
        box = named(nodes, "text", "Команда")
        button = named(nodes, "push button", "Выполнить")
        check(len(story) == 1, "the story area is the text «Рассказ»")
        check(len(box) == 1, "the command box is the text «Команда»")
        check(len(button) == 1, "the default button is «Выполнить»")
        check(len(named(nodes, "frame", "Игра")) == 1, "the window is named by its caption «Игра»")
        if not (story and box and button):
            return

        heard = []

        def on_insert(event):
            if event.source is not None and event.source.name == "Рассказ":
                heard.append(str(event.any_data))

        def act():
            box[0].queryEditableText().setTextContents("прыг")
            button[0].queryAction().doAction(0)
            GLib.timeout_add(1500, stop)
            return False

        def stop():
            pyatspi.Registry.stop()
            return False

        pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
        GLib.timeout_add(300, act)
        GLib.timeout_add(15000, stop)
        pyatspi.Registry.start()
        pyatspi.Registry.deregisterEventListener(on_insert, "object:text-changed:insert")

        spoken = [text.replace("\u2029", "\n") for text in heard]
        print(f"heard: {spoken!r}")
        check(spoken == ["\n>прыг\nВы прыгнули.\nВысоко.\n"],
              "the command's text, and only that, is announced once")
        text = story[0].queryText()
        check(text.getText(0, -1).replace("\u2029", "\n").endswith(spoken[0] if spoken else "?"),
              "the story now ends with the announced text")
    finally:
        program.terminate()
        program.wait()


bus = start_bus()
try:
    check_launcher()
    check_game_window()
finally:
    bus.terminate()
print("failed: " + "; ".join(failures) if failures else "all AT-SPI checks passed")
sys.exit(1 if failures else 0)
