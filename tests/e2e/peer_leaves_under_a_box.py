#!/usr/bin/env python3
"""The program itself against a peer on a raw socket, on a real X server (run it under
tests/ui/desktop-session.sh): the program listens, the peer connects, the person starts a game
with Ctrl+N, the peer sends a move whose number is no number, and leaves while the error box is
open; the person closes the box with Enter. The program must live on, its window still there.

Usage: peer_leaves_under_a_box.py PROGRAM"""

import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import wait_for, xdotool  # noqa: E402


def free_port():
    with socket.socket(socket.AF_INET6, socket.SOCK_STREAM) as probe:
        probe.bind(("::", 0))
        return probe.getsockname()[1]


def windows(process):
    return xdotool("search", "--onlyvisible", "--pid", process.pid, "--name", "^Blotix$")


def main():
    program = sys.argv[1]
    port = free_port()
    home = tempfile.mkdtemp(prefix="blotix-home-")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    process = subprocess.Popen([program, "--listen", str(port), "--size", "6"], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        main_window = wait_for("the main window shows", lambda: windows(process))[0]

        def connect():
            try:
                return socket.create_connection(("127.0.0.1", port), timeout=1)
            except OSError:
                return None

        peer = wait_for("the program listens", connect)
        peer.settimeout(5)
        greeting = b""
        while b"@V" not in greeting:
            greeting += peer.recv(256)

        xdotool("windowfocus", "--sync", main_window)
        xdotool("key", "ctrl+n")
        started = b""
        while b"@I" not in started:
            started += peer.recv(256)

        peer.sendall(b"@Mx,1,1,1")
        box = wait_for("the error box opens",
                       lambda: [w for w in windows(process) if w != main_window])[0]
        peer.close()
        time.sleep(1.0)  # the program notes the peer's leaving under the box
        if process.poll() is not None:
            sys.exit(f"FAIL: the program ended with status {process.returncode} under the box")
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "Return")
        wait_for("the box closes", lambda: box not in windows(process))
        time.sleep(1.0)
        if process.poll() is not None:
            sys.exit(f"FAIL: the program ended with status {process.returncode} after the box")
        if main_window not in windows(process):
            sys.exit("FAIL: the main window is gone")
        print("PASS: the program lives on after the peer left under the error box")
    finally:
        if process.poll() is None:
            process.terminate()
            process.wait(10)


if __name__ == "__main__":
    main()
