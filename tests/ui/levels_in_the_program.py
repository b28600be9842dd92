#!/usr/bin/env python3
"""The program file against the computer at Medium, on a real X server with the accessibility
bus (run it under tests/ui/desktop-session.sh), as a person at the keyboard and a screen reader
meet it: H marks a hint that the board's description reads out; a move made with the keys gets
the computer's reply; Ctrl+Z takes both back and Ctrl+Shift+Z makes them again, as the board's
words say.

Usage: levels_in_the_program.py PROGRAM ATSPI_TREE"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import accessible_tree, wait_for, xdotool  # noqa: E402


def board(tree_reader, pid):
    """The board as a screen reader finds it: the object that has the keyboard focus."""
    nodes = accessible_tree(tree_reader, pid, focused=True)
    return nodes[0] if nodes else None


def main():
    program, tree_reader = sys.argv[1:3]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    config = os.path.join(home, ".config", "Blotix")
    os.makedirs(config)
    with open(os.path.join(config, "blotix.conf"), "w", encoding="utf-8") as settings:
        settings.write("[Game]\nLevel=medium\n[Players]\nKind1=0\nKind2=1\n")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       LANGUAGE="en")
    process = subprocess.Popen([program, "--size", "7"], env=environment,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        window = wait_for("the main window shows", lambda: xdotool(
            "search", "--all", "--onlyvisible", "--pid", process.pid, "--name", "^Blotix$"))[0]
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "ctrl+n")
        time.sleep(0.5)

        def spoken(condition):
            node = board(tree_reader, process.pid)
            return node if node and condition(node) else None

        xdotool("key", "h")
        node = wait_for("H gives a hint the board's description reads out", lambda: spoken(
            lambda n: "Hint: from " in n["description"]))
        print("hint:", node["description"])

        # The keyboard: the first key shows the focus frame on the top-left cell; the arrows go
        # two cells right, Space picks up the piece there, Right and Space clone it.
        xdotool("key", "--delay", "150", "Up", "Left", "Right", "Right", "space", "Right",
                "space")
        mine = "Last move: Player 1 from C1 to D1"
        wait_for("the computer replies to the move", lambda: spoken(
            lambda n: n["description"].startswith("Last move:")
            and not n["description"].startswith(mine)
            and n["name"].startswith("D1, piece of Player 1")), seconds=20)

        xdotool("key", "ctrl+z")
        wait_for("Ctrl+Z takes the move back", lambda: spoken(
            lambda n: n["name"].startswith("D1, empty")
            and not n["description"].startswith("Last move:")))
        xdotool("key", "ctrl+shift+z")
        wait_for("Ctrl+Shift+Z makes it again", lambda: spoken(
            lambda n: n["name"].startswith("D1, piece of Player 1")))
        print("PASS: hint, a move and the reply, undo and redo at the keyboard")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
