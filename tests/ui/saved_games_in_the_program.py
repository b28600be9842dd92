#!/usr/bin/env python3
"""Games kept in files, in the program file on a real X server with the accessibility bus (run it
under tests/ui/desktop-session.sh), as a person at the keyboard and a screen reader meet them:

- a game in progress against the computer, left with Game > Exit (which does not ask, as the
  game is kept), is on the board at the next start, with the same last move, and Ctrl+Z takes
  its moves back;
- `blotix FILE` starts with the record's game on the board, its players named as the record
  names them;
- `blotix BAD` says which line is wrong and why, and the program starts with the game it had,
  the one kept when it last ended.

Usage: saved_games_in_the_program.py PROGRAM ATSPI_TREE"""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import ProgramFile, wait_for, xdotool  # noqa: E402

RECORD = """blotix record 1
# Two moves on a small board.
size: 7
name1: Ada
name2: Grace
seat1: human
seat2: human
begins: 1

1. C1-D1
2. F2-E3
"""

BAD_RECORD = "blotix record 1\nsize: 7\n\n1. D4-D5\n"


class Program(ProgramFile):
    """The program file started as a person starts it, in the given home."""

    def board(self):
        """The board as a screen reader finds it."""
        for node in self.tree():
            if node["name"] == "Game board" or re.match(r"[A-Z]+[0-9]+, ", node["name"]):
                return node
        return None

    def last_move(self):
        """What the board's description says of the last move; empty before any."""
        node = self.board() or {}
        description = node.get("description", "")
        return description.split(". ")[0] if description.startswith("Last move:") else ""


def unfinished_game_comes_back(program, tree_reader, home):
    config = os.path.join(home, ".config", "Blotix")
    os.makedirs(config)
    with open(os.path.join(config, "blotix.conf"), "w", encoding="utf-8") as settings:
        settings.write("[Players]\nKind1=0\nKind2=1\n[Board]\nSize=7\n")
    kept = os.path.join(home, ".local", "share", "Blotix", "unfinished.blotix")

    first = Program(program, home, tree_reader)
    try:
        xdotool("windowfocus", "--sync", first.window)
        xdotool("key", "ctrl+n")
        # The first key shows the focus frame on the top-left cell; the arrows go two cells
        # right, Space picks up the piece there, Right and Space clone it.
        xdotool("key", "--delay", "150", "Up", "Left", "Right", "Right", "space", "Right",
                "space")
        mine = "Last move: Player 1 from C1 to D1"
        reply = wait_for("the computer replies to the move", lambda: (
            lambda said: said if said and said != mine else None)(first.last_move()))
        first.end()
    finally:
        first.kill()
    if not os.path.isfile(kept):
        sys.exit(f"FAIL: the game in progress was not kept in {kept}")

    second = Program(program, home, tree_reader)
    try:
        wait_for("the game is on the board again", lambda: second.last_move() == reply)
        xdotool("windowfocus", "--sync", second.window)
        xdotool("key", "ctrl+z")
        wait_for("Ctrl+Z takes the kept moves back", lambda: (
            lambda node: node and not node["description"].startswith("Last move:"))(
                second.board()))
        xdotool("key", "ctrl+shift+z")
        wait_for("Ctrl+Shift+Z makes them again", lambda: second.last_move() == reply)
        second.end()
    finally:
        second.kill()
    print("PASS: the unfinished game came back after a restart:", reply)


def record_from_the_command_line(program, tree_reader, home):
    good = os.path.join(home, "two moves.blotix")
    with open(good, "w", encoding="utf-8") as record:
        record.write(RECORD)
    said = "Last move: Grace from F2 to E3"
    opened = Program(program, home, tree_reader, [good])
    try:
        wait_for("blotix FILE shows the record's last move", lambda: opened.last_move() == said)
        opened.end()
    finally:
        opened.kill()

    bad = os.path.join(home, "bad.blotix")
    with open(bad, "w", encoding="utf-8") as record:
        record.write(BAD_RECORD)
    refused = Program(program, home, tree_reader, [bad])
    try:
        message = "Line 4: There is no piece on D4."
        wait_for("blotix BAD says which line is wrong and why", lambda: any(
            message in node["name"] or message in node.get("text", "")
            for node in refused.tree()))
        xdotool("key", "Return")
        wait_for("the message closes and the program runs on", lambda: (
            len(refused.windows("^Blotix$")) == 1 and refused.process.poll() is None))
        if refused.last_move() != said:
            sys.exit(f"FAIL: a bad record changed the game on the board: {refused.last_move()!r}")
        refused.end()
    finally:
        refused.kill()
    print("PASS: blotix FILE opens the record, and a bad one says why")


def main():
    program, tree_reader = sys.argv[1:3]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    # The person's data folder, where the unfinished game is kept, lies in the private home.
    os.environ["XDG_DATA_HOME"] = os.path.join(home, ".local", "share")
    unfinished_game_comes_back(program, tree_reader, home)
    record_from_the_command_line(program, tree_reader, home)
    shutil.rmtree(home)


if __name__ == "__main__":
    main()
