#!/usr/bin/env python3
"""Checks the include rules between the layers: nothing under platform/
includes a header of the game (data/, game/, play/, coach/, input/,
screen/), and nothing under platform/window/ includes one of the terminal's
(platform/terminal/). Lists every include that breaks them.
    tools/check_includes.py [SOURCE_ROOT]"""
import os
import re
import sys

GAME = ("data/", "game/", "play/", "coach/", "input/", "screen/")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def broken_rule(path, header):
    """The rule a file (its path from the root) breaks by including header, or None."""
    if header.startswith(GAME):
        return "the platform includes nothing of the game"
    if path.startswith("platform/window/") and header.startswith("platform/terminal/"):
        return "the window edition includes nothing of the terminal's"
    return None


def violations(root):
    found = []
    for folder, _, names in os.walk(os.path.join(root, "platform")):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    rule = m and broken_rule(path, m.group(1))
                    if rule:
                        found.append(f"{path}:{number}: {m.group(1)}: {rule}")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    if not os.path.isdir(os.path.join(root, "platform")):
        print(f"check_includes: no platform/ folder in {root}", file=sys.stderr)
        return 1
    found = violations(root)
    for v in found:
        print(v, file=sys.stderr)
    if found:
        print(f"check_includes: {len(found)} includes break the layers' rules", file=sys.stderr)
        return 1
    print("check_includes: the platform keeps to its own headers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
