#!/usr/bin/env python3
"""A piece colour that would vanish on a tile is refused in the program file, on a real X server
with the accessibility bus and a window manager (run it under tests/ui/desktop-session.sh
--window-manager), as a screen reader's user meets it: Options, the colour panel of player 1
pressed, the tiles' second colour (yellow) chosen in the colour chooser. A message names the
two things that would clash, and the panel keeps its green.

Usage: colour_clash_refused.py PROGRAM ATSPI_TREE ATSPI_ACTION"""

import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_action import find  # noqa: E402
from atspi_tree import find_application  # noqa: E402
from desktop import ProgramFile, wait_for, xdotool  # noqa: E402

PANEL = "Piece colour of player 1"
MESSAGE = ("Player 1's pieces would be hard to see on the tiles of Tile Color 2. "
           "The colour stays as it was.")


def panel_colour(program):
    for node in program.tree():
        if node["name"] == PANEL and node["showing"]:
            return node["description"]
    return None


def main():
    program_file, tree_reader, action = sys.argv[1:4]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    program = ProgramFile(program_file, home, tree_reader)
    press = None
    try:
        program.options()
        if panel_colour(program) != "#008000":
            sys.exit(f"FAIL: player 1's panel does not start green: {panel_colour(program)}")
        # Pressing the panel opens the modal chooser: the press returns when it closes.
        press = subprocess.Popen(["/usr/bin/python3", action, str(program.process.pid),
                                  "push button", PANEL])
        chooser = wait_for("the colour chooser opens", lambda: program.windows("^Select Colou?r$"))
        app = find_application(program.process.pid)
        field = wait_for("the chooser's HTML field is read", lambda: find(app, "text", "HTML:"))
        # Typed as a person types it: the chooser follows the field as it is edited.
        xdotool("windowfocus", "--sync", chooser[0])
        field.queryComponent().grabFocus()
        wait_for("the HTML field takes the focus",
                 lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("key", "ctrl+a")
        xdotool("type", "#ffff00")
        xdotool("key", "Return")
        wait_for("the message names the clash", lambda: any(
            node["name"] == MESSAGE and node["showing"] for node in program.tree()))
        xdotool("key", "Return")
        wait_for("the message closes", lambda: not any(
            node["name"] == MESSAGE and node["showing"] for node in program.tree()))
        if panel_colour(program) != "#008000":
            sys.exit(f"FAIL: the refused colour reached the panel: {panel_colour(program)}")
        xdotool("key", "Escape")
        wait_for("Escape closes the options dialog", lambda: not program.windows("^Options$"))
        program.end()
    finally:
        program.kill()
        if press is not None:
            press.wait(timeout=10)
    shutil.rmtree(home)
    print("PASS: a piece colour that would vanish on a tile is refused with its reason")


if __name__ == "__main__":
    main()
