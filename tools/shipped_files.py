"""The list of what the game ships (assets/shipped.txt), for the tests and tools."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def entries():
    """[(kind, path in the source tree)] of every line of the list."""
    found = []
    with open(os.path.join(ROOT, "assets", "shipped.txt")) as f:
        for line in f:
            fields = line.split()
            if fields and not line.startswith("#"):
                found.append((fields[0], fields[1]))
    return found


def game_files():
    """Names of the files every game folder starts with: seasons and images."""
    return [os.path.basename(p) for kind, p in entries() if kind in ("season", "image")]


def seasons():
    return [os.path.basename(p) for kind, p in entries() if kind == "season"]
