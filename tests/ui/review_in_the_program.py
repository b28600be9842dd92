#!/usr/bin/env python3
"""The move list in the program file, on a real X server with the accessibility bus (run it under
tests/ui/desktop-session.sh), as a person at the keyboard and a screen reader meet it: Game >
Move List hides it, and it stays hidden after a restart; shown again, it lists a move made with
the keys and the computer's reply in words; Home in the list shows the position after the first
move in the status bar, End the game again.

Usage: review_in_the_program.py PROGRAM ATSPI_TREE"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import ProgramFile, accessible_tree, wait_for, xdotool  # noqa: E402


def move_list_showing(program):
    return any(n["role"] == "frame" and n["name"] == "Move List" and n["showing"]
               for n in program.tree())


def status_bar(program):
    """What the status bar says: both players' counts and whose turn it is."""
    nodes = program.tree()
    at = next(i for i, n in enumerate(nodes) if n["role"] == "status bar")
    return [n["name"] for n in nodes[at + 1:at + 4]]


def focused_name(program):
    nodes = accessible_tree(program.tree_reader, program.process.pid, focused=True)
    return nodes[-1]["name"] if nodes else ""


def main():
    program_file, tree_reader = sys.argv[1:3]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    config = os.path.join(home, ".config", "Blotix")
    os.makedirs(config)
    with open(os.path.join(config, "blotix.conf"), "w", encoding="utf-8") as settings:
        settings.write("[Players]\nKind1=0\nKind2=1\n[Windows]\nMoveList=true\n")

    program = ProgramFile(program_file, home, tree_reader, ["--size", "7"])
    try:
        wait_for("the remembered move list shows", lambda: move_list_showing(program))
        xdotool("windowfocus", "--sync", program.window)
        xdotool("key", "--delay", "150", "alt+g", "m")
        wait_for("Game > Move List hides it", lambda: not move_list_showing(program))
        program.end()
    finally:
        program.kill()

    program = ProgramFile(program_file, home, tree_reader, ["--size", "7"])
    try:
        time.sleep(1)
        if move_list_showing(program):
            sys.exit("FAIL: the move list hidden before shows after a restart")
        xdotool("windowfocus", "--sync", program.window)
        xdotool("key", "--delay", "150", "alt+g", "m")
        wait_for("Game > Move List shows it", lambda: move_list_showing(program))
        xdotool("key", "ctrl+n")
        time.sleep(0.5)
        # On the board: the first key shows the focus frame on the top-left cell; the arrows go
        # two cells right, Space picks up the piece there, Right and Space clone it to D1.
        xdotool("key", "--delay", "150", "Up", "Left", "Right", "Right", "space", "Right",
                "space")
        wait_for("the computer replies", lambda: "Player 1 to move" in status_bar(program))
        game = status_bar(program)
        xdotool("key", "Tab")
        reply = wait_for("Tab reaches the move list at the computer's reply", lambda: (
            lambda name: name if name.startswith("Move 2, Computer 2: ") else None)(
                focused_name(program)))
        print("the reply:", reply)

        xdotool("key", "Home")
        wait_for("Home reads out the first move", lambda: focused_name(program)
                 == "Move 1, Player 1: C1 to D1")
        # The clone to D1 took the piece on E1.
        after_first = ["Player 1: 14 pieces", "Computer 2: 11 pieces", "Computer 2 to move"]
        wait_for(f"the status bar shows the position after it: {after_first}",
                 lambda: status_bar(program) == after_first)

        xdotool("key", "End")
        wait_for(f"End shows the game again: {game}", lambda: status_bar(program) == game)
        print("PASS: the move list hidden and shown, remembered, stepped with Home and End")
    finally:
        program.kill()


if __name__ == "__main__":
    main()
