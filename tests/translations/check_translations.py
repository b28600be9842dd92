#!/usr/bin/env python3
"""Checks that every translation file is complete for the program as it stands.

    check_translations.py LUPDATE SOURCES_LIST INCLUDE_DIR LUPDATE_OPTIONS TS_FILE...

Reads the program's texts with lupdate, as the update_translations target does (the sources
named in SOURCES_LIST, one a line; the options in LUPDATE_OPTIONS, separated by ';'), into a
copy of each TS_FILE, and fails when the file is not what that leaves: a text of the program
that the file lacks, a text of the file that the program no longer has, a translation that is
unfinished or empty, or one that loses or adds a placeholder (%1), a line break or an
accelerator (&). The files themselves stay untouched.
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PLACEHOLDER = re.compile(r"%L?\d+")


def messages(path):
    """The file's messages: (context, source, comment) -> (type, translations)."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            translation = message.find("translation")
            if translation is None:
                found[key] = ("missing", [])
                continue
            forms = translation.findall("numerusform")
            texts = [form.text or "" for form in forms] if forms else [translation.text or ""]
            found[key] = (translation.get("type", ""), texts)
    return found


def accelerator(text):
    """The accelerator letter of a caption ("&&" is a plain ampersand); None without one."""
    match = re.search(r"(?<!&)&([^&\s])", text.replace("&&", ""))
    return match.group(1) if match else None


def problems_of(key, kind, texts):
    context, source, _ = key
    where = f"{context}: {source!r}"
    if kind in ("unfinished", "missing"):
        return [f"{where} is not translated yet"]
    if kind in ("vanished", "obsolete"):
        return [f"{where} is no longer in the program"]
    found = []
    for text in texts:
        if not text.strip():
            found.append(f"{where} has an empty translation")
            continue
        if sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(text))):
            found.append(f"{where}: the placeholders of {text!r} differ")
        if source.count("\n") != text.count("\n"):
            found.append(f"{where}: the line breaks of {text!r} differ")
        if (accelerator(source) is None) != (accelerator(text) is None):
            found.append(f"{where}: {text!r} adds or loses the accelerator")
    return found


def check(lupdate, sources, include, options, ts_file, work):
    committed = messages(ts_file)
    copy = work / ts_file.name
    shutil.copyfile(ts_file, copy)
    result = subprocess.run([lupdate, *options, "-I", include, f"@{sources}", "-ts", copy],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return [f"lupdate failed with {result.returncode}:\n{result.stdout}{result.stderr}"], 0
    updated = messages(copy)
    problems = []
    for key in sorted(updated.keys() - committed.keys()):
        problems.append(f"{key[0]}: {key[1]!r} is new in the program; the file lacks it")
    for key in sorted(committed.keys() - updated.keys()):
        problems.append(f"{key[0]}: {key[1]!r} is no longer in the program; the file still "
                        "has it")
    for key, (kind, texts) in sorted(updated.items()):
        problems += problems_of(key, kind, texts)
    return problems, len(updated)


def main():
    lupdate, sources, include, options = sys.argv[1:5]
    ts_files = [Path(name) for name in sys.argv[5:]]
    if not ts_files:
        print("FAIL: no translation file given")
        return 1
    failed = False
    with tempfile.TemporaryDirectory(prefix="blotix-ts-") as work:
        for ts_file in ts_files:
            problems, count = check(lupdate, sources, include, options.split(";"), ts_file,
                                    Path(work))
            for problem in problems:
                print(f"FAIL: {ts_file.name}: {problem}")
            if problems:
                failed = True
                print(f"{ts_file.name}: {len(problems)} problems among {count} texts; "
                      "`make translations` brings the file up to date, then translate what is "
                      "unfinished")
            else:
                print(f"{ts_file.name}: all {count} texts of the program translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
