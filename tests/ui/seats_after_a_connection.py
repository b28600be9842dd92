#!/usr/bin/env python3
"""What a server dictates stays with its connection, in the program file on a real X server with
the accessibility bus (run it under tests/ui/desktop-session.sh), as a person at the keyboard and
a screen reader meet it. The program starts with --connect to a plain server on loopback, which
gives seat 1 to itself (Network) and seat 2 to the person (Human). The options dialog shows
these seats while connected; its OK remembers the settings, Game > Exit ends the program. The
settings file then holds the person's own seats, and at the next start, without a connection,
the dialog shows seat 1 Human and seat 2 Computer again.

Usage: seats_after_a_connection.py PROGRAM ATSPI_TREE"""

import os
import shutil
import socket
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import ProgramFile, accessible_tree, wait_for, xdotool  # noqa: E402


class Program(ProgramFile):
    """The program file started as a person starts it, in the given home."""

    def seat_list(self, seat):
        """What a screen reader hears of the seat's list while it shows: the chosen kind."""
        for node in accessible_tree(self.tree_reader, self.process.pid):
            if node["name"] == f"Player {seat} control" and node["showing"]:
                return node["description"]
        return None

    def expect_seats(self, first, second, when):
        for seat, kind in ((1, first), (2, second)):
            wait_for(f"{when}, the dialog shows seat {seat} as {kind}",
                     lambda: self.seat_list(seat) == kind)

    def close_options(self, key, what):
        xdotool("key", key)
        wait_for(f"{what} closes the options dialog", lambda: not self.windows("^Options$"))


def greet(listener):
    """Takes the program's connection and greets it as a plain server does, one message a
    write: the peer (Network) plays seat 1, the person (Human) seat 2, on 11 x 11."""
    listener.settimeout(30)
    connection, _ = listener.accept()
    for message in (b"@O20111", b"@NSam@", b"@V0.65b@"):
        connection.sendall(message)
        time.sleep(0.1)
    return connection


def main():
    program, tree_reader = sys.argv[1:3]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    settings_file = os.path.join(home, ".config", "Blotix", "blotix.conf")
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]

    first = Program(program, home, tree_reader, ["--connect", f"127.0.0.1:{port}"])
    try:
        connection = greet(listener)
        first.options()
        first.expect_seats("Network", "Human", "while connected")
        first.close_options("Return", "OK")
        first.end()
        connection.close()
    finally:
        first.kill()
        listener.close()
    with open(settings_file, encoding="utf-8") as remembered:
        lines = remembered.read().splitlines()
    if not {"Kind1=0", "Kind2=1", "Name2=Computer 2"} <= set(lines):
        sys.exit(f"FAIL: the settings file keeps the connection's seats: {lines}")

    second = Program(program, home, tree_reader)
    try:
        second.options()
        second.expect_seats("Human", "Computer", "at the next start")
        second.close_options("Escape", "Escape")
        second.end()
    finally:
        second.kill()
    shutil.rmtree(home)
    print("PASS: the seats a server dictated are not remembered; the person's own come back")


if __name__ == "__main__":
    main()
