#!/usr/bin/env python3
"""A sound chosen from outside the sounds folders in the program file, on a real X server with
the accessibility bus (run it under tests/ui/desktop-session.sh), as a person at the keyboard and
a screen reader meet it: Options > Sound > Browse picks ~/tone.wav, typed into the file chooser;
O&k and Save All keep it; the program ends with Game > Exit. The chosen file is then removed,
and at the next start, in the same home, button 1 still plays tone.wav: the Sound page names it
and its file field says it lies in the person's own sounds folder, which holds the copy.

The program file is copied into a folder of its own first, so that Save All writes the INI file
there and not beside the built program.

Usage: browsed_sound_after_restart.py PROGRAM ATSPI_TREE"""

import os
import shutil
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import ProgramFile, wait_for, xdotool  # noqa: E402


def write_tone(path):
    """A short WAV file: a tenth of a second of a square wave."""
    with wave.open(path, "wb") as tone:
        tone.setnchannels(1)
        tone.setsampwidth(2)
        tone.setframerate(22050)
        frames = bytearray()
        for i in range(2205):
            frames += (8000 if (i // 25) % 2 else -8000).to_bytes(2, "little", signed=True)
        tone.writeframes(bytes(frames))


class Program(ProgramFile):
    """The program file started as a person starts it, in the given home."""

    def sound_page(self):
        """Opens Options at the Sound page, button 1; the options dialog's window."""
        dialog = self.options()
        # From the first page back over the last one (Look) to the Sound page.
        xdotool("key", "--delay", "100", "ctrl+Page_Up", "ctrl+Page_Up")
        wait_for("the Sound page shows", lambda: self.file_field())
        return dialog

    def file_field(self):
        """The Sound page's file field as a screen reader finds it, while it shows."""
        for node in self.tree():
            if node["name"] == "File" and node["role"] == "text" and node["showing"]:
                return node
        return None


def main():
    built_program, tree_reader = sys.argv[1:3]
    home = tempfile.mkdtemp(prefix="blotix-home-")
    program_folder = tempfile.mkdtemp(prefix="blotix-program-")
    program = shutil.copy(built_program, os.path.join(program_folder, "blotix"))
    chosen = os.path.join(home, "tone.wav")
    write_tone(chosen)
    with open(chosen, "rb") as tone:
        content = tone.read()
    own_copy = os.path.join(home, ".config", "Blotix", "sounds", "tone.wav")

    first = Program(program, home, tree_reader)
    try:
        dialog = first.sound_page()
        xdotool("key", "alt+b")
        chooser = wait_for("Browse opens the file chooser", lambda: first.windows("^Open$"))[0]
        xdotool("windowfocus", "--sync", chooser)
        xdotool("type", "--delay", "20", chosen)
        xdotool("key", "Return")
        wait_for("the chooser closes", lambda: not first.windows("^Open$"))
        wait_for("the file field names the chosen file", lambda: (
            first.file_field() or {}).get("text") == "tone.wav")
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "--delay", "200", "alt+k", "alt+s", "alt+o")
        wait_for("OK closes the options dialog", lambda: not first.windows("^Options$"))
        first.end()
    finally:
        first.kill()
    with open(os.path.join(program_folder, "blotix.INI"), "rb") as ini:
        if b"\r\nButton1=tone.wav\r\n" not in ini.read():
            sys.exit("FAIL: Save All did not keep tone.wav as button 1's bare name")
    os.remove(chosen)

    second = Program(program, home, tree_reader)
    try:
        second.sound_page()
        field = wait_for("the Sound page names button 1's file", lambda: (
            lambda node: node if node and node["text"] == "tone.wav" else None)(
                second.file_field()))
        if field["description"] != own_copy:
            sys.exit(f"FAIL: button 1 plays {field['description']!r}, not {own_copy!r}")
        with open(own_copy, "rb") as copy:
            if copy.read() != content:
                sys.exit("FAIL: the person's sounds folder holds another tone.wav")
        xdotool("key", "Escape")
        wait_for("Escape closes the options dialog", lambda: not second.windows("^Options$"))
        second.end()
    finally:
        second.kill()
    shutil.rmtree(home)
    shutil.rmtree(program_folder)
    print("PASS: a sound chosen with Browse plays from the person's own folder after a restart")


if __name__ == "__main__":
    main()
