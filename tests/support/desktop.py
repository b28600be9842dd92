"""What the scripts that drive the program file on a real X server share: xdotool, waiting for
a condition, and the objects a screen reader finds."""

import json
import os
import subprocess
import sys
import time


def xdotool(*arguments):
    """Runs xdotool; the words it printed, none when it failed."""
    result = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


def wait_for(what, condition, seconds=30.0, step=0.1):
    """The first true value of condition() within seconds; else the script fails with what."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    sys.exit(f"FAIL: {what}")


def window_box(window):
    """A window's place on the screen, inside its frame: x, y, width, height."""
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True,
                          text=True).stdout
    field = {line.split(":")[0].strip(): line.split(":")[1].strip()
             for line in info.splitlines() if ":" in line}
    return (int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"]),
            int(field["Width"]), int(field["Height"]))


def accessible_tree(tree_reader, pid, focused=False):
    """What a screen reader finds of the program: one dictionary per object, in tree order, or
    only the object with the keyboard focus."""
    command = ["/usr/bin/python3", tree_reader, str(pid)] + (["FOCUSED"] if focused else [])
    result = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


class ProgramFile:
    """The program file started as a person starts it, in the given home, in English."""

    def __init__(self, program, home, tree_reader, arguments=()):
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                           LANGUAGE="en")
        self.tree_reader = tree_reader
        self.process = subprocess.Popen([program, *arguments], env=environment)
        self.window = wait_for("the main window shows", lambda: self.windows("^Blotix$"))[0]

    def windows(self, title):
        return xdotool("search", "--all", "--onlyvisible", "--pid", self.process.pid, "--name",
                       title)

    def tree(self):
        return accessible_tree(self.tree_reader, self.process.pid)

    def options(self):
        """Opens Options (Ctrl+O) at the page it shows; the dialog's window."""
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "ctrl+o")
        dialog = wait_for("Ctrl+O opens the options dialog", lambda: self.windows("^Options$"))[0]
        xdotool("windowfocus", "--sync", dialog)
        return dialog

    def end(self):
        """Game > Exit, from the main window."""
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "--delay", "100", "alt+g", "x")
        try:
            status = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            sys.exit("FAIL: Game > Exit did not end the program")
        if status != 0:
            sys.exit(f"FAIL: Game > Exit ended the program with status {status}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
