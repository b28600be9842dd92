#!/usr/bin/env python3
"""The board of the program file as a person sees it on a 1600 x 1000 screen (run it under
tests/ui/desktop-session.sh --window-manager --screen 1600x1000):

- a press on a piece marks it, the empty cells it may clone to (a dot in the middle) and those
  it may jump to (a ring), and nothing else; the release on a clone target makes the move;
- the coordinates stand in the board's margin: letters above the columns, numbers left of the
  rows, and the margin goes when they are turned off;
- a New on 60 x 60 opens a window with cells of at least 12 pixels, wholly on the screen.

Cells are found on the screen itself: the lines between them have the board's line colour.

Usage: board_on_the_screen.py PROGRAM"""

import os
import subprocess
import sys
import tempfile
import time

from PIL import ImageGrab

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import wait_for, window_box, xdotool  # noqa: E402

WOOD_LINE = (0xb0, 0x8a, 0x5c)
SCREEN = (1600, 1000)


def grab():
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")


def lines_along(picture, fixed, start, end, across):
    """Where the line colour is met along a scan line: x positions on row fixed (across) or
    y positions on column fixed."""
    found = []
    for v in range(start, end):
        point = (v, fixed) if across else (fixed, v)
        if picture.getpixel(point) == WOOD_LINE:
            found.append(v)
    return found


class Board:
    """The cells of the board on the screen, found from its lines within a window."""

    def __init__(self, picture, box, n):
        x, y, width, height = box
        middle_y = y + height // 2
        xs = lines_along(picture, middle_y, x, x + width, True)
        # The cells' lines, one after each cell; the last one lies under the border.
        if len(xs) < n - 1:
            sys.exit(f"FAIL: {len(xs)} grid lines across the window, {n - 1} expected")
        self.pitch = xs[1] - xs[0]
        if any(b - a != self.pitch for a, b in zip(xs, xs[1:n - 1])):
            sys.exit(f"FAIL: the lines are not evenly spaced: {xs[:n]}")
        self.left = xs[0] - (self.pitch - 1)
        ys = lines_along(picture, self.left + self.pitch // 2, y, y + height, False)
        self.top = ys[0] - (self.pitch - 1)
        self.n = n

    def centre(self, col, row):
        """The screen point in the middle of cell (col, row), from 1."""
        return (self.left + (col - 1) * self.pitch + (self.pitch - 1) // 2,
                self.top + (row - 1) * self.pitch + (self.pitch - 1) // 2)

    def pixels(self, picture, col, row):
        x = self.left + (col - 1) * self.pitch
        y = self.top + (row - 1) * self.pitch
        return picture.crop((x, y, x + self.pitch - 1, y + self.pitch - 1)).tobytes()


def start(program, home, settings):
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(config, "Blotix"), exist_ok=True)
    with open(os.path.join(config, "Blotix", "blotix.conf"), "w", encoding="utf-8") as file:
        file.write(settings)
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, LANGUAGE="en")
    process = subprocess.Popen([program], env=environment)
    window = wait_for("the main window shows", lambda: xdotool(
        "search", "--all", "--onlyvisible", "--pid", process.pid, "--name", "^Blotix$"))[0]
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "ctrl+n")
    time.sleep(1.0)  # the new game painted, the window where the window manager put it
    return process, window


def starting_pieces(n):
    """The cells of the starting position: six in every corner."""
    pieces = set()
    for corner_col, corner_row in ((1, 1), (n, 1), (1, n), (n, n)):
        dc = 1 if corner_col == 1 else -1
        dr = 1 if corner_row == 1 else -1
        for a, b in ((0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (0, 2)):
            pieces.add((corner_col + dc * a, corner_row + dr * b))
    return pieces


def check_targets(program, home):
    n = 7
    process, window = start(program, home, "[Players]\nKind1=0\nKind2=0\n"
                            "[Board]\nSize=7\nLook=wood\nTargets=true\nAnimation=off\n")
    try:
        box = window_box(window)
        before = grab()
        board = Board(before, box, n)
        # B2 of player 1: its empty neighbours take a clone, the empty cells two away a jump.
        pieces = starting_pieces(n)
        picked = (2, 2)
        clones, jumps = set(), set()
        for col in range(1, n + 1):
            for row in range(1, n + 1):
                d = max(abs(col - picked[0]), abs(row - picked[1]))
                if (col, row) in pieces or d == 0 or d > 2:
                    continue
                (clones if d == 1 else jumps).add((col, row))
        x, y = board.centre(*picked)
        xdotool("mousemove", "--sync", x, y)
        xdotool("mousedown", "1")
        time.sleep(0.5)
        after = grab()
        changed = {(col, row) for col in range(1, n + 1) for row in range(1, n + 1)
                   if board.pixels(before, col, row) != board.pixels(after, col, row)}
        expected = clones | jumps | {picked}
        if changed != expected:
            sys.exit(f"FAIL: the cells marked after the press: {sorted(changed)}, "
                     f"expected {sorted(expected)}")
        for cell in clones | jumps:
            centre = board.centre(*cell)
            centre_changed = before.getpixel(centre) != after.getpixel(centre)
            if centre_changed != (cell in clones):
                sys.exit(f"FAIL: cell {cell} is not marked as a "
                         f"{'clone' if cell in clones else 'jump'} target")
        # The release on a clone target makes the move: the piece stays, the target takes one.
        target = (3, 3)
        tx, ty = board.centre(*target)
        xdotool("mousemove", "--sync", tx, ty)
        time.sleep(0.2)
        xdotool("mouseup", "1")
        time.sleep(0.5)
        moved = grab()
        # Its middle looks like that of player 1's piece in A1 (the corners carry the mark).
        if moved.getpixel(board.centre(*target)) != moved.getpixel(board.centre(1, 1)):
            sys.exit("FAIL: the release on a clone target did not put a piece there")
        print(f"PASS: {len(clones)} clone and {len(jumps)} jump targets marked, "
              f"pitch {board.pitch}")

        # The coordinates: above column A stands its letter, left of row 1 its number: more
        # than the margin's one colour in the band next to the cells.
        def marked(points):
            return len({before.getpixel(point) for point in points}) > 1
        above = [(board.left + k, board.top - d) for k in range(board.pitch) for d in range(3, 14)]
        left = [(board.left - d, board.top + k) for k in range(board.pitch) for d in range(3, 14)]
        if not marked(above) or not marked(left):
            sys.exit("FAIL: no letter above column A or no number left of row 1")
        return board.left - box[0], board.top - box[1]
    finally:
        process.terminate()
        process.wait(timeout=10)


def check_without_coordinates(program, home, margin_with):
    process, window = start(program, home, "[Board]\nSize=7\nLook=wood\nCoordinates=false\n")
    try:
        box = window_box(window)
        board = Board(grab(), box, 7)
        left = board.left - box[0]
        if left > margin_with[0] - 8:
            sys.exit(f"FAIL: the cells start {left} pixels in without coordinates, "
                     f"{margin_with[0]} with them")
        print(f"PASS: the margin goes with the coordinates ({margin_with[0]} -> {left})")
    finally:
        process.terminate()
        process.wait(timeout=10)


def check_largest_board(program, home):
    process, window = start(program, home, "[Board]\nSize=60\nLook=wood\n")
    try:
        time.sleep(1.0)
        box = window_box(window)
        board = Board(grab(), box, 60)
        cell = board.pitch - 1
        x, y, width, height = box
        if cell < 12:
            sys.exit(f"FAIL: the cells of 60 x 60 are {cell} pixels")
        if x < 0 or y < 0 or x + width > SCREEN[0] or y + height > SCREEN[1]:
            sys.exit(f"FAIL: the window {box} is not wholly on the {SCREEN} screen")
        print(f"PASS: 60 x 60 in a window of {width} x {height} with cells of {cell} pixels")
    finally:
        process.terminate()
        process.wait(timeout=10)


def main():
    program = sys.argv[1]
    margin = check_targets(program, tempfile.mkdtemp(prefix="blotix-home-"))
    check_without_coordinates(program, tempfile.mkdtemp(prefix="blotix-home-"), margin)
    check_largest_board(program, tempfile.mkdtemp(prefix="blotix-home-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
