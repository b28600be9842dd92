#!/usr/bin/python3
"""Prints what assistive technology sees of one running program, read over the accessibility
bus: one JSON object per accessible object, in tree order.

Usage: atspi_tree.py PID [FOCUSED]
With FOCUSED, prints only the object that has the keyboard focus."""

import json
import sys
import time

import pyatspi


def find_application(pid):
    # The program registers itself with the accessibility bus shortly after it starts.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.1)
    return None


def describe(node, depth):
    states = node.getState()
    entry = {
        "depth": depth,
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
    }
    try:
        text = node.queryText()
        entry["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return entry


def walk(node, depth, out):
    out.append(describe(node, depth))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    focused_only = len(sys.argv) > 2 and sys.argv[2] == "FOCUSED"
    app = find_application(pid)
    if app is None:
        print("application %d not found on the accessibility bus" % pid, file=sys.stderr)
        return 1
    nodes = []
    walk(app, 0, nodes)
    if focused_only:
        nodes = [n for n in nodes if n["focused"]]
    for n in nodes:
        print(json.dumps(n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
