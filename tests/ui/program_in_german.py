#!/usr/bin/env python3
"""The program file in German, on a real X server with the accessibility bus (run it under
tests/ui/desktop-session.sh), as a German-speaking person and a screen reader meet it: started
with LANGUAGE=de, its menu bar reads "Spiel" and "Hilfe"; Alt+S opens the game menu with its
German items; Ctrl+O opens the options dialog, titled "Optionen", with its German pages; and
"Beenden", chosen with its German accelerator, ends the program with status 0.

Usage: program_in_german.py PROGRAM ATSPI_TREE"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import accessible_tree, wait_for, xdotool  # noqa: E402


def menu_bar_titles(nodes):
    """The titles of the menu bar: the objects right below it."""
    titles, bar_depth = [], None
    for node in nodes:
        if bar_depth is not None and node["depth"] <= bar_depth:
            bar_depth = None
        if node["role"] == "menu bar":
            bar_depth = node["depth"]
        elif bar_depth is not None and node["depth"] == bar_depth + 1:
            titles.append(node["name"])
    return titles


def showing(nodes, role):
    """The names of the objects of a role that are on the screen."""
    return [node["name"] for node in nodes if node["role"] == role and node["showing"]]


def main():
    program, tree_reader = sys.argv[1:3]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE")}
    # LANGUAGE chooses the language of the texts whatever the locale; C.UTF-8 is a locale
    # every Debian system has.
    environment.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), LANGUAGE="de",
                       LANG="C.UTF-8")
    process = subprocess.Popen([program], env=environment, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
    try:
        window = wait_for("the main window shows", lambda: xdotool(
            "search", "--all", "--onlyvisible", "--pid", process.pid, "--name", "^Blotix$"))[0]

        titles = wait_for("a screen reader finds the menu bar", lambda: menu_bar_titles(
            accessible_tree(tree_reader, process.pid)))
        if titles != ["Spiel", "Hilfe"]:
            sys.exit(f"FAIL: the menu bar reads {titles}")

        xdotool("windowfocus", "--sync", window)
        xdotool("key", "alt+s")
        wanted = ["Neu", "Partie öffnen...", "Partie speichern...", "Optionen...", "Chatfenster",
                  "Zugliste", "Rückgängig", "Wiederholen", "Tipp", "Spielstärke", "Beenden"]
        items = wait_for("Alt+S opens the game menu", lambda: [
            name for name in showing(accessible_tree(tree_reader, process.pid), "menu item")
            if name not in titles])
        if items != wanted:
            sys.exit(f"FAIL: the game menu reads {items}, not {wanted}")
        xdotool("key", "Escape")
        time.sleep(0.3)
        xdotool("key", "Escape")

        xdotool("windowfocus", "--sync", window)
        xdotool("key", "ctrl+o")
        def options_dialog():
            return xdotool("search", "--all", "--onlyvisible", "--pid", process.pid, "--name",
                           "^Optionen$")

        dialog = wait_for("Ctrl+O opens the options dialog", options_dialog)[0]
        pages = wait_for("the options dialog shows its pages", lambda: showing(
            accessible_tree(tree_reader, process.pid), "page tab"))
        if pages != ["Spieler", "Spielbrett", "Netzwerk", "Töne", "Stil"]:
            sys.exit(f"FAIL: the option pages read {pages}")
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "Escape")
        wait_for("Escape closes the options dialog", lambda: not options_dialog())

        xdotool("windowfocus", "--sync", window)
        xdotool("key", "--delay", "100", "alt+s", "b")
        try:
            status = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            sys.exit("FAIL: Spiel > Beenden did not end the program")
        if status != 0:
            sys.exit(f"FAIL: Spiel > Beenden ended the program with status {status}")
        output = process.stdout.read()
        print(output, end="")
        print("PASS: the program speaks German: menus, options dialog and Spiel > Beenden")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
