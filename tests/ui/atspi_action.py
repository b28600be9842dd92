#!/usr/bin/python3
"""Does what a screen reader's user does to one object of a running program over the
accessibility bus: the named action (the first one when no name is given) of the first showing
object with the given role and name.

Usage: atspi_action.py PID ROLE NAME [ACTION]"""

import sys

import pyatspi

from atspi_tree import find_application


def find(node, role, name):
    if node.getRoleName() == role and node.name == name and \
            node.getState().contains(pyatspi.STATE_SHOWING):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def main():
    pid, role, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    wanted = sys.argv[4] if len(sys.argv) > 4 else None
    app = find_application(pid)
    if app is None:
        print("application %d not found on the accessibility bus" % pid, file=sys.stderr)
        return 1
    node = find(app, role, name)
    if node is None:
        print("no showing %s named %r" % (role, name), file=sys.stderr)
        return 1
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    index = 0 if wanted is None else names.index(wanted) if wanted in names else -1
    if index < 0 or not names:
        print("%s %r has no action %r (it has %s)" % (role, name, wanted, names), file=sys.stderr)
        return 1
    return 0 if actions.doAction(index) else 1


if __name__ == "__main__":
    sys.exit(main())
