#!/usr/bin/env python3
"""Checks the Debian package of a build as an installed system meets it.

    check_package.py BUILD_DIR SOURCE_DIR VERSION CONTENTS_FILE

Makes the package with CPack from BUILD_DIR into a temporary folder, checks its control fields
and its list of files against CONTENTS_FILE, unpacks it with dpkg -x and starts the unpacked
program through its link on the X display in DISPLAY. The program must show its main window,
find itself in its own folder, load only libraries of packages it depends on (directly or
through their dependencies), print nothing unexpected, and end with status 0 when a person
chooses Game > Exit. Its --help must come in German for LANGUAGE=de and in English otherwise.
Everything made here lies in the temporary folder, which goes at the end.
"""

import configparser
import gzip
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PROGRAM = "/usr/lib/blotix/blotix"
LINK = "/usr/games/blotix"
# The Qt libraries the program links; dpkg-shlibdeps must have named each one.
QT_PACKAGES = ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libqt6multimedia6"]
# What the program may print at start on a machine without a sound server.
HARMLESS_OUTPUT = [re.compile(r"^PulseAudioService: pa_context_connect\(\) failed$")]
WINDOW_TIMEOUT = 60
EXIT_TIMEOUT = 20


class Failures:
    """Collects what is wrong, so that one run reports all of it."""

    def __init__(self):
        self.messages = []

    def expect(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


def run(*command, **options):
    """Runs a command and returns its standard output; a failing command ends the check."""
    result = subprocess.run([str(part) for part in command], capture_output=True, text=True,
                            **options)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, command))} failed with {result.returncode}:\n"
                           f"{result.stdout}{result.stderr}")
    return result.stdout


def parse_control(text):
    """The fields of a control file: continuation lines keep their leading space."""
    fields = {}
    key = None
    for line in text.splitlines():
        if line.startswith((" ", "\t")) and key:
            fields[key] += "\n" + line
        elif ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    return fields


def parse_relations(text):
    """A Depends-style field as alternative groups of bare package names."""
    groups = []
    for group in filter(None, (part.strip() for part in text.split(","))):
        names = [re.sub(r"\(.*?\)|\[.*?\]", "", alt).strip().split(":")[0]
                 for alt in group.split("|")]
        groups.append([name for name in names if name])
    return groups


def check_control(deb, version, arch, failures):
    info = run("dpkg-deb", "--info", deb)
    failures.expect(re.search(r"^\s+\d+ bytes,\s+\d+ lines\s+control\b", info, re.M),
                    "dpkg-deb --info shows no control file")
    failures.expect(re.search(r"^\s+\d+ bytes,\s+\d+ lines\s+md5sums\b", info, re.M),
                    "dpkg-deb --info shows no md5sums")
    fields = parse_control(run("dpkg-deb", "--field", deb))
    for key, wanted in [("Package", "blotix"), ("Version", version), ("Architecture", arch),
                        ("Section", "games"), ("Priority", "optional")]:
        failures.expect(fields.get(key) == wanted,
                        f"control field {key} is {fields.get(key)!r}, not {wanted!r}")
    failures.expect(re.fullmatch(r"[^<>]+ <[^@\s<>]+@[^@\s<>]+>", fields.get("Maintainer", "")),
                    f"Maintainer {fields.get('Maintainer')!r} is not a name and an address")
    failures.expect(fields.get("Homepage", "").startswith("https://"),
                    f"Homepage {fields.get('Homepage')!r} is not an https address")
    description = fields.get("Description", "").split("\n")
    failures.expect(description[0] and not description[0].lower().startswith("blotix"),
                    f"the package's one-line description {description[0]!r} is empty or starts "
                    "with its name")
    failures.expect(len(description) > 1, "the package has no long description")
    for line in description:
        failures.expect(len(line) <= 80, f"description line longer than 80 characters: {line!r}")

    recommends = {name for group in parse_relations(fields.get("Recommends", ""))
                  for name in group}
    failures.expect("qt6-translations-l10n" in recommends,
                    f"Recommends lacks Qt's own translations: {fields.get('Recommends')!r}")

    depends = parse_relations(fields.get("Depends", ""))
    names = {name for group in depends for name in group}
    failures.expect(depends, "the package depends on nothing")
    for package in QT_PACKAGES + ["libc6", "libstdc++6"]:
        failures.expect(package in names, f"Depends lacks {package}: {fields.get('Depends')!r}")
    return depends


def read_contents_file(path):
    """The expected entries: path -> link target (None for a file), and their folders."""
    entries = {}
    for line in Path(path).read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, target = line.partition(" -> ")
        entries[name] = target or None
    folders = set()
    for name in entries:
        parent = os.path.dirname(name)
        while parent != "/":
            folders.add(parent)
            parent = os.path.dirname(parent)
    return entries, folders


def check_contents(deb, contents_file, failures):
    expected, expected_folders = read_contents_file(contents_file)
    seen = {}
    for line in run("dpkg-deb", "--contents", deb).splitlines():
        mode, owner, _size, _date, _time, rest = line.split(maxsplit=5)
        name, _, target = rest.partition(" -> ")
        name = name.removeprefix(".").rstrip("/")
        if name:
            seen[name] = (mode, owner, target or None)
    for name in sorted(set(expected) | expected_folders):
        failures.expect(name in seen, f"the package lacks {name}")
    for name in sorted(set(seen) - set(expected) - expected_folders):
        failures.expect(False, f"the package holds {name}, which it should not")
    for name, (mode, owner, target) in sorted(seen.items()):
        failures.expect(owner == "root/root", f"{name} belongs to {owner}, not root/root")
        if name not in expected and name not in expected_folders:
            continue
        if name in expected_folders:
            wanted = "drwxr-xr-x"
        elif expected.get(name):
            wanted = "lrwxrwxrwx"
            failures.expect(target == expected[name],
                            f"{name} points to {target}, not {expected[name]}")
        elif name == PROGRAM:
            wanted = "-rwxr-xr-x"
        else:
            wanted = "-rw-r--r--"
        failures.expect(mode == wanted, f"{name} has mode {mode}, not {wanted}")
    return sorted(expected)


def check_record_type(root, app_id, entry, failures):
    """Game records have a type of their own, which the desktop entry opens with a file."""
    failures.expect(entry.get("Exec", "").split()[1:] == ["%f"],
                    "the desktop entry takes no file to open")
    taken = [name for name in entry.get("MimeType", "").split(";") if name]
    mime_file = root / f"usr/share/mime/packages/{app_id}.xml"
    if not failures.expect(mime_file.is_file(), f"no type of game records in {mime_file.name}"):
        return
    space = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
    types = ElementTree.parse(mime_file).getroot().findall("m:mime-type", space)
    records = [t for t in types
               if "*.blotix" in (g.get("pattern") for g in t.findall("m:glob", space))]
    if not failures.expect(len(records) == 1, "no single type has the pattern *.blotix"):
        return
    failures.expect(records[0].get("type") in taken,
                    f"the desktop entry does not take {records[0].get('type')}")


def check_unpacked_files(root, version, build_dir, source_dir, failures):
    """The installed files: no trace of the build, and one version and one id throughout."""
    program = root / PROGRAM.lstrip("/")
    dynamic = run("readelf", "-d", program)
    failures.expect(not re.search(r"\((RPATH|RUNPATH)\)", dynamic),
                    f"the program keeps a library search path: {dynamic}")
    sections = run("readelf", "-S", "-W", program)
    failures.expect(not re.search(r"\.symtab|\.debug_", sections), "the program is not stripped")

    markers = [str(build_dir).encode(), str(source_dir).encode()]
    for path in sorted(p for p in root.rglob("*") if p.is_file() and not p.is_symlink()):
        data = path.read_bytes()
        if path.suffix == ".gz":
            data = gzip.decompress(data)
        for marker in markers:
            failures.expect(marker not in data,
                            f"{path.relative_to(root)} names the folder {marker.decode()}")

    metainfo_files = list((root / "usr/share/metainfo").glob("*.metainfo.xml"))
    if not failures.expect(len(metainfo_files) == 1, "not exactly one AppStream file"):
        return None
    component = ElementTree.parse(metainfo_files[0]).getroot()
    app_id = component.findtext("id")
    failures.expect(metainfo_files[0].name == f"{app_id}.metainfo.xml",
                    f"the AppStream file {metainfo_files[0].name} is not named by its id {app_id}")
    failures.expect(component.findtext("launchable") == f"{app_id}.desktop",
                    "the AppStream file launches another desktop entry")
    failures.expect(component.findtext("provides/binary") == os.path.basename(LINK),
                    "the AppStream file names another program")
    release = component.find("releases/release")
    failures.expect(release is not None and release.get("version") == version,
                    f"the newest release in the AppStream file is not {version}")

    desktop = configparser.ConfigParser(interpolation=None)
    desktop.optionxform = str
    desktop_file = root / f"usr/share/applications/{app_id}.desktop"
    desktop.read(desktop_file)
    entry = desktop["Desktop Entry"] if desktop.has_section("Desktop Entry") else {}
    failures.expect(entry.get("Icon") == app_id, f"the desktop entry's icon is not {app_id}")
    failures.expect(entry.get("Exec", "").split()[:1] == [os.path.basename(LINK)],
                    "the desktop entry starts another program")
    check_record_type(root, app_id, entry, failures)
    for icon in (root / "usr/share/icons").rglob("*.*"):
        failures.expect(icon.stem == app_id, f"the icon {icon.name} is not named {app_id}")

    changelog = gzip.decompress((root / "usr/share/doc/blotix/changelog.gz").read_bytes())
    failures.expect(changelog.decode().startswith(f"blotix ({version}) "),
                    f"the changelog does not begin with version {version}")
    manual = gzip.decompress((root / "usr/share/man/man6/blotix.6.gz").read_bytes()).decode()
    failures.expect(re.search(rf'^\.TH BLOTIX 6 \S+ "Blotix {re.escape(version)}"', manual,
                              re.M), f"the manual page's title line does not name {version}")
    return entry.get("StartupWMClass")


def installed_packages():
    """Installed packages: name -> dependency groups, and virtual name -> providers."""
    depends, providers = {}, {}
    fmt = "${Package}\t${db:Status-Abbrev}\t${Provides}\t${Pre-Depends}\t${Depends}\n"
    for line in run("dpkg-query", "-W", f"-f={fmt}").splitlines():
        name, status, provides, pre_depends, plain_depends = line.split("\t")
        if not status.startswith("ii"):
            continue
        depends[name] = parse_relations(pre_depends) + parse_relations(plain_depends)
        for group in parse_relations(provides):
            for virtual in group:
                providers.setdefault(virtual, set()).add(name)
    return depends, providers


def dependency_closure(groups):
    """Every installed package the groups reach; each installed alternative counts."""
    depends, providers = installed_packages()
    reached, queue = set(), list(groups)
    while queue:
        for name in queue.pop():
            for package in ({name} & depends.keys()) | providers.get(name, set()):
                if package not in reached:
                    reached.add(package)
                    queue.extend(depends[package])
    return reached


def library_owners(paths):
    """The package of each library file; the usr-merged /lib and /usr/lib are one folder."""
    aliases = {}
    for path in paths:
        aliases[path] = path
        if path.startswith("/usr/lib"):
            aliases[path.removeprefix("/usr")] = path
        elif path.startswith("/lib"):
            aliases["/usr" + path] = path
    found = subprocess.run(["dpkg-query", "-S", *aliases], capture_output=True, text=True).stdout
    owners = {}
    for line in found.splitlines():
        if line.startswith("diversion by"):
            continue
        packages, _, path = line.rpartition(": ")
        if path in aliases:
            owners[aliases[path]] = {p.strip().split(":")[0] for p in packages.split(",")}
    return owners


def check_languages(root, failures):
    """The installed program speaks German where the person's language is German, English
    otherwise: its translations travel inside it."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    for language, heading in [("de", "Optionen:"), ("en", "Options:")]:
        result = subprocess.run([root / LINK.lstrip("/"), "--help"], capture_output=True,
                                text=True, env=dict(environment, LANGUAGE=language,
                                                    LANG="C.UTF-8"))
        failures.expect(result.returncode == 0 and heading in result.stdout.splitlines(),
                        f"with LANGUAGE={language}, --help shows no {heading!r}:\n"
                        f"{result.stdout}{result.stderr}")


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


def check_program_starts(root, tmp, depends, wm_class, failures):
    home = tmp / "home"
    runtime = tmp / "runtime"
    home.mkdir()
    runtime.mkdir(mode=0o700)
    # In English, whose accelerators the check types.
    env = {key: value for key, value in os.environ.items()
           if key not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
               XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"),
               XDG_RUNTIME_DIR=str(runtime), QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
    if not failures.expect((root / LINK.lstrip("/")).is_file(), f"{LINK} starts nothing"):
        return
    files_before = sorted(str(p.relative_to(root)) for p in root.rglob("*"))
    output = tmp / "output.txt"
    started = time.monotonic()
    with open(output, "w") as sink:
        process = subprocess.Popen([root / LINK.lstrip("/")], env=env, stdout=sink,
                                   stderr=subprocess.STDOUT, start_new_session=True)
    try:
        window = None
        while time.monotonic() - started < WINDOW_TIMEOUT and process.poll() is None:
            window = next(iter(xdotool("search", "--onlyvisible", "--pid", process.pid,
                                       "--name", "^Blotix$")), None)
            if window:
                break
            time.sleep(0.1)
        shown_after = time.monotonic() - started
        if not failures.expect(window, "the main window did not appear "
                               f"(program status {process.poll()}):\n{output.read_text()}"):
            return
        print(f"main window shown after {shown_after:.1f} s")

        exe = os.readlink(f"/proc/{process.pid}/exe")
        failures.expect(exe == str((root / PROGRAM.lstrip("/")).resolve()),
                        f"started through its link, the program sees itself as {exe}")
        if failures.expect(wm_class, "the desktop entry names no StartupWMClass"):
            failures.expect(window in xdotool("search", "--onlyvisible", "--pid", process.pid,
                                              "--class", f"^{re.escape(wm_class)}$"),
                            f"the main window's class is not {wm_class}, as the desktop entry "
                            "says")

        libraries = set()
        for line in Path(f"/proc/{process.pid}/maps").read_text().splitlines():
            parts = line.split(maxsplit=5)
            if len(parts) == 6 and re.search(r"\.so(\.|$)", os.path.basename(parts[5])):
                libraries.add(parts[5])
        own = {lib for lib in libraries if lib.startswith(str(root))}
        failures.expect(not own, f"the program loads libraries of its own: {sorted(own)}")
        libraries -= own
        owners = library_owners(libraries)
        reached = dependency_closure(depends)
        # Qt loads the plugins a machine happens to have (an image format, a platform theme)
        # and what they need: the program runs without them, and the package need not bring them.
        optional = set().union(*(owners.get(lib, set()) for lib in libraries
                                 if "/qt6/plugins/" in lib)) - reached
        for library in sorted(libraries):
            packages = owners.get(library)
            if packages and packages <= optional:
                continue
            if failures.expect(packages, f"{library} belongs to no package"):
                failures.expect(packages & reached,
                                f"{library} comes from {', '.join(sorted(packages))}, which the "
                                "package's dependencies do not bring")
        print(f"{len(libraries)} libraries loaded, from "
              f"{len(set().union(*owners.values()) if owners else set())} packages")

        # Game > Exit with the keyboard, as a person would.
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "--delay", "100", "alt+g", "x")
        try:
            status = process.wait(timeout=EXIT_TIMEOUT)
            failures.expect(status == 0, f"Game > Exit ended the program with status {status}")
        except subprocess.TimeoutExpired:
            failures.expect(False, "the program did not end after Game > Exit")
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    for line in output.read_text().splitlines():
        failures.expect(any(p.match(line) for p in HARMLESS_OUTPUT),
                        f"the program printed: {line}")
    files_after = sorted(str(p.relative_to(root)) for p in root.rglob("*"))
    failures.expect(files_after == files_before, "the program changed its installed folders: "
                    f"{sorted(set(files_after) ^ set(files_before))}")


def main():
    build_dir, source_dir, version, contents_file = sys.argv[1:5]
    failures = Failures()
    tmp = Path(tempfile.mkdtemp(prefix="blotix-package-"))
    try:
        arch = run("dpkg", "--print-architecture").strip()
        run("cpack", "--config", Path(build_dir) / "CPackConfig.cmake", "-B", tmp / "out")
        deb = tmp / "out" / f"blotix_{version}_{arch}.deb"
        if not deb.exists():
            print(f"CPack made no {deb.name}: {sorted(p.name for p in (tmp / 'out').iterdir())}")
            return 1
        depends = check_control(deb, version, arch, failures)
        files = check_contents(deb, contents_file, failures)
        print(f"{deb.name}: {len(files)} files; depends on "
              f"{', '.join(' | '.join(group) for group in depends)}")
        root = tmp / "root"
        run("dpkg", "-x", deb, root)
        wm_class = check_unpacked_files(root, version, Path(build_dir).resolve(),
                                        Path(source_dir).resolve(), failures)
        check_languages(root, failures)
        check_program_starts(root, tmp, depends, wm_class, failures)
    except (RuntimeError, OSError) as error:
        failures.expect(False, f"the check could not go on: {error}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    for message in failures.messages:
        print(f"FAIL: {message}")
    return 1 if failures.messages else 0


if __name__ == "__main__":
    sys.exit(main())
