"""What the pseudo-terminal tests of talewisp-term share: the checks they tell and count, the
end of a run, and the child's taking of its terminal."""
import fcntl
import sys
import termios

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
