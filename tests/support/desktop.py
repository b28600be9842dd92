"""What the scripts that drive the program file on a real X server share: xdotool, waiting for
a condition, and the objects a screen reader finds."""

import json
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


def accessible_tree(tree_reader, pid, focused=False):
    """What a screen reader finds of the program: one dictionary per object, in tree order, or
    only the object with the keyboard focus."""
    command = ["/usr/bin/python3", tree_reader, str(pid)] + (["FOCUSED"] if focused else [])
    result = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
