#!/usr/bin/env python3
"""The statistics window at a game's end and the main window's status bar under a dark palette,
on a real X server with the accessibility bus (run it under tests/ui/desktop-session.sh
--window-manager): every text of the statistics window (the players' names, the numbers, the
lens factor, the result) and of the status bar (the names with their counts, the result in
words) stands out from what is behind it by a contrast ratio of at least 4.5, measured on the
screen.

The dark palette comes as a person outside a desktop with Qt settings of its own gets it on
Debian: Qt's qt6ct platform theme (QT_QPA_PLATFORMTHEME=qt6ct) with the Fusion style and either
qt6ct's own "darker" colour scheme (the desktop's dark theme) or Fusion's usual dark palette,
written here as a scheme of the same kind.

Usage: dark_palettes.py PROGRAM darker|fusion"""

import os
import subprocess
import sys
import tempfile
import time
from collections import Counter

import pyatspi
from PIL import ImageGrab

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_tree import find_application  # noqa: E402
from desktop import wait_for, window_box, xdotool  # noqa: E402

DARKER_SCHEME = "/usr/share/qt6ct/colors/darker.conf"
LEAST_CONTRAST = 4.5

# Fusion's usual dark palette, in the order of Qt's colour roles: window text, button, light,
# midlight, dark, mid, text, bright text, button text, base, window, shadow, highlight,
# highlighted text, link, visited link, alternate base, no role, tool tip base, tool tip text,
# placeholder text.
FUSION_DARK = ("#ffffffff, #ff353535, #ff4a4a4a, #ff404040, #ff232323, #ff2c2c2c, #ffffffff, "
               "#ffff0000, #ffffffff, #ff2a2a2a, #ff353535, #ff141414, #ff2a82da, #ff000000, "
               "#ff2a82da, #ff8c59c9, #ff353535, #ff000000, #ff353535, #ffffffff, #80ffffff")


def luminance(colour):
    """The relative luminance of an sRGB colour, as the Web Content Accessibility Guidelines
    define it."""
    def linear(component):
        c = component / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(one, other):
    a, b = sorted((luminance(one), luminance(other)))
    return (b + 0.05) / (a + 0.05)


def text_contrast(picture, box):
    """The background of the box (its most frequent colour), and the contrast of the text on it:
    that of the pixel that stands out most, where the strokes are solid. 1 where nothing
    stands out: no text can be read there."""
    x, y, width, height = box
    pixels = list(picture.crop((x, y, x + width, y + height)).getdata())
    background = Counter(pixels).most_common(1)[0][0]
    return background, max(contrast(pixel, background) for pixel in pixels)


def labels(node, found):
    """The showing labels under node with their names and boxes on the screen."""
    if node.getRoleName() == "label" and node.getState().contains(pyatspi.STATE_SHOWING):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width > 0 and box.height > 0:
            found.append((node.name, (box.x, box.y, box.width, box.height)))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            labels(child, found)
    return found


def inside(box, outer):
    x, y, w, h = box
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def scheme_file(scheme, config):
    """The qt6ct colour scheme file of the palette asked for."""
    if scheme == "darker":
        return DARKER_SCHEME
    path = os.path.join(config, "qt6ct", "fusion-dark.conf")
    with open(path, "w", encoding="utf-8") as colours:
        colours.write("[ColorScheme]\n")
        for group in ("active", "disabled", "inactive"):
            colours.write(f"{group}_colors={FUSION_DARK}\n")
    return path


def low_contrasts(picture, texts):
    """The names of the texts that stand out too little, each measured and printed."""
    failed = []
    for name, box in texts:
        background, ratio = text_contrast(picture, box)
        print(f"{name!r}: {ratio:.2f} on {background}")
        if ratio < LEAST_CONTRAST:
            failed.append(name)
    return failed


def check_statistics(process, app):
    """The statistics window's texts, on the screen; closes the window."""
    statistics = wait_for("the statistics window shows", lambda: xdotool(
        "search", "--all", "--onlyvisible", "--pid", process.pid, "--name",
        "wins!$|^A Draw$"))[0]
    outer = window_box(statistics)
    texts = wait_for("the statistics window's texts are read",
                     lambda: [(name, box) for name, box in labels(app, [])
                              if inside(box, outer)])
    time.sleep(0.5)  # painted
    picture = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")

    names = [name for name, _ in texts]
    for wanted in ("Player 1", "Computer 2", "Lens factor: 1 : 1", "Highest count",
                   "Lowest count", "Last turn", "First turn"):
        if not any(name.startswith(wanted) for name in names):
            sys.exit(f"FAIL: no text {wanted!r} in the statistics window: {names}")
    # The palette is a dark one indeed: the window behind the texts is dark.
    window_colour = picture.getpixel((outer[0] + 2, outer[1] + outer[3] - 2))
    if luminance(window_colour) > 0.2:
        sys.exit(f"FAIL: the window is not dark under the dark palette: {window_colour}")
    xdotool("windowfocus", "--sync", statistics)
    xdotool("key", "Return")
    wait_for("the statistics window closes", lambda: not xdotool(
        "search", "--all", "--onlyvisible", "--pid", process.pid, "--name", "wins!$|^A Draw$"))
    return picture, low_contrasts(picture, texts)


def check_status_bar(main_window, app):
    """The texts of the main window's status bar after the game, on the screen."""
    outer = window_box(main_window)
    wanted = ("Player 1:", "Computer 2:", "wins", "Draw")
    texts = wait_for("the status bar's texts are read", lambda: [
        (name, box) for name, box in labels(app, [])
        if inside(box, outer) and any(word in name for word in wanted)])
    if len(texts) != 3:
        sys.exit(f"FAIL: the status bar does not show both counts and the result: {texts}")
    time.sleep(0.5)  # painted
    picture = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")
    return picture, low_contrasts(picture, texts)


def main():
    program, scheme = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(config, "Blotix"))
    os.makedirs(os.path.join(config, "qt6ct"))
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w", encoding="utf-8") as theme:
        theme.write(f"[Appearance]\ncolor_scheme_path={scheme_file(scheme, config)}\n"
                    "custom_palette=true\nstyle=Fusion\n")
    # The computer plays both seats: New plays a whole game on the small board. The first seat
    # keeps the name "Player 1".
    with open(os.path.join(config, "Blotix", "blotix.conf"), "w", encoding="utf-8") as settings:
        settings.write("[Players]\nKind1=1\nKind2=1\n[Board]\nSize=6\n")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, LANGUAGE="en",
                       QT_QPA_PLATFORMTHEME="qt6ct")
    process = subprocess.Popen([program], env=environment)
    try:
        main_window = wait_for("the main window shows", lambda: xdotool(
            "search", "--all", "--onlyvisible", "--pid", process.pid, "--name", "^Blotix$"))[0]
        xdotool("windowfocus", "--sync", main_window)
        xdotool("key", "ctrl+n")
        app = wait_for("the program is on the accessibility bus",
                       lambda: find_application(process.pid))
        picture, failed = check_statistics(process, app)
        if not failed:
            picture, failed = check_status_bar(main_window, app)
        if failed:
            picture.save(os.path.join(tempfile.gettempdir(), f"dark-{scheme}.png"))
            sys.exit(f"FAIL: too little contrast for {failed}")
        print(f"PASS: the statistics window and the status bar read well under {scheme}")
        return 0
    finally:
        process.terminate()
        process.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
