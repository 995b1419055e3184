#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that no source includes from a floor above its own. Each folder lies on a floor and includes
only from its own folder and the floors below it (FLOORS, the folders each one builds on directly); the
build links the floors' libraries the same way (CMakeLists.txt). A test folder tests/<folder> takes the
rule of <folder>, and may include tests/support as well.

Usage: check_floors.py [source folder]    (exit 1, with one line for each include that crosses a floor)
Standard library only; reads the tracked files (git ls-files), or the floors' folders when there is no
git."""
import os
import pathlib
import re
import subprocess
import sys

# The folder, and the floors it builds on directly (what those build on is allowed too).
FLOORS = {
    "runtime": [],
    "shared": [],
    "platform": ["runtime", "shared"],
    "elements": ["platform"],
    "controls": ["platform"],
    "schemes": ["elements", "controls"],
    "app": ["schemes"],
    "remote": ["runtime", "shared"],
    "tools": ["schemes"],
    "bench": ["schemes", "support"],
    # The tests' own helpers, and the test folders that are not a floor's mirror.
    "support": ["schemes"],
    "e2e": ["app", "support"],
    "scaling": ["schemes", "support"],
    "fuzz": ["schemes", "remote", "support"],
    "wiring": ["schemes"],
}
# tests/<folder> mirrors <folder>; these test folders are floors of their own (FLOORS).
TEST_FOLDERS = {"support", "e2e", "scaling", "fuzz", "wiring"}
SOURCES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def allowed(folder, seen=None):
    """The folders `folder` may include from: its own and every floor below it."""
    seen = set() if seen is None else seen
    if folder not in seen:
        seen.add(folder)
        for below in FLOORS[folder]:
            allowed(below, seen)
    return seen


def floor_of(path):
    """The floor whose rule the file `path` (relative to the top folder) follows, and whether it is a
    test folder mirroring that floor; None for a file of no floor."""
    parts = path.split("/")
    if parts[0] == "tests":
        folder = parts[1] if len(parts) > 2 else None
        return (folder, folder not in TEST_FOLDERS) if folder in FLOORS else (None, False)
    folder = parts[0] if len(parts) > 1 else None
    return (folder, False) if folder in FLOORS and folder not in TEST_FOLDERS else (None, False)


def tracked_sources(root):
    try:
        names = subprocess.run(["git", "-C", root, "ls-files"], check=True, capture_output=True,
                               text=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        # No checkout: the floors' folders and the tests, not a build folder's generated files.
        folders = [pathlib.Path(root, f) for f in list(FLOORS) + ["tests"] if f not in TEST_FOLDERS]
        names = [str(p.relative_to(root)) for f in folders for p in f.rglob("*") if p.is_file()]
    return sorted(n for n in names if n.endswith(SOURCES) and not n.startswith("build") and
                  pathlib.Path(root, n).is_file())


def problems(root):
    found = []
    for path in tracked_sources(root):
        folder, mirror = floor_of(path)
        if folder is None:
            found.append(f"{path}: in no floor: give its folder a row in FLOORS")
            continue
        may = allowed(folder) | ({"support"} if mirror else set())
        text = pathlib.Path(root, path).read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if "/" not in target:
                continue  # beside the file: the same floor
            top = target.split("/")[0]
            if top in may:
                continue
            line = text.count("\n", 0, match.start()) + 1
            where = "above" if top in FLOORS else "not a floor of"
            found.append(f'{path}:{line}: includes "{target}": {top}/ is {where} {folder}/ '
                         f'({folder}/ includes from {", ".join(f + "/" for f in sorted(may))})')
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    found = problems(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) cross a floor upward (floors: scripts/check_floors.py FLOORS)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
